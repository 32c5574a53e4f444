// Every screen read as a player at 1280 x 720 reads it, with the game's fonts and
// its pictures: in the states a profile can put it in (a new player; a full
// collection with bars full and ranks of two digits; bars half way; ranks of four
// digits), with every cover it can bring up, and, for the
// box screen, at every step of opening a box. A text too faint against what is
// under it, or drawn too small, fails the screen's own test; so does, in a language
// with a table, a text that reads as the English game shows it in the same state,
// unless it is a name, a number or one of the language's same words.
#include <SDL_ttf.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "art/pictures.hpp"
#include "boxes/box_session.hpp"
#include "collection/skirmers.hpp"
#include "core/profile.hpp"
#include "core/roster.hpp"
#include "engine/screens.hpp"
#include "harness.hpp"
#include "l10n/language_tables.hpp"
#include "platform/design_check.hpp"
#include "platform/files/folder_assets.hpp"
#include "desktop/renderer.hpp"

namespace {

using arena::testing::Harness;

struct Twin;

// The game's fonts, and the pictures drawn with its caption font.
class Reader {
 public:
  Reader() {
    if (TTF_Init() != 0) throw std::runtime_error(TTF_GetError());
    std::string error;
    const auto files = arena::desktop::find_fonts(error);
    if (!files) throw std::runtime_error(error);
    fonts_ = std::make_unique<arena::desktop::Fonts>(*files);
    pictures_ = std::make_unique<arena::desktop::PictureSampler>(fonts_->caption());
  }
  ~Reader() {
    pictures_.reset();
    fonts_.reset();
    TTF_Quit();
  }
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  // The problems of what is shown now under `root`; with a twin, the texts left in English too.
  std::vector<std::string> problems(const arena::SceneTree& tree, std::string_view root, const Twin* twin = nullptr);
  const arena::TextMeasure& measure() const { return *fonts_; }

 private:
  std::unique_ptr<arena::desktop::Fonts> fonts_;
  std::unique_ptr<arena::desktop::PictureSampler> pictures_;
};

// The English game in the same state, for a game in a language with a table: its texts by
// path, and the names the two games share (the rivals of the day, the player's nickname).
struct Twin {
  const arena::LanguageTable* table = nullptr;
  std::map<std::string, std::string> english;
  std::vector<std::string> names;
};

// Every text under `root` as shown now, by path.
std::map<std::string, std::string> texts_under(const arena::Element& root) {
  std::map<std::string, std::string> out;
  std::vector<const arena::Element*> todo{&root};
  while (!todo.empty()) {
    const arena::Element* e = todo.back();
    todo.pop_back();
    if (!e->text().empty()) out.emplace(e->path(), e->text());
    for (const auto& c : e->children()) todo.push_back(c.get());
  }
  return out;
}

Twin twin_of(Harness& english, std::string_view root, const arena::LanguageTable* table) {
  Twin t{table, texts_under(english.game().tree().at(root)), {}};
  for (const auto& [name, _] : english.game().Leaderboard.name_cups) t.names.push_back(name);
  t.names.push_back(english.store.get_text(arena::keys::nickname));
  return t;
}

std::vector<std::string> Reader::problems(const arena::SceneTree& tree, std::string_view root, const Twin* twin) {
  arena::DesignCheck check;
  check.measure = fonts_.get();
  check.picture_colour = [this](std::string_view picture, const arena::Rect& placed, arena::Vec2 point) {
    return pictures_->at(picture, placed, point);
  };
  if (twin != nullptr && twin->table != nullptr) {
    check.english_of = [twin](const arena::Element& e) -> std::optional<std::string> {
      const auto it = twin->english.find(e.path());
      if (it == twin->english.end()) return std::nullopt;
      return it->second;
    };
    check.may_stay_english = [twin](const arena::Element& e, std::string_view text) {
      return arena::may_stay_english(*twin->table, e.name(), text, twin->names);
    };
  }
  std::vector<std::string> out;
  for (auto& p : arena::check_design(tree, check))
    if (p.starts_with(std::string(root) + "/") || p.starts_with(std::string(root) + ":")) out.push_back(p);
  return out;
}

Reader& reader() {
  static Reader r;
  return r;
}

// Profiles a player can reach.
struct Profile {
  const char* name;
  void (*prepare)(Harness&);
};

void everyone(Harness& h, std::int32_t points, bool varied_cups) {
  int i = 0;
  for (const auto& c : arena::roster()) {
    h.store.set_int(arena::keys::level(c.id), 1);
    h.store.set_int(arena::keys::points(c.id), points);
    // Trophies across every band: ranks of one digit and of two, bars short and nearly full.
    h.store.set_int(arena::keys::trophies(c.id), varied_cups ? i * 27 + 9 : 0);
    ++i;
  }
  h.store.set_int("coins", 888888);
  h.store.set_int("gems", 888888);
}

const Profile profiles[] = {
    {"a new player", [](Harness&) {}},
    {"a full collection, every bar full", [](Harness& h) { everyone(h, 20, true); }},
    {"a full collection, bars half way", [](Harness& h) { everyone(h, 10, false); }},
    {"a full collection, ranks of four digits", [](Harness& h) {
       everyone(h, 20, false);
       int i = 0;
       for (const auto& c : arena::roster()) h.store.set_int(arena::keys::trophies(c.id), 49550 + 2957 * i++);
       h.store.set_int("cups", 4000);  // a place of four digits
     }},
};

// Shows `root` in front of everything, as the player would see it when opened.
void bring_to_front(arena::Game& game, std::string_view root) {
  auto& tree = game.tree();
  int top = 0;
  for (const auto& r : tree.roots()) top = std::max(top, r->layer());
  arena::Element& r = tree.at(root);
  r.set_active(true);
  r.set_distance(95);
  r.set_layer(top + 1);
  game.frame(arena::testing::frame_seconds);
}

// Every root the shipped screen files hold, so that a new screen is read from the day it comes.
// Only each file's root name is read here: every test process lists the cases, so building
// the whole tree for it would cost each of them a full load of the screens.
std::vector<std::string> shipped_screens() {
  std::vector<std::string> out;
  const arena::FolderAssets assets(ARENA_ASSETS_DIR);
  for (const auto& name : assets.list("screens")) {
    if (!name.ends_with(".json")) continue;
    const auto text = assets.read(name);
    if (!text) continue;
    const auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.contains("root") || !doc["root"].contains("name") || !doc["root"]["name"].is_string())
      continue;  // the screen tests name the file
    out.push_back(doc["root"]["name"].get<std::string>());
  }
  return out;
}

