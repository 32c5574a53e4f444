/*
 * Connects the box and collection screens to the profile. The constructor fills default picture
 * keys, bind caches the elements the other methods write to, and start gives missing profile keys
 * their first values before it loads the collection. The load splits the roster by stored level
 * into one owned list and six locked lists, which box generation then draws from, and counts the
 * owned characters. That count drives the layout, so change_size has to follow deserialyze, and
 * both need bind to have run.
 */
#include "boxes/box_opening.hpp"

#include "core/profile.hpp"
#include "core/rank.hpp"

namespace arena {

namespace {
constexpr std::string_view list_path = "skirmer_scene/list/containter";
}  // namespace

// The limits go in before the value, so a slider that clamps does it against the new band and not
// the one shown before.
void show_band(Element& slider, std::int32_t min, std::int32_t max, std::int32_t value) {
  slider.set_min(static_cast<float>(min));
  slider.set_max(static_cast<float>(max));
  slider.set_value(static_cast<float>(value));
}

// These are only defaults. The three tables share the roster index, so the character at position i
// has its pictures at i too; an id of x gives icon/x, blue/x and simple/x.
box_opening::box_opening(Context& ctx) : Controller(ctx) {
  for (std::size_t i = 0; i < roster_size; ++i) {
    const std::string id(roster()[i].id);
    icons[i] = "icon/" + id;
    blue_skirmers[i] = "blue/" + id;
    simple_skirmers_img[i] = "simple/" + id;
  }
}

// Each roster id needs an element under both the owned and the closed container, because the load
// switches one on and the other off. The pointers found here are kept and not looked up again, so
// the elements have to outlive their use by this controller.
void box_opening::bind() {
  const std::string list(list_path);
  for (int i = 0; i < roster_size; ++i) {
    const std::string id(id_at(i));
    skirmers_buttons[static_cast<std::size_t>(i)] = &element(list + "/owned/" + id);
    skirmers_buttons_closed[static_cast<std::size_t>(i)] = &element(list + "/closed_skirmers_container/" + id);
    // The children the collection load writes must all be there.
    Element& b = *skirmers_buttons[static_cast<std::size_t>(i)];
    CollectionButton& parts = skirmers_button_parts[static_cast<std::size_t>(i)];
    parts.rank_text = &b.at("rank_text");
    parts.cup_slider = &b.at("cup_slider");
    parts.power_text = &b.at("power_text");
    parts.cup_counter_text = &b.at("cup_counter_text");
    parts.power_bar = &b.at("Power_points_slider");
    parts.power_bar_text = &parts.power_bar->at("slider_text");
    parts.power_bar_fill = &parts.power_bar->at("Fill Area/Fill");
  }
  containter = &element(list);
  black_line = &element(list + "/black_line");
  closed_skirmers_container = &element(list + "/closed_skirmers_container");
  count_of_skirmers_text = &element("skirmer_scene/count_of_skirmers_text");
  coin_text = &element("skirmer_scene/coin_text");
  main_menu_coins_text = &element("main_scene/coins_panel/main_menu_coins_text");
  main_menu_gems_text = &element("main_scene/gems_panel/main_menu_gems_text");
  MainMenuGemsText = main_menu_gems_text;

  box_scene = &element("box_scene");
  main_scene = &element("main_scene");
  skirmer_scene = &element("skirmer_scene");
  skirmer_upgrade_scene = &element("skirmer_upgrade_scene");
  ShopScene = &element("ShopScene");
  PassScene = &element("PassScene");
  RoadScene = &element("RoadScene");
  RewardScene = &element("RewardScene");
  ShopGemsText = &element("ShopScene/gems_panel/ShopGemsText");
  Element& menu_boxes = main_scene->at("box_buttons");
  // The callback receives coins first and gems second, both plain integers, so a swapped order
  // would still compile. This tag needs the coins alone.
  ctx_.prices.add(menu_boxes.at("Mid box/price"), [](std::int32_t coins, std::int32_t) { return can_pay_mid_box(coins); });
  // One rule serves both mega box tags, so the menu and the shop cannot disagree.
  const auto mega = [](std::int32_t, std::int32_t gems) { return can_pay_mega_box(gems); };
  ctx_.prices.add(menu_boxes.at("Mega box/price"), mega);
  ctx_.prices.add(ShopScene->at("Shop Mega Box/price"), mega);
  ask_before_mega_boxes(menu_boxes.at("Mega box"), ShopScene->at("Shop Mega Box"));

  Element& b = *box_scene;
  tap_panel = &b.at("tap_panel");
  background_obj = &b.at("background_obj");
  background = &b.at("background_obj/background");
  box_appearance = &b.at("box_appearance");
  open_box_image = &b.at("box_appearance/open_box_image");
  tap_tap_text = &b.at("tap_tap_text");
  close_hint = &b.at("close_hint");
  item_left_counter = &b.at("background_obj/items_left/item_left_counter");
  box_is_opening = &b.at("box_is_opening");
  box = &b.at("box_is_opening/box");

  Coins_gems_app = &b.at("box_is_opening/Coins_gems_app");
  coins_app = &Coins_gems_app->at("coins_app");
  coins_gems_img = &coins_app->at("coins_gems_img");
  coins_drop_text = &Coins_gems_app->at("coins_drop_text");
  coins_gems_localization = &Coins_gems_app->at("coins_gems_localization");

  Power_points_app = &b.at("box_is_opening/Power_points_app");
  frame = &Power_points_app->at("frame");
  skirmer_icon = &frame->at("skirmer_icon");
  power_points_skirmer_name = &Power_points_app->at("power_points_skirmer_name");
  text_power_points = &Power_points_app->at("text_power_points");
  power_points_drop_counter = &text_power_points->at("power_points_drop_counter");
  power_points_drop_slider = &Power_points_app->at("power_points_drop_slider");
  power_points_drop_count = &power_points_drop_slider->at("count");
  power_points_drop_fill = &power_points_drop_slider->at("Fill Area/Fill");

  Skirmer_drop_app = &b.at("box_is_opening/Skirmer_drop_app");
  Skirmer = &Skirmer_drop_app->at("Skirmer");
  skirmer_image = &Skirmer->at("skirmer_image");
  assist = &Skirmer_drop_app->at("assist");
  skirmer_drop_box_name = &Skirmer_drop_app->at("skirmer_drop_box_name");
  skirmer_drop_rarity = &Skirmer_drop_app->at("skirmer_drop_rarity");
  skirmer_drop_box_description = &Skirmer_drop_app->at("skirmer_drop_box_description");
  // Copies pointers set just above, so it has to come after them. The fields are filled by
  // position and share one type, so a changed order here or in NewCharacterCard would compile and
  // put texts in the wrong places.
  box_card = {Skirmer, skirmer_image, skirmer_drop_box_name, skirmer_drop_rarity, skirmer_drop_box_description};
  won_character = &element("won_character");
  won_card = {&won_character->at("Skirmer"), &won_character->at("Skirmer/skirmer_image"), &won_character->at("name"),
              &won_character->at("rarity"), &won_character->at("description")};

  Element& items = skirmer_upgrade_scene->at("items");
  for (std::size_t i = 0; i < drop_slots; ++i) result_items[i] = &items.at("result_item_" + std::to_string(i));
  // Slots 0 and 9 get a text but no picture, which stays null, so code that walks the parts must
  // not use the picture of these two.
  result_parts[0].text = &result_items[0]->at("coin_counter");
  for (std::size_t i = 1; i <= 8; ++i) {
    result_parts[i].picture = &result_items[i]->at("ico");
    result_parts[i].text = &result_items[i]->at("Text (TMP)");
  }
  result_parts[9].text = &result_items[9]->at("gems_counter");
  result_parts[10].picture = &result_items[10]->at("Image/icon_img");
  result_parts[10].text = &result_items[10]->at("name");
}

void box_opening::register_operations(Registry& registry) {
  registry.add("box_opening.pressed_main_menu_box", [this](const OperationArg& a) { pressed_main_menu_box(arg_element(a)); });
  // The tap surface, and the sources for the screens of the pass, the road and the shop to bind.
  using Plain = void (box_opening::*)();
  const std::pair<const char*, Plain> plain[] = {
      {"tap_panel_is_pressed", &box_opening::tap_panel_is_pressed},
      {"PassSimpleBox", &box_opening::PassSimpleBox},
      {"PassMiddleBox", &box_opening::PassMiddleBox},
      {"PassMegaBox", &box_opening::PassMegaBox},
      {"RoadMiddleBox", &box_opening::RoadMiddleBox},
      {"RoadMegaBox", &box_opening::RoadMegaBox},
      {"UltimateBoxOpening", &box_opening::UltimateBoxOpening},
      {"ads_box_opening", &box_opening::ads_box_opening},
      {"close_won_character", &box_opening::close_won_character},
  };
  // The table is local to this call, so each handler captures its own copy of the member pointer
  // and not a reference into the table.
  for (const auto& [name, op] : plain)
    registry.add(std::string("box_opening.") + name, [this, op = op](const OperationArg&) { (this->*op)(); });
}

void box_opening::start() {
  main_menu_coins_text->set_text(std::to_string(store().get_int(keys::coins)));
  main_menu_gems_text->set_text(std::to_string(store().get_int(keys::gems)));
  tap_panel->set_interactable(false);

  // The starting character is owned before the loop below gives everyone else level 0.
  if (!store().has(keys::level(starting_character))) store().set_int(keys::level(starting_character), 1);
  for (const auto& c : roster()) {
    // The points key stands for both: trophies are zeroed only along with missing points. Level
    // has its own test below, which keeps the starting character's 1.
    if (!store().has(keys::points(c.id))) {
      store().set_int(keys::points(c.id), 0);
      store().set_int(keys::trophies(c.id), 0);
    }
    if (!store().has(keys::level(c.id))) store().set_int(keys::level(c.id), 0);
  }
  deserialyze();
  change_size();
}

// Returns the member list itself, so callers clear, append and erase in place. The load and the
// character rolls step through the codes from chromatic to rare and dereference the result
// directly, so each code in that range needs a case.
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

// Points and trophies are read from the profile here, so a change must be stored before the call
// to show up. The caller passes a nonzero level.
void box_opening::show_owned_button(const CollectionButton& b, std::string_view id, std::int32_t level) {
  const std::int32_t points = store().get_int(keys::points(id));
  const std::int32_t cups = store().get_int(keys::trophies(id));
  const std::int32_t needed = points_needed(lvls_to_points, level);

  const RankBand band = rank_for_cups(cups);
  b.rank_text->set_text(band.rank_text);
  show_band(*b.cup_slider, band.bar_min, band.bar_max, cups);
  b.power_text->set_text(std::to_string(level));
  b.cup_counter_text->set_text(std::to_string(cups));

  Element& bar = *b.power_bar;
  bar.set_max(static_cast<float>(needed));
  bar.set_value(static_cast<float>(points));
  Element& text = *b.power_bar_text;
  text.set_text(std::to_string(points) + "/" + std::to_string(needed));
  // Reaching the need exactly is enough: with 20 points of 20 the text 20/20 gives way to the
  // upgrade word.
  if (points >= needed) {
    b.power_bar_fill->set_tint(bar_full);
    text.set_text(all_skirmers_upgrade);
  }
}

// Lists and count are emptied first, so a repeated call adds no duplicates. Walking the roster in
// order leaves each locked list in roster order, and that matters beyond display: forced drops
// take the last entry, so the order decides which character comes. A new character sits at the end
// of the owned list until the next load moves it to its roster place.
void box_opening::deserialyze() {
  counter_of_open = 0;
  open_skirmers = {};
  for (int r = rarity::chromatic; r <= rarity::rare; ++r) *locked_list(r) = {};

  for (int i = 0; i < roster_size; ++i) {
    const auto& c = roster()[static_cast<std::size_t>(i)];
    const std::int32_t level = store().get_int(keys::level(c.id));
    Element& owned = *skirmers_buttons[static_cast<std::size_t>(i)];
    Element& locked = *skirmers_buttons_closed[static_cast<std::size_t>(i)];
    // Level 0 means locked and any other value means owned; one of the two buttons is active
    // afterwards, not both.
    if (level != 0) {
      open_skirmers.emplace_back(c.id);
      locked.set_active(false);
      owned.set_active(true);
      show_owned_button(skirmers_button_parts[static_cast<std::size_t>(i)], c.id, level);
      ++counter_of_open;
    } else {
      locked.set_active(true);
      owned.set_active(false);
      // A character whose rarity has no list still shows its locked button but cannot be drawn
      // from a box.
      if (auto* list = locked_list(c.rarity)) list->emplace_back(c.id);
    }
  }
  count_of_skirmers_text->set_text(std::to_string(counter_of_open) + "/46");
  coin_text->set_text(std::to_string(store().get_int(keys::coins)));
}

void box_opening::change_size() {
  // Guarded as a whole: a missing element skips the rest without a word.
  if (containter == nullptr || black_line == nullptr || closed_skirmers_container == nullptr) return;
  // Rounds up to full rows of three: 6 owned give 8 / 3 = 2 rows, 7 give 9 / 3 = 3, and none give
  // 0.
  const std::int32_t rows = (counter_of_open + 2) / 3;
  containter->set_size(550, 3000);
  black_line->set_local_position({0, static_cast<float>(-175 * rows - 100), 0});
  // The locked part shrinks by the same 175 for each owned row: 3 rows leave 10 * 175 + 220 =
  // 1970, no rows 2495.
  closed_skirmers_container->set_size(500, static_cast<float>((13 - rows) * 175 + 220));
}

}  // namespace arena
