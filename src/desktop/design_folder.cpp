/*
 * Loads the screens of a folder into a scene tree and runs check_design over it for each language
 * and each root. A root is read twice where it has growing texts or hidden covers: as designed,
 * then with wide numbers and the covers up. Both passes change the one shared tree, so every round
 * puts back what it changed before the next root is read. Problems are gathered in one set across
 * all rounds, and the count returned is that of the lines printed.
 */
#include "desktop/design_folder.hpp"

#include <SDL_ttf.h>

#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "art/pictures.hpp"
#include "engine/badges.hpp"
#include "engine/screens.hpp"
#include "l10n/language_tables.hpp"
#include "platform/design_check.hpp"
#include "desktop/renderer.hpp"
#include "platform/files/folder_assets.hpp"

namespace arena::desktop {
namespace {

// TTF for the length of the check, unless the program already holds it.
class TtfSession {
 public:
  // True only when this object started the library itself, so the destructor leaves alone one that
  // was already running.
  TtfSession() : owned_(TTF_WasInit() == 0 && TTF_Init() == 0) {}
  ~TtfSession() {
    if (owned_) TTF_Quit();
  }
  TtfSession(const TtfSession&) = delete;
  TtfSession& operator=(const TtfSession&) = delete;
  bool ready() const { return TTF_WasInit() != 0; }

 private:
  bool owned_;
};

}  // namespace

int check_design_folder(const std::string& dir, std::ostream& out, std::ostream& err,
                        const std::vector<const LanguageTable*>& tables) {
  // Declared before `fonts` and so destroyed after it: the library is still up while the fonts go.
  const TtfSession ttf;
  if (!ttf.ready()) {
    err << "cannot start the font library: " << TTF_GetError() << '\n';
    return -1;
  }
  std::string error;
  const auto files = find_fonts(error);
  if (!files) {
    err << error << '\n';
    return -1;
  }
  const Fonts fonts(*files);
  PictureSampler pictures(fonts.caption());

  SceneTree tree;
  try {
    load_screens(tree, FolderAssets(dir));
  } catch (const ScreenFileError& e) {
    err << e.what() << '\n';
    return -1;
  }
  if (tree.roots().empty()) {
    err << dir << ": no screens to check\n";
    return -1;
  }

  Badges badges;
  badges.bind(tree);
  std::set<std::string> reported;  // a problem every language shares is told once
  int count = 0;
  // nullptr stands for the design's own texts. Coming first, it prints a shared problem without a
  // language tag, and later languages skip the same line.
  std::vector<const LanguageTable*> languages{nullptr};  // the design's own first
  languages.insert(languages.end(), tables.begin(), tables.end());
  for (const LanguageTable* t : languages) {
    DesignCheck check;
    check.measure = &fonts;
    check.picture_colour = [&pictures](std::string_view picture, const Rect& placed, Vec2 point) {
      return pictures.at(picture, placed, point);
    };
    if (t != nullptr) {
      // A text the table does not translate is measured in English.
      check.text_of = [t](const Element& e) { return localized(*t, e.name(), e.text()).value_or(e.text()); };
      check.english_of = [](const Element& e) { return std::optional<std::string>(e.text()); };
      check.may_stay_english = [t](const Element& e, std::string_view text) { return may_stay_english(*t, e.name(), text); };
    }
    for (const auto& shown : tree.roots()) {
      // This root alone, in front.
      std::vector<std::pair<bool, float>> was;
      // Saved in the order of roots(), since the restore at the end goes by index.
      for (const auto& r : tree.roots()) {
        was.emplace_back(r->active(), r->distance());
        r->set_active(r == shown);
      }
      shown->set_distance(95);
      const auto report = [&] {
        for (const std::string& p : check_design(tree, check)) {
          if (!reported.insert(p).second) continue;
          out << (t == nullptr ? "" : "[" + std::string(t->name) + "] ") << p << '\n';
          ++count;
        }
      };
      report();
      // Then as the game can show it: ranks and places of four digits on their badges, and
      // every cover the screen can bring up.
      std::vector<std::pair<Element*, std::string>> numbers;
      // Puts "8888" in every text that can grow and keeps the old text for the restore. It is a
      // std::function because a lambda cannot call itself by name.
      const std::function<void(Element&)> widest = [&](Element& e) {
        if (e.kind() == ElementKind::text && std::as_const(e).style().grow > 0) {
          numbers.emplace_back(&e, e.text());
          e.set_text("8888");
        }
        for (const auto& c : e.children()) widest(*c);
      };
      widest(*shown);
      // The badges have to follow the new texts before they are measured, and again once the old
      // texts are back.
      badges.follow();
      const std::vector<Element*> covers = hidden_covers(tree, *shown);
      for (Element* cover : covers) cover->set_active(true);
      // With nothing widened and nothing uncovered, a second pass would only repeat the first.
      if (!numbers.empty() || !covers.empty()) report();
      for (Element* cover : covers) cover->set_active(false);
      for (auto& [e, text] : numbers) e->set_text(text);
      badges.follow();
      for (std::size_t i = 0; i < was.size(); ++i) {
        tree.roots()[i]->set_active(was[i].first);
        tree.roots()[i]->set_distance(was[i].second);
      }
    }
  }
  return count;
}

}  // namespace arena::desktop