std::vector<arena::Element*> scroll_views(arena::Element& e) {
  std::vector<arena::Element*> out;
  if (e.kind() == arena::ElementKind::scroll) out.push_back(&e);
  for (const auto& c : e.children())
    for (arena::Element* v : scroll_views(*c)) out.push_back(v);
  return out;
}

// English, and every language with a table of its own.
std::vector<arena::SystemLanguage> languages() {
  std::vector<arena::SystemLanguage> out{arena::SystemLanguage::English};
  for (int i = 1; i < static_cast<int>(arena::SystemLanguage::Other); ++i) {
    const auto l = static_cast<arena::SystemLanguage>(i);
    if (arena::table_for(l) != nullptr) out.push_back(l);
  }
  return out;
}

class Legibility : public ::testing::TestWithParam<std::tuple<std::string, arena::SystemLanguage>> {
 protected:
  const std::string& screen() const { return std::get<0>(GetParam()); }
};

TEST_P(Legibility, EveryTextReadsInEveryProfile) {
  const arena::SystemLanguage language = std::get<1>(GetParam());
  const arena::LanguageTable* table = arena::table_for(language);
  for (const Profile& profile : profiles) {
    // Other languages change the words, not the states: one profile, the one with every name and bar.
    if (language != arena::SystemLanguage::English && &profile != &profiles[1]) continue;
    SCOPED_TRACE(profile.name);
    // The game in the language, and beside it the English one in the same state.
    Harness h, english;
    h.language.value = language;
    for (Harness* each : {&h, &english}) {
      each->scripted.fall_back_to_low(true);
      profile.prepare(*each);
      each->boot();
    }
    arena::Game& game = h.game();
    arena::Element& root = game.tree().at(screen());
    const bool was_active = root.active();
    const float was_at = root.distance();
    const int was_layer = root.layer();
    bring_to_front(game, screen());
    bring_to_front(english.game(), screen());
    const Twin twin = twin_of(english, screen(), table);
    EXPECT_THAT(reader().problems(game.tree(), screen(), &twin), ::testing::IsEmpty());
    // Every row of a list, scrolled into view a page at a time.
    for (arena::Element* view : scroll_views(game.tree().at(screen()))) {
      for (const float way : {1.f, -1.f}) {
        arena::Vec2 last = view->scroll();
        for (int page = 1; page < 100; ++page) {
          const float step = way * static_cast<float>(page) * view->size().y * 0.8f;
          const arena::Vec2 at = arena::clamp_scroll(*view, {0, step});
          if (at == last) break;
          view->set_scroll(at);
          last = at;
          EXPECT_THAT(reader().problems(game.tree(), screen(), &twin), ::testing::IsEmpty()) << view->path() << " at " << at.y;
        }
        view->set_scroll({});
      }
    }
    // The details screen of the shortest, the longest and a middling name, as the list opens it.
    root.set_active(was_active);
    root.set_distance(was_at);
    root.set_layer(was_layer);
    if (screen() == "upgrade_skirmers") {
      arena::Element& english_root = english.game().tree().at(screen());
      english_root.set_active(was_active);
      english_root.set_distance(was_at);
      english_root.set_layer(was_layer);
      for (const char* id : {"Kerra", "Warden Hobb", "Oz Mandro"}) {
        if (h.store.get_int(arena::keys::level(id)) == 0) continue;
        for (Harness* each : {&h, &english}) {
          if (!each->at("skirmer_scene").in_front()) {
            ASSERT_TRUE(each->press("main_scene/skirmers_button"));
          }
          ASSERT_TRUE(each->press(std::string("skirmer_scene/list/containter/owned/") + id)) << id;
          each->frames(2);
          ASSERT_TRUE(each->shown(screen())) << id;
        }
        const Twin details = twin_of(english, screen(), table);
        EXPECT_THAT(reader().problems(game.tree(), screen(), &details), ::testing::IsEmpty()) << id;
        for (Harness* each : {&h, &english}) ASSERT_TRUE(each->press("upgrade_skirmers/back_button")) << id;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, Legibility, ::testing::Combine(::testing::ValuesIn(shipped_screens()), ::testing::ValuesIn(languages())),
                         [](const auto& p) {
                           return std::get<0>(p.param) + "_" + std::string(arena::language_name(std::get<1>(p.param)));
                         });

TEST(Legibility, TheScreensAreThereToRead) {
  const auto screens = shipped_screens();
  EXPECT_GE(screens.size(), 10u);
  for (const char* root : {"main_scene", "skirmer_scene", "upgrade_skirmers", "box_scene"})
    EXPECT_NE(std::find(screens.begin(), screens.end(), root), screens.end()) << root;
}
// The box screen at each step of an advert box of the 24th box: coins, seven
// characters' points counting up to full bars, then Warden Hobb appearing; in each
// language, against the English game at the same step.
void open_the_24th_box(Harness& h, const std::function<void(const std::string& when)>& read) {
  using namespace arena::testing;
  own(h, {"Oz Mandro", "Olst", "Siv", "Tebb", "Hubo", "Ardle", "Munt"});
  h.store.set_int("time", 24);
  auto& g = h.boot();
  h.scripted.fall_back_to_low(true);
  h.scripted.push({300});
  for (std::int32_t i = 7; i >= 1; --i) h.scripted.push({i - 1, 31});
  g.box_opening.ads_box_opening();
  ASSERT_TRUE(h.wait_until_pressable(tap_panel));
  read("closed box");
  ASSERT_TRUE(h.tap(tap_panel));
  read("coins");
  for (int slot = 1; slot <= 7; ++slot) {
    ASSERT_TRUE(h.tap(tap_panel));
    read("points counting");
    h.run_for(0.4);
    read("points of " + g.box_opening.drop_name[static_cast<std::size_t>(slot)]);
  }
  ASSERT_TRUE(h.tap(tap_panel));
  for (double wait : {0.3, 0.5, 1.0, 1.5, 1.5}) {
    h.run_for(wait);
    read("Warden Hobb at " + std::to_string(h.game().clock().now()));
  }
  // Every character's name and description in force, as its own reveal would write them.
  const std::string app = "box_scene/box_is_opening/Skirmer_drop_app/";
  for (const auto& c : arena::roster()) {
    h.at(app + "skirmer_drop_box_name").set_text(g.box_opening.name_in_force(c.id));
    h.at(app + "skirmer_drop_box_description").set_text(g.box_opening.description_in_force(c.id));
    read(std::string(c.id));
  }
}

class BoxScreenLegibility : public ::testing::TestWithParam<arena::SystemLanguage> {};

TEST_P(BoxScreenLegibility, TheBoxScreenReadsAtEveryStep) {
  const arena::LanguageTable* table = arena::table_for(GetParam());
  std::vector<Twin> english_steps;
  {
    Harness english;
    open_the_24th_box(english, [&](const std::string&) { english_steps.push_back(twin_of(english, "box_scene", table)); });
  }
  Harness h;
  h.language.value = GetParam();
  std::size_t step = 0;
  open_the_24th_box(h, [&](const std::string& when) {
    ASSERT_LT(step, english_steps.size()) << when;
    EXPECT_THAT(reader().problems(h.game().tree(), "box_scene", &english_steps[step++]), ::testing::IsEmpty()) << when;
  });
  EXPECT_EQ(step, english_steps.size());
}

// The play screen after a play: its panels' battle words and the opponents' names in force.
TEST_P(BoxScreenLegibility, ThePlayScreenReadsAfterAPlay) {
  Harness h, english;
  h.language.value = GetParam();
  for (Harness* each : {&h, &english}) {
    each->boot();
    each->scripted.fall_back_to_low(true);
    ASSERT_TRUE(each->press("main_scene/play_panel/play_button"));
    for (int f = 0; f < 120 && !each->shown("play_scene"); ++f) each->frames(1);
    ASSERT_TRUE(each->shown("play_scene"));
  }
  const Twin twin = twin_of(english, "play_scene", arena::table_for(GetParam()));
  EXPECT_THAT(reader().problems(h.game().tree(), "play_scene", &twin), ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Languages, BoxScreenLegibility, ::testing::ValuesIn(languages()),
                         [](const auto& p) { return std::string(arena::language_name(p.param)); });

// A full collection with every bar full and ranks of one and two digits, booted.
arena::Game& boot_full_collection(Harness& h) {
  h.scripted.fall_back_to_low(true);
  everyone(h, 20, true);
  return h.boot();
}

// Every screen again with each of its buttons unable to act: the grey of a disabled
// button, and of all on it, still reads. In English: the look, not the words, changes.
TEST(Legibility, EveryScreenReadsWithItsButtonsUnableToAct) {
  for (const std::string& screen : shipped_screens()) {
    SCOPED_TRACE(screen);
    Harness h;
    arena::Game& game = boot_full_collection(h);
    std::vector<arena::Element*> todo{&game.tree().at(screen)};
    while (!todo.empty()) {
      arena::Element* e = todo.back();
      todo.pop_back();
      if (e->kind() == arena::ElementKind::button) e->set_interactable(false);
      for (const auto& c : e->children()) todo.push_back(c.get());
    }
    bring_to_front(game, screen);
    EXPECT_THAT(reader().problems(game.tree(), screen), ::testing::IsEmpty());
  }
}

// The line a refused press says, in each of its words, over the top, the middle and the
// foot of every screen.
TEST(Legibility, TheRefusalLineReadsOverEveryScreen) {
  Harness h;
  h.scripted.fall_back_to_low(true);
  everyone(h, 20, true);
  arena::Game& game = h.boot();
  arena::Element& line = game.tree().at("hint/line");
  std::vector<std::string> words;
  for (const auto& w : game.tree().at("hint/words").children()) words.push_back(w->text());
  ASSERT_FALSE(words.empty());
  for (const std::string& root : shipped_screens()) {
    if (root == "hint") continue;
    bring_to_front(game, root);
    game.tree().at("hint").set_layer(1000);
    for (const std::string& word : words)
      for (const float y : {20.f, 500.f, 1000.f}) {
        line.set_text(word);
        line.set_local_position({500, -y, 0});
        line.set_active(true);
        EXPECT_THAT(reader().problems(game.tree(), "hint"), ::testing::IsEmpty()) << root << ", " << word << " at " << y;
      }
    line.set_active(false);
    game.tree().at(root).set_active(false);
  }
}

// The details screen at the top level, while a level-up bursts, and on the chosen character.
TEST(Legibility, TheDetailsReadAtTheTopLevelAndThroughALevelUp) {
  using namespace arena::testing;
  Harness h;
  h.store.set_int("coins", 888888);
  own(h, {"Yarro"});
  h.store.set_int("Yarrolvl", 10);
  h.store.set_int("Kerra", 500);
  auto& g = h.boot();
  const auto read = [&](const std::string& when) {
    EXPECT_THAT(reader().problems(g.tree(), "upgrade_skirmers"), ::testing::IsEmpty()) << when;
  };
  ASSERT_TRUE(h.press("main_scene/skirmers_button"));
  ASSERT_TRUE(h.press("skirmer_scene/list/containter/owned/Yarro"));
  h.frames(2);
  ASSERT_TRUE(h.shown("upgrade_skirmers/upgrade_btn/max_level_text"));
  read("MAX LEVEL");
  ASSERT_TRUE(h.press("upgrade_skirmers/back_button"));
  ASSERT_TRUE(h.press("skirmer_scene/list/containter/owned/Kerra"));
  h.frames(2);
  ASSERT_TRUE(h.shown("upgrade_skirmers/picture/SelectButton/selected_text"));
  read("SELECTED");
  ASSERT_TRUE(h.press("upgrade_skirmers/upgrade_btn"));
  for (int step = 0; step < 6; ++step) {
    read("the burst at " + std::to_string(step * 0.2) + " s");
    h.run_for(0.2);
  }
}

// The reveal's rarity in each rarity's colour.
TEST(Legibility, TheRevealReadsInEveryRarityColour) {
  using namespace arena::testing;
  Harness h;
  h.store.set_int("time", 24);
  auto& g = h.boot();
  h.scripted.fall_back_to_low(true);
  g.box_opening.PassSimpleBox();
  const std::string app = "box_scene/box_is_opening/Skirmer_drop_app/";
  for (int taps = 0; taps < 4 && !h.shown(app + "skirmer_drop_rarity"); ++taps) ASSERT_TRUE(h.tap(tap_panel));
  ASSERT_TRUE(h.shown(app + "skirmer_drop_rarity"));
  h.run_for(4.5);
  for (const int code : {0, 1, 2, 3, 4, 5, 6, 10}) {
    const auto r = arena::skirmers::display_rarity(code);
    h.at(app + "skirmer_drop_rarity").set_text(h.game().skirmers.labels.rare[static_cast<std::size_t>(r.label)]);
    h.at(app + "skirmer_drop_rarity").set_text_color(r.colour);
    EXPECT_THAT(reader().problems(g.tree(), "box_scene"), ::testing::IsEmpty()) << code;
  }
}

// The shop as a player leaves it: no video to watch, an offer bought, the day's box
// taken. Each cover reads alone, with nothing of the offer under it showing through.
TEST(Legibility, TheShopsCoversHideWhatTheyCover) {
  using namespace arena::testing;
  Harness h;
  h.store.set_int("coins", 888888);
  own(h, {"Yarro", "Ulvra"});
  auto& g = h.boot();
  h.scripted.fall_back_to_low(true);
  h.ad_service.rewarded = false;
  ASSERT_TRUE(h.press("main_scene/side_buttons/shop_button"));
  ASSERT_TRUE(h.press("ShopScene/offers/item_0/buy"));
  ASSERT_TRUE(h.press("ShopScene/UltimateBox"));
  for (int taps = 0; taps < 40 && h.shown("box_scene"); ++taps) {
    ASSERT_TRUE(h.wait_until_pressable(tap_panel));
    h.tap(tap_panel);
  }
  ASSERT_TRUE(h.shown("ShopScene"));
  h.frames(2);
  for (const char* cover : {"ShopScene/coinsShadow", "ShopScene/gemsShadow", "ShopScene/BoxShadow", "ShopScene/offers/item_0/sold"})
    EXPECT_TRUE(h.shown(cover)) << cover;
  bring_to_front(g, "ShopScene");
  EXPECT_THAT(reader().problems(g.tree(), "ShopScene"), ::testing::IsEmpty());
}

// Every cover a shipped screen can bring up (a panel or picture its design hides over a
// text), each shown over the screen as a full collection sees it.
TEST(Legibility, EveryCoverOfEveryScreenHidesWhatItCovers) {
  int covers = 0;
  for (const std::string& screen : shipped_screens()) {
    SCOPED_TRACE(screen);
    Harness h;
    arena::Game& game = boot_full_collection(h);
    bring_to_front(game, screen);
    for (arena::Element* cover : arena::hidden_covers(game.tree(), game.tree().at(screen))) {
      ++covers;
      cover->set_active(true);
      game.frame(arena::testing::frame_seconds);
      EXPECT_THAT(reader().problems(game.tree(), screen), ::testing::IsEmpty()) << cover->path();
      cover->set_active(false);
    }
  }
  EXPECT_GE(covers, 7) << "the shop's five offers' SOLD OUT, its TAKEN and the pass's claimed frames at least";
}

// A rank or place badge holds numbers of one to four digits at their design size and
// grows to hold them, wherever one is drawn.
TEST(Legibility, RankBadgesGrowToHoldFourDigits) {
  Harness h;
  everyone(h, 20, true);
  arena::Game& game = h.boot();
  std::vector<arena::Element*> texts;
  std::vector<arena::Element*> todo;
  for (const auto& r : game.tree().roots()) todo.push_back(r.get());
  while (!todo.empty()) {
    arena::Element* e = todo.back();
    todo.pop_back();
    if (e->kind() == arena::ElementKind::text && std::as_const(*e).style().grow > 0) texts.push_back(e);
    for (const auto& c : e->children()) todo.push_back(c.get());
  }
  std::set<std::string> found;
  for (arena::Element* t : texts) found.insert(t->path());
  for (const char* where : {"main_scene/character_corner/cup_slider/power_points_slider_image/Rank_text",
                            "upgrade_skirmers/info/cup_scider_upgrade_scene/power_points_slider_image/Rank_text",
                            "play_scene/chosen/cup_slider/power_points_slider_image/Rank_text",
                            "skirmer_scene/list/containter/owned/Kerra/rank_text"})
    EXPECT_TRUE(found.contains(where)) << where << " does not grow";
  std::set<std::string> rows;  // one row of a list stands for all: they share a template
  for (arena::Element* t : texts) {
    const arena::Element* row = t->parent();
    if (row->parent() != nullptr && !rows.insert(row->parent()->path() + "|" + t->name()).second) continue;
    std::string root = t->path().substr(0, t->path().find('/'));
    // The plate the number stands on: the picture beside it, or the one it lies on.
    const arena::Element* plate = t->parent();
    for (const auto& c : t->parent()->children())
      if (c->kind() == arena::ElementKind::image && std::as_const(*c).style().grow > 0) plate = c.get();
    const std::string was = t->text();
    for (const char* number : {"8", "88", "888", "8888"}) {
      t->set_text(number);
      bring_to_front(game, root);
      const arena::Layout layout(game.tree());
      const arena::Style& s = std::as_const(*t).style();
      const float width = reader().measure().width(number, s.font_size, s.bold);
      const arena::Rect on = layout.rect(*plate);
      const float k = on.h / plate->size().y;  // canvas units per element unit
      EXPECT_LE(width * k, on.w * 0.8f) << t->path() << " \"" << number << "\" is wider than most of its plate";
      EXPECT_THAT(reader().problems(game.tree(), root), ::testing::IsEmpty()) << t->path() << " " << number;
    }
    t->set_text(was);
    game.tree().at(root).set_active(root == "main_scene");
    game.frame(arena::testing::frame_seconds);
  }
}

// A locked character's card for every rarity and every place it comes from, in each language.
TEST(Legibility, TheLockedCardReadsForEveryRarityAndSource) {
  for (const arena::SystemLanguage language : languages()) {
    SCOPED_TRACE(std::string(arena::language_name(language)));
    Harness h;
    h.language.value = language;
    arena::Game& g = h.boot();
    ASSERT_TRUE(h.press("main_scene/skirmers_button"));
    for (const char* id : {"Orvin", "Dask", "Pexa", "Lunde", "Hubo", "Oz Mandro", "Warden Hobb", "Wolle", "Pim", "Yarro", "Orra"}) {
      g.skirmers.locked_clicked(id);
      EXPECT_THAT(reader().problems(g.tree(), "skirmer_scene/locked_card"), ::testing::IsEmpty()) << id;
      g.skirmers.close_locked_card();
    }
  }
}

// The confirmation of each gem spend, the longest balances included, in each language.
TEST(Legibility, TheConfirmationReadsForEverySpend) {
  for (const arena::SystemLanguage language : languages()) {
    SCOPED_TRACE(std::string(arena::language_name(language)));
    Harness h;
    h.language.value = language;
    h.store.set_int("gems", 2147483647);
    arena::Game& g = h.boot();
    h.scripted.fall_back_to_low(true);
    g.play.ads_counter = 5;  // the advert's gems too
    for (const char* button : {"main_scene/box_buttons/Mega box", "ShopScene/Shop Mega Box", "PassScene/locks/unlock"}) {
      if (std::string_view(button).starts_with("ShopScene")) g.Shop.GoShopScene();
      if (std::string_view(button).starts_with("PassScene")) g.SkirmPass.GoToSkirmPass();
      ASSERT_TRUE(g.press(h.at(button))) << button;
      ASSERT_TRUE(h.shown("confirm")) << button;
      EXPECT_THAT(reader().problems(g.tree(), "confirm"), ::testing::IsEmpty()) << button;
      g.Confirm.no();
    }
  }
}

// The profile card in each consent state with the longest nickname and totals, and the
// consent form reached from it with its way back, in each language.
TEST(Legibility, TheProfileCardAndItsConsentFormRead) {
  for (const arena::SystemLanguage language : languages()) {
    for (const int agree : {0, 1, 2}) {
      SCOPED_TRACE(std::string(arena::language_name(language)) + ", agree " + std::to_string(agree));
      Harness h;
      h.language.value = language;
      everyone(h, 20, true);
      h.store.set_text("nickname", "WWWWWWWWWWWWWWWWWWWW");
      h.store.set_int("cups", 2147483647);
      h.store.set_int("Kerracups", 2147483647);
      if (agree != 0) h.store.set_int("agree", agree);
      arena::Game& g = h.boot();
      g.ProfileCard.open();
      EXPECT_THAT(reader().problems(g.tree(), "profile_card"), ::testing::IsEmpty());
      if (agree != 0) {
        g.Leaderboard.change_gdpr();
        h.frames(1);
        ASSERT_TRUE(h.shown("nickname_scene/card/back_button"));
        EXPECT_THAT(reader().problems(g.tree(), "nickname_scene"), ::testing::IsEmpty());
      }
    }
  }
}

// The tracks as a player finds them part way along: the road with its mark and counters,
// the pass with claimed, claimable and locked slots, scrolled end to end, and a character won on
// the road revealed over it, in English and in every language with a table.
TEST(Legibility, TheTracksReadWithEveryStateOfTheirRewards) {
  using namespace arena::testing;
  for (const arena::SystemLanguage language : languages()) {
    SCOPED_TRACE(static_cast<int>(language));
    Harness h;
    h.language.value = language;
    h.store.set_int("cups", 420);
    h.store.set_int("coins", 88888);
    h.store.set_int("gems", 8888);
    h.store.set_int("NextTropyhLvlToOPen", 5);
    h.store.set_int("passPoints", 100);
    h.store.set_int("passLvl", 12);
    h.store.set_int("botLvlMustBeUnlocked", 7);
    h.store.set_int("topLvlMustBeUnlocked", 9);
    h.store.set_int("nextTopLvl", 2);
    h.store.set_int("pass", 1);
    h.store.set_int("minPassLvlForOpen", 71);
    auto& g = h.boot();
    const auto read_along = [&](const std::string& screen, const std::string& view) {
      arena::Element& v = h.at(view);
      for (float x = 0;; x += v.size().x * 0.8f) {
        const arena::Vec2 at = arena::clamp_scroll(v, {x, 0});
        v.set_scroll(at);
        h.frames(2);
        EXPECT_THAT(reader().problems(g.tree(), screen), ::testing::IsEmpty()) << screen << " at " << at.x;
        if (at.x < x) break;
      }
    };
    ASSERT_TRUE(h.press("main_scene/road_panel/road_button"));
    h.frames(2);
    EXPECT_THAT(reader().problems(g.tree(), "RoadScene"), ::testing::IsEmpty()) << "as it opens";
    ASSERT_TRUE(h.press("RoadScene/road/content/part_0/reward_5"));
    for (int step = 0; step < 4; ++step) {
      EXPECT_THAT(reader().problems(g.tree(), "won_character"), ::testing::IsEmpty()) << step * 0.3 << " s";
      h.run_for(0.3);
    }
    ASSERT_TRUE(h.press("won_character/close"));
    read_along("RoadScene", "RoadScene/road");
    ASSERT_TRUE(h.press("RoadScene/back"));
    ASSERT_TRUE(h.press("main_scene/pass_panel/pass_button"));
    read_along("PassScene", "PassScene/track");
    EXPECT_THAT(reader().problems(g.tree(), "main_scene"), ::testing::IsEmpty());
  }
}

}  // namespace

