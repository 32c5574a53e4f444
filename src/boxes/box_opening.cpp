#include "boxes/box_opening.hpp"

#include "core/profile.hpp"
#include "core/rank.hpp"

namespace arena {

namespace {
constexpr std::string_view list_path = "skirmer_scene/list/containter";
}

void show_band(Element& slider, std::int32_t min, std::int32_t max, std::int32_t value) {
  slider.set_min(static_cast<float>(min));
  slider.set_max(static_cast<float>(max));
  slider.set_value(static_cast<float>(value));
}

box_opening::box_opening(Context& ctx) : Controller(ctx) {}

void box_opening::bind() {
  const std::string list(list_path);
  for (int i = 0; i < roster_size; ++i) {
    const std::string id(id_at(i));
    skirmers_buttons[static_cast<std::size_t>(i)] = &element(list + "/owned/" + id);
    skirmers_buttons_closed[static_cast<std::size_t>(i)] = &element(list + "/closed_skirmers_container/" + id);
    // The children the collection load writes must all be there.
    Element& b = *skirmers_buttons[static_cast<std::size_t>(i)];
    for (const char* child : {"rank_text", "cup_slider", "power_text", "cup_counter_text", "Power_points_slider",
                              "Power_points_slider/slider_text", "Power_points_slider/Fill Area/Fill"})
      b.at(child);
  }
  containter = &element(list);
  black_line = &element(list + "/black_line");
  closed_skirmers_container = &element(list + "/closed_skirmers_container");
  count_of_skirmers_text = &element("skirmer_scene/count_of_skirmers_text");
  coin_text = &element("skirmer_scene/coin_text");
  main_menu_coins_text = &element("main_scene/coins_panel/main_menu_coins_text");
  main_menu_gems_text = &element("main_scene/gems_panel/main_menu_gems_text");
  tap_panel = &element("box_scene/tap_panel");
}

void box_opening::register_operations(Registry&) {}

void box_opening::start() {
  main_menu_coins_text->set_text(std::to_string(store().get_int(keys::coins)));
  main_menu_gems_text->set_text(std::to_string(store().get_int(keys::gems)));
  tap_panel->set_interactable(false);

  // The starting character is owned before the loop below gives everyone else level 0.
  if (!store().has(keys::level(starting_character))) store().set_int(keys::level(starting_character), 1);
  for (const auto& c : roster()) {
    if (!store().has(keys::points(c.id))) {
      store().set_int(keys::points(c.id), 0);
      store().set_int(keys::trophies(c.id), 0);
    }
    if (!store().has(keys::level(c.id))) store().set_int(keys::level(c.id), 0);
  }
  deserialyze();
  change_size();
}

std::vector<std::string>* box_opening::locked_list(int rarity_code) {
  switch (rarity_code) {
    case rarity::chromatic: return &closed_hromatic_skirmers;
    case rarity::legendary: return &closed_legendary_skirmers;
    case rarity::mythic: return &closed_mythyc_skirmers;
    case rarity::epic: return &closed_epic_skirmers;
    case rarity::super_rare: return &closed_super_rare_skirmers;
    case rarity::rare: return &closed_rare_skirmers;
    default: return nullptr;
  }
}

void box_opening::show_owned_button(Element& b, std::string_view id, std::int32_t level) {
  const std::int32_t points = store().get_int(keys::points(id));
  const std::int32_t cups = store().get_int(keys::trophies(id));
  const std::int32_t needed = points_needed(lvls_to_points, level);

  const RankBand band = rank_for_cups(cups);
  b.at("rank_text").set_text(band.rank_text);
  show_band(b.at("cup_slider"), band.bar_min, band.bar_max, cups);
  b.at("power_text").set_text(std::to_string(level));
  b.at("cup_counter_text").set_text(std::to_string(cups));

  Element& bar = b.at("Power_points_slider");
  bar.set_max(static_cast<float>(needed));
  bar.set_value(static_cast<float>(points));
  Element& text = bar.at("slider_text");
  text.set_text(std::to_string(points) + "/" + std::to_string(needed));
  if (points >= needed) {
    bar.at("Fill Area/Fill").set_tint(bar_full);
    text.set_text(all_skirmers_upgrade);
  }
}

void box_opening::deserialyze() {
  counter_of_open = 0;
  open_skirmers = {};
  for (int r = rarity::chromatic; r <= rarity::rare; ++r) *locked_list(r) = {};

  for (int i = 0; i < roster_size; ++i) {
    const auto& c = roster()[static_cast<std::size_t>(i)];
    const std::int32_t level = store().get_int(keys::level(c.id));
    Element& owned = *skirmers_buttons[static_cast<std::size_t>(i)];
    Element& locked = *skirmers_buttons_closed[static_cast<std::size_t>(i)];
    if (level != 0) {
      open_skirmers.emplace_back(c.id);
      locked.set_active(false);
      owned.set_active(true);
      show_owned_button(owned, c.id, level);
      ++counter_of_open;
    } else {
      locked.set_active(true);
      owned.set_active(false);
      if (auto* list = locked_list(c.rarity)) list->emplace_back(c.id);
    }
  }
  count_of_skirmers_text->set_text(std::to_string(counter_of_open) + "/46");
  coin_text->set_text(std::to_string(store().get_int(keys::coins)));
}

void box_opening::change_size() {
  // Guarded as a whole: a missing element skips the rest without a word.
  if (containter == nullptr || black_line == nullptr || closed_skirmers_container == nullptr) return;
  const std::int32_t rows = (counter_of_open + 2) / 3;
  containter->set_size(550, 3000);
  black_line->set_local_position({0, static_cast<float>(-175 * rows - 100), 0});
  closed_skirmers_container->set_size(500, static_cast<float>((13 - rows) * 175 + 220));
}

}  // namespace arena
