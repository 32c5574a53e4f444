/*
 * Puts the words of the system's language into the screens and into other controllers. bind
 * collects the named texts and the character buttons, start picks a table, and install copies its
 * words into the elements and through pointers set from outside. Wiring and bind must therefore
 * come before start. Without a table for the language, nothing is replaced and the existing words
 * stay.
 */
#include "l10n/Localization.hpp"

#include "engine/find.hpp"

namespace arena {

const std::vector<std::string_view>& Localization::screen_text_names() {
  static const std::vector<std::string_view> names{
      "rate_us_text",           "upgrade_text",           "power_lvl_text",
      "main_menu_skirmers_text", "free_box_text",          "add_box_text",
      "skirmer_scene_upgrade_text", "play_main_menu_button_text", "play_play_scene_button_text",
      "selct_text",             "play_scene_rate_text",   "items_left_localization",
      "power_points_localization", "leaderboards",        "leader_board_main_scene",
      "whats_your_name",        "connection_title_text",  "connection_text",
      "please_rate",            "rate",                   "not_now"};
  return names;
}

void Localization::bind() {
  texts_.clear();
  // The stored names are views of string literals, so they stay valid for the whole run.
  for (std::string_view name : screen_text_names()) texts_.emplace_back(name, find_named(ctx_.tree, name));
  skirmers_buttons.clear();
  skirmers_buttons_closed.clear();
  // Keeps only children named after a roster character, which the index look-up in install relies
  // on. A missing list leaves its vector empty. The vectors are cleared above, so binding again
  // does not double the entries.
  auto children_of = [&](std::string_view path, std::vector<Element*>& out) {
    if (Element* list = ctx_.tree.find(path))
      for (const auto& c : list->children())
        if (find_index(c->name())) out.push_back(c.get());
  };
  children_of("skirmer_scene/list/containter/owned", skirmers_buttons);
  children_of("skirmer_scene/list/containter/closed_skirmers_container", skirmers_buttons_closed);
}

std::vector<std::string_view> Localization::unwired() const {
  // The pointers have different types, so they are held as const void* to be tested for null in
  // one loop.
  const std::pair<std::string_view, const void*> targets[] = {
      {"labels", labels},           {"skirmers_upgrade", skirmers_upgrade}, {"box_upgrade", box_upgrade},
      {"win_translate", win_translate}, {"lose_translate", lose_translate}, {"coins_word", coins_word},
      {"gems_word", gems_word}};
  std::vector<std::string_view> out;
  for (const auto& [name, target] : targets)
    if (target == nullptr) out.push_back(name);
  return out;
}

// Gives null for a name outside the list, and install then skips that text.
Element* Localization::screen_text(std::string_view name) const {
  for (const auto& [n, e] : texts_)
    if (n == name) return e;
  return nullptr;
}

void Localization::start() {
  sys_leng = ctx_.platform.language.system_language();
  table = table_for(sys_leng);
  if (table != nullptr) install(*table);
}

void Localization::install(const LanguageTable& t) {
  // Whole tables are replaced: a table without names or descriptions leaves the English ones.
  if (labels != nullptr) {
    // The table is read at the same index as the labels, so its rarities and characters must
    // follow the order used there.
    for (std::size_t i = 0; i < labels->rare.size(); ++i) labels->rare[i] = std::string(t.rare[i]);
    for (std::size_t i = 0; i < roster_size; ++i) {
      if (t.has_names) labels->name_name[i] = std::string(t.names[i]);
      labels->name_type[i] = t.types[i];
      if (t.has_descriptions) labels->name_description[i] = std::string(t.descriptions[i]);
    }
  }
  for (const auto& [name, text] : t.screen_texts)
    if (Element* e = screen_text(name)) e->set_text(text);
  // A target that was not wired is skipped, so the remaining words are still installed.
  auto hand = [](std::string* target, std::string_view word) {
    if (target != nullptr) *target = std::string(word);
  };
  hand(skirmers_upgrade, t.upgrade);
  hand(box_upgrade, t.upgrade);
  hand(win_translate, t.win);
  hand(lose_translate, t.lose);
  hand(coins_word, t.coins);
  hand(gems_word, t.gems);
  // The button pass: every list entry shows the display name now in force.
  auto name_of = [&](const Element& button) {
    // The labels must already be updated above, since the button names are taken from them.
    // Without labels the roster's own display name is used.
    const auto i = static_cast<std::size_t>(index_of(button.name()));
    return labels != nullptr ? labels->name_name[i] : std::string(roster()[i].display_name);
  };
  for (Element* b : skirmers_buttons) {
    if (Element* n = b->child("name")) n->set_text(name_of(*b));
    // Only tables with this flag replace the captions; for others the buttons get a new name and
    // keep their other texts.
    if (t.captions_on_buttons)
      if (Element* p = b->find("rank_place/power")) p->set_text(std::string(russian_power_caption));
  }
  // Locked characters have the same name element, but their caption is the unlock hint instead of
  // the power text.
  for (Element* b : skirmers_buttons_closed) {
    if (Element* n = b->child("name")) n->set_text(name_of(*b));
    if (t.captions_on_buttons)
      if (Element* p = b->child("text_to_unlock")) p->set_text(std::string(russian_unlock_hint));
  }
}

}  // namespace arena
