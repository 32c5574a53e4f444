/*
 * Runs the character list, the details screen with its upgrades and skins, the locked character's
 * card, and the chosen character on the main menu and play screen. bind collects the elements,
 * register_operations ties methods to operation names, and start settles the stored choice.
 * clicked_name is the character being looked at and CurrentNumOfSkin the skin in view; upgrade,
 * select and the skin arrows act on these, so skirmer_clicked has to set them first. The store
 * holds the lasting numbers, and the show_ helpers draw from values read out of it.
 */
#include "collection/skirmers.hpp"

#include <algorithm>
#include <cstdint>

#include "boxes/box_opening.hpp"  // show_band, bar_short, bar_full
#include "collection/MainScenePossitions.hpp"
#include "collection/SkirmersUpgradeSkins.hpp"
#include "core/profile.hpp"
#include "core/rank.hpp"
#include "engine/find.hpp"
#include "engine/words.hpp"
#include "services/ads.hpp"
#include "services/check_connection.hpp"
#include "tracks/SkirmPass.hpp"
#include "tracks/TrothyRoad.hpp"

namespace arena {

namespace {

// A screen is shown by giving it the smaller distance and put away by giving it the larger one, so
// a move between screens has to set both.
constexpr float in_front = 95, behind = 105;
constexpr std::string_view list_path = "skirmer_scene/list/containter/owned/";

// cost_short goes with the blue button, when no upgrade is ready; the other two tell, on the green
// one, whether coins would be left over.
constexpr Color cost_short{0.94f, 0.94f, 0.94f, 1};
constexpr Color cost_affordable{1, 1, 1, 1};
constexpr Color cost_too_dear{0.95f, 0.30f, 0.20f, 1};
constexpr Color opaque{1, 1, 1, 1};
constexpr Color faded{1, 1, 1, 0.7f};

std::string digits(std::int32_t v) { return std::to_string(v); }


}  // namespace

skirmers::skirmers(Context& ctx) : Controller(ctx) {
  // Portrait names by roster index, for example "portrait/Yarro"; skirmer_clicked_part_one reads
  // them by the same index.
  for (std::size_t i = 0; i < roster_size; ++i) {
    const std::string_view id = roster()[i].id;
    box_sprites[i] = "portrait/" + std::string(id);
  }
}

// Turns a rarity code into an index into labels.rare and the matching colour. Chromatic and season
// pass share label 0, and any code not listed gets 6, so labels.rare needs seven entries.
skirmers::DisplayRarity skirmers::display_rarity(int code) {
  switch (code) {
    case rarity::chromatic:
    case rarity::season_pass: return {0, {0.20f, 0.86f, 0.65f, 1}};
    case rarity::legendary: return {1, {1.00f, 0.95f, 0.13f, 1}};
    case rarity::mythic: return {2, {1.00f, 0.00f, 0.12f, 1}};
    case rarity::epic: return {3, {0.69f, 0.08f, 0.93f, 1}};
    case rarity::super_rare: return {4, {0.00f, 0.53f, 1.00f, 1}};
    case rarity::rare: return {5, {0.18f, 0.87f, 0.10f, 1}};
    default: return {6, {0.58f, 0.84f, 0.96f, 1}};
  }
}

void skirmers::bind() {
  main_scene = &element("main_scene");
  skirmers_scene = &element("skirmer_scene");
  upgrade_skirmers = &element("upgrade_skirmers");

  Element& d = *upgrade_skirmers;
  name_background = &d.at("info/name_background");
  name_text = &d.at("info/name_background/name_text");
  skirmer_type_text = &d.at("info/skirmer_type_text");
  reraryty_text = &d.at("info/reraryty_text");
  description_text = &d.at("info/description_text");
  upgrade_lvl_text = &d.at("person skils/upgrade_lvl_text");
  power_bar = &d.at("person skils/Power_points_slider");
  power_bar_text = &power_bar->at("slider_text");
  power_bar_fill = &power_bar->at("Fill Area/Fill");
  cup_scider_upgrade_scene = &d.at("info/cup_scider_upgrade_scene");
  cup_rank_text = &cup_scider_upgrade_scene->at("power_points_slider_image/Rank_text");
  cup_slider_text = &cup_scider_upgrade_scene->at("slider_text");
  upgrade_btn = &d.at("upgrade_btn");
  upgrade_img = &upgrade_btn->at("upgrade_img");
  upgrade_cost_text = &upgrade_btn->at("cost/upgrade_cost_text");
  upgrade_label = &upgrade_btn->at("skirmer_scene_upgrade_text");
  upgrade_cost_panel = &upgrade_btn->at("cost");
  max_level_text = &upgrade_btn->at("max_level_text");
  level_up = &d.at("level_up");
  // Coins won or spent while the details are open recolour the cost at once.
  ctx_.prices.follow_counters([this](std::int32_t coins, std::int32_t) {
    // Until start has named a character there are no level or points keys to read, so the change
    // is let pass.
    if (clicked_name.empty()) return;
    show_upgrade(store().get_int(keys::points(clicked_name)), store().get_int(keys::level(clicked_name)), coins);
  });
  skirmer_upgrade_image = &d.at("picture/skirmer_upgrade_image");
  left = &d.at("picture/left");
  right = &d.at("picture/right");
  PassSkinImage = &d.at("picture/PassSkinImage");
  SelectButton = &d.at("picture/SelectButton");
  select_text = &SelectButton->at("selct_text");
  selected_text = &SelectButton->at("selected_text");
  SkinsWatchVideo = &d.at("picture/SkinsWatchVideo");
  upgrade_coin_text = &d.at("coin_text");

  locked_card = &element("skirmer_scene/locked_card");
  locked_name = &locked_card->at("card/name");
  locked_silhouette = &locked_card->at("card/shadow/silhouette");
  locked_rarity = &locked_card->at("card/rarity");
  locked_type = &locked_card->at("card/type");
  locked_source = &locked_card->at("card/source");
  locked_source_2 = &locked_card->at("card/source_2");
  locked_words = &locked_card->at("words");

  coin_text = &element("skirmer_scene/coin_text");
  main_menu_coins_text = &element("main_scene/coins_panel/main_menu_coins_text");
  main_menu_gems_text = &element("main_scene/gems_panel/main_menu_gems_text");
  for (std::size_t i = 0; i < roster_size; ++i) {
    // Each list entry is found by its roster id. Buttons, entries and marks are then kept by
    // roster index, which is how upgrade and Change_main_menu_skirmer reach them.
    Element& b = element(std::string(list_path) + std::string(roster()[i].id));
    skirmers_buttons[i] = &b;
    Element& bar = b.at("Power_points_slider");
    entries_[i] = {&b.at("power_text"), &bar, &bar.at("slider_text"), &bar.at("Fill Area/Fill")};
    chosen_marks_[i] = &b.at("chosen_mark");
  }

  Element& corner = element("main_scene/character_corner");
  choosen_skirmer_img = &corner.at("Skirmer/choosen_skirmer_img");
  power = &corner.at("power_panel/power");
  main_menu_trophies_slider = &corner.at("cup_slider");
  trophies_counter_text = &main_menu_trophies_slider->at("slider_text");
  main_menu_rank_text = &main_menu_trophies_slider->at("power_points_slider_image/Rank_text");

  // The play screen's card of the chosen character, found by name wherever its design puts it;
  // as on the main menu, the bar's own text is the trophy count.
  Element& play_scene = element("play_scene");
  play_choosen_skirmer_img = &at_named(play_scene, "play_choosen_skirmer_img");
  play_power = &at_named(play_scene, "play_power");
  play_slider = &at_named(play_scene, "cup_slider");
  play_trophies_counter_text = &play_slider->at("slider_text");
  play_rank_text = &play_slider->at("power_points_slider_image/Rank_text");

  Counters& counters = ctx_.counters;
  // All three coin texts are tied to the one stored amount, so another screen showing coins
  // belongs in this list.
  for (Element* e : {main_menu_coins_text, coin_text, upgrade_coin_text}) counters.add(*e, Counters::key(keys::coins), true, "coins");
  counters.add(*main_menu_gems_text, Counters::key(keys::gems), true, "gems");
  for (Element* e : {power, play_power}) counters.add(*e, Counters::chosen(keys::level));
  for (Element* e : {trophies_counter_text, play_trophies_counter_text}) counters.add(*e, Counters::chosen(keys::trophies));
}

void skirmers::register_operations(Registry& registry) {
  // Elements refer to operations by these strings, so a renamed one has to change in the screens'
  // bindings too. Only skirmer_clicked and locked_clicked read the argument, which they take as a
  // roster id.
  registry.add("skirmers.skirmers_button_clicked", [this](const OperationArg&) { skirmers_button_clicked(); });
  registry.add("skirmers.skirmer_clicked", [this](const OperationArg& a) { skirmer_clicked(arg_text(a)); });
  registry.add("skirmers.locked_clicked", [this](const OperationArg& a) { locked_clicked(arg_text(a)); });
  registry.add("skirmers.close_locked_card", [this](const OperationArg&) { close_locked_card(); });
  registry.add("skirmers.back_one_step", [this](const OperationArg&) { back_one_step(); });
  registry.add("skirmers.back_to_main_menu", [this](const OperationArg&) { back_to_main_menu(); });
  registry.add("skirmers.upgrade", [this](const OperationArg&) { upgrade(); });
  registry.add("skirmers.select", [this](const OperationArg&) { select(); });
  registry.add("skirmers.GoRight", [this](const OperationArg&) { GoRight(); });
  registry.add("skirmers.GoLeft", [this](const OperationArg&) { GoLeft(); });
  registry.add("skirmers.skinsWatchButtonClicked", [this](const OperationArg&) { skinsWatchButtonClicked(); });
}

// --- Navigation and the details screen ---

void skirmers::start() {
  // Written only when absent, so saved amounts are kept.
  if (!store().has(keys::coins)) store().set_int(keys::coins, 0);
  if (!store().has(keys::gems)) store().set_int(keys::gems, 0);
  if (store().has(keys::choosen_skirmer)) {
    clicked_name = chosen_character(store());  // a damaged id falls back to the starting character
  } else {
    store().set_text(keys::choosen_skirmer, std::string(starting_character));
    clicked_name = std::string(starting_character);
  }
  // Comes last because it draws whatever clicked_name holds. The skin catalog must already be
  // filled, or the picture name would come back empty.
  Change_main_menu_skirmer();
}

void skirmers::skirmers_button_clicked() {
  connect->check();
  coin_text->set_text(digits(store().get_int(keys::coins)));
  // The details screen needs no move here: back_one_step, back_to_main_menu and select each send
  // it behind when they leave it.
  main_scene->set_distance(behind);
  skirmers_scene->set_distance(in_front);
}

void skirmers::skirmer_clicked(const std::string& name) {
  // Only roster ids name a details screen; the list entries hand their own.
  if (!find_index(name)) return;
  connect->check();
  // The index of the last skin, not the count: three pictures give 2. Casting before the
  // subtraction makes an empty list give -1 instead of wrapping round to a huge number.
  NumOfSkins = static_cast<std::int32_t>(skins->pictures(name).size()) - 1;
  CurrentNumOfSkin = 0;
  const std::int32_t level = store().get_int(keys::level(name));
  clicked_name = name;
  // Neither part is awaited, and each has a clock wait ahead of its own writes, so nothing below
  // may count on their results.
  skirmer_clicked_part_one(name);
  skirmer_click_part_two(name);
  description_text->set_text(labels.name_description[static_cast<std::size_t>(index_of(name))]);
  skirmer_upgrade_image->set_picture(skins->picture(name, 0));
  skirmer_upgrade_image->set_tint(opaque);
  // Skin 0 is always owned, so this is the state show_skin_state would reach for it: SELECT on,
  // the video button and the pass picture off.
  SelectButton->set_active(true);
  show_select_state();
  SkinsWatchVideo->set_active(false);
  PassSkinImage->set_active(false);
  show_coins(store().get_int(keys::coins));
  show_cost(level);
  upgrade_lvl_text->set_text(digits(level));
  // With a single skin the arrows would only lead back to it.
  left->set_active(NumOfSkins > 0);
  right->set_active(NumOfSkins > 0);
}

// The name is taken by value because a coroutine keeps its own copy of such a parameter across the
// wait; a reference could be left naming a string that is gone.
Sequence skirmers::skirmer_clicked_part_one(std::string name) {
  co_await clock().wait(0);
  const std::size_t index = static_cast<std::size_t>(index_of(name));
  // Points and level are read after the wait rather than handed over by skirmer_clicked, so a
  // change made in between is shown.
  const std::int32_t points = store().get_int(keys::points(name));
  const std::int32_t level = store().get_int(keys::level(name));
  const std::int32_t needed = needed_at(level);
  const DisplayRarity r = display_rarity(rarity_of(name));

  clicked_name = name;
  description_text->set_text(labels.name_description[index]);
  skirmer_upgrade_image->set_picture(box_sprites[index]);
  const std::int32_t coins = store().get_int(keys::coins);
  show_coins(coins);
  show_cost(level);
  upgrade_lvl_text->set_text(digits(level));
  show_details_bar(points, needed);
  show_upgrade(points, level, coins);
  name_text->set_text(labels.name_name[index]);
  skirmer_type_text->set_text(labels.name_type[index]);
  reraryty_text->set_text(labels.rare[static_cast<std::size_t>(r.label)]);
  reraryty_text->set_text_color(r.colour);
  name_background->set_tint(r.colour);
}

Sequence skirmers::skirmer_click_part_two(std::string name) {
  co_await clock().wait(0);
  const std::int32_t cups = store().get_int(keys::trophies(name));
  clicked_name = name;
  const RankBand band = rank_for_cups(cups);
  cup_rank_text->set_text(band.rank_text);
  show_band(*cup_scider_upgrade_scene, band.bar_min, band.bar_max, cups);
  cup_slider_text->set_text(digits(cups));
  show_band(*cup_scider_upgrade_scene, band.bar_min, band.bar_max, cups);
  // The details come to the front only now, after the rank and trophy texts are written, so the
  // screen does not appear with the previous character's trophies.
  skirmers_scene->set_distance(behind);
  upgrade_skirmers->set_distance(in_front);
}

// Fills and opens the card of a character not yet owned. clicked_name is left alone, so a look at
// a locked character does not change which one upgrade and select act on.
void skirmers::locked_clicked(const std::string& name) {
  const std::optional<int> index = find_index(name);
  if (!index) return;
  const auto i = static_cast<std::size_t>(*index);
  const DisplayRarity r = display_rarity(rarity_of(name));
  locked_name->set_text(labels.name_name[i]);
  locked_silhouette->set_picture("locked/" + std::string(name));
  locked_rarity->set_text(labels.rare[static_cast<std::size_t>(r.label)]);
  locked_rarity->set_text_color(r.colour);
  locked_type->set_text(labels.name_type[i]);
  const std::vector<std::string> lines = sources_of(name);
  locked_source->set_text(lines.empty() ? locked_words->at("nowhere").text() : lines[0]);
  // The card has two lines and sources_of can return three, so its order decides what is seen:
  // boxes, then the road, then the pass. With one source the second line is emptied and hidden.
  locked_source_2->set_text(lines.size() > 1 ? lines[1] : std::string());
  locked_source_2->set_active(lines.size() > 1);
  locked_card->set_active(true);
}

void skirmers::close_locked_card() { locked_card->set_active(false); }

std::vector<std::string> skirmers::sources_of(std::string_view id) const {
  const auto with_level = [this](std::string_view word, std::int32_t level) {
    return fill_in(locked_words->at(word).text(), {{"n", std::to_string(level)}});
  };
  std::vector<std::string> out;
  // Only the rarities a box draws from are found in boxes; the others come from the tracks.
  const int code = rarity_of(id);
  // A range test, so it relies on the box rarities being numbered together from chromatic to rare;
  // another code placed between them would count as found in boxes.
  if (code >= rarity::chromatic && code <= rarity::rare) out.push_back(locked_words->at("boxes").text());
  if (road != nullptr) {
    // The road is searched by what its rewards do: the element bound to TrothyRoad.getSkirmer with
    // this id as its text. Level 0 is passed over, and the first match ends the search, so the
    // lowest level is named. A match at index 12 gives the "road" words with 12 for n.
    for (std::size_t level = 1; level < road->Rewards.size(); ++level) {
      const Element* reward = road->Rewards[level];
      if (reward == nullptr) continue;
      const Binding& b = reward->binding();
      if (b.operation == "TrothyRoad.getSkirmer" && b.text == id) {
        out.push_back(with_level("road", static_cast<std::int32_t>(level)));
        break;
      }
    }
  }
  if (pass != nullptr) {
    // A level of 0 or less counts as not given by the pass and adds no line.
    if (const std::int32_t level = pass->level_giving(id); level > 0) out.push_back(with_level("pass", level));
  }
  return out;
}

void skirmers::back_one_step() {
  upgrade_skirmers->set_distance(behind);
  skirmers_scene->set_distance(in_front);
}

void skirmers::back_to_main_menu() {
  main_menu_coins_text->set_text(digits(store().get_int(keys::coins)));
  main_menu_gems_text->set_text(digits(store().get_int(keys::gems)));
  main_scene->set_distance(in_front);
  skirmers_scene->set_distance(behind);
  upgrade_skirmers->set_distance(behind);
}

// --- Upgrade and selection ---

void skirmers::upgrade() {
  // Every path below runs on to the last line, which turns the button on again; an early return
  // would leave it dead.
  upgrade_btn->set_interactable(false);
  const std::string& id = clicked_name;
  const std::int32_t points = store().get_int(keys::points(id));
  const std::int32_t level = store().get_int(keys::level(id));
  // No step is priced from the last cost entry on: the upgrade stops there.
  const bool priced = level >= 0 && static_cast<std::size_t>(level) < upgrade_cost.size() &&
                      static_cast<std::size_t>(level) + 1 < lvls_to_points.size();
  bool upgraded = false;
  if (priced) {
    const std::int32_t needed = lvls_to_points[static_cast<std::size_t>(level)];
    const std::int32_t coins = store().get_int(keys::coins);
    const std::int32_t cost = upgrade_cost[static_cast<std::size_t>(level)];
    if (points < needed) {
      // In 64 bits: a damaged profile may hold any points at all.
      const std::int64_t short_by = std::min<std::int64_t>(std::int64_t{needed} - points, INT32_MAX);
      // One missing point has its own wording: 19 points against 20 needed gives short_by 1 and
      // "more_point", while 15 gives 5 and "more_points".
      refuse(short_by == 1 ? "more_point" : "more_points", static_cast<std::int32_t>(short_by));
    } else if (coins < cost) {
      refuse("no_coins");
    } else {
      upgraded = true;
      // Points and coins are both spent. With 50 points against 40 needed and 100 coins against a
      // cost of 75, the character goes up one level and keeps 10 points and 25 coins. The two
      // tests above keep either remainder from going below zero.
      const std::int32_t next = level + 1, left_points = points - needed, left_coins = coins - cost;
      store().set_int(keys::level(id), next);
      store().set_int(keys::points(id), left_points);
      store().set_int(keys::coins, left_coins);
      show_coins(left_coins);
      upgrade_lvl_text->set_text(digits(next));
      upgrade_lvl_text->play("pop");
      burst_level_up();

      // In range because priced asked for level + 1 to lie inside lvls_to_points. upgrade_cost has
      // no such promise for next, hence the separate next_priced test.
      const std::int32_t next_needed = lvls_to_points[static_cast<std::size_t>(next)];
      show_details_bar(left_points, next_needed);
      show_cost(next);
      const bool next_priced = static_cast<std::size_t>(next) < upgrade_cost.size();
      show_top_level(next);
      // Blue means no further upgrade for now: too few points left, or no cost for the next step.
      // In the other branch next_priced holds, so upgrade_cost may be read at next.
      if (left_points < next_needed || !next_priced) {
        upgrade_img->set_picture(blue);
        upgrade_cost_text->set_text_color(cost_short);
      } else {
        upgrade_img->set_picture(green);
        if (left_coins <= upgrade_cost[static_cast<std::size_t>(next)]) upgrade_cost_text->set_text_color(cost_too_dear);
      }

      // The list has its own power text and bar for this character. They are brought up to date
      // here because back_one_step only moves the screens and redraws nothing.
      const ListEntry& entry = entries_[static_cast<std::size_t>(index_of(id))];
      entry.power_text->set_text(digits(next));
      entry.bar->set_max(static_cast<float>(next_needed));
      if (left_points < next_needed) {
        entry.bar->set_value(static_cast<float>(left_points));
        entry.bar_text->set_text(digits(left_points) + "/" + digits(next_needed));
        entry.bar_fill->set_tint(bar_short);
      } else {
        // A full list bar stops at the needed amount and carries words instead of numbers: 50
        // points of 40 fill it, while the details bar reads 50/40.
        entry.bar->set_value(static_cast<float>(next_needed));
        entry.bar_fill->set_tint(bar_full);
        entry.bar_text->set_text(all_skirmers_upgrade);
      }
    }
  }
  if (upgraded) {
    sound(Sound::level_up);
  } else {
    // Runs after a worded refusal too; a level with no price gets only this one.
    refuse();
  }
  upgrade_btn->set_interactable(true);
}

void skirmers::select() {
  // Stored before the redraw, so the store and clicked_name name the same character by the time
  // the menu is drawn.
  store().set_text(keys::choosen_skirmer, clicked_name);
  Change_main_menu_skirmer();
  mainScenePossitions->setPossitions(index_of(clicked_name), clicked_name);
  main_scene->set_distance(in_front);
  skirmers_scene->set_distance(behind);
  upgrade_skirmers->set_distance(behind);
}

void skirmers::Change_main_menu_skirmer() {
  // Everything here is drawn from clicked_name, not from the stored choice, so callers make the
  // two agree first, as start and select do.
  const std::int32_t cups = store().get_int(keys::trophies(clicked_name));
  std::string picture = skins->picture(clicked_name, CurrentNumOfSkin);
  if (picture.empty()) picture = skins->picture(clicked_name, 0);

  choosen_skirmer_img->set_picture(picture);
  // A skin without a picture was replaced by the default look above, so 0 is recorded for it.
  // show_select_state compares with this value and must see what the menu really shows.
  menu_skin_ = skins->picture(clicked_name, CurrentNumOfSkin).empty() ? 0 : CurrentNumOfSkin;
  const std::optional<int> chosen = find_index(clicked_name);
  // One pass over all entries also takes the mark off the previous choice; at most one stays on.
  for (std::size_t i = 0; i < roster_size; ++i) chosen_marks_[i]->set_active(chosen && static_cast<std::size_t>(*chosen) == i);
  power->set_text(digits(store().get_int(keys::level(clicked_name))));
  trophies_counter_text->set_text(digits(cups));
  main_menu_trophies_slider->set_value(static_cast<float>(cups));

  if (play_choosen_skirmer_img != nullptr) play_choosen_skirmer_img->set_picture(picture);
  if (play_power != nullptr) play_power->set_text(digits(store().get_int(keys::level(clicked_name))));
  if (play_trophies_counter_text != nullptr) play_trophies_counter_text->set_text(digits(cups));
  if (play_slider != nullptr) play_slider->set_value(static_cast<float>(cups));

  show_band_on(play_slider, play_rank_text, cups);
  show_band_on(main_menu_trophies_slider, main_menu_rank_text, cups);
}

// --- Skins ---

void skirmers::GoRight() {
  ++CurrentNumOfSkin;
  PassSkinImage->set_active(false);
  // NumOfSkins is itself a valid index: with 2, a step from skin 2 reaches 3 and wraps to 0.
  if (CurrentNumOfSkin > NumOfSkins) CurrentNumOfSkin = 0;
  show_skin_state();
}

void skirmers::GoLeft() {
  --CurrentNumOfSkin;
  PassSkinImage->set_active(false);
  // The mirror of GoRight: a step down from 0 gives -1, which becomes the last skin.
  if (CurrentNumOfSkin < 0) CurrentNumOfSkin = NumOfSkins;
  show_skin_state();
}

void skirmers::skinsWatchButtonClicked() {
  // Set before the video is asked for, so the kind of reward is already in place when it starts.
  ads->rewardType = "skin";
  ads->ShowRewardedVideo();
}

// --- Helpers ---

void skirmers::show_skin_state() {
  const int i = CurrentNumOfSkin;
  // The default look needs no key; another skin counts as owned as soon as its key exists,
  // whatever value it holds.
  const bool owned = i == 0 || store().has(keys::skin(clicked_name, i));
  // The two skins only the season pass grants end their characters' lists.
  const bool season_pass = ((clicked_name == "Yarro" && i == 6) || clicked_name == "Orra") && i == NumOfSkins;
  skirmer_upgrade_image->set_tint(owned ? opaque : faded);
  // Exactly one of SELECT, the video button and the pass picture is on. For Yarro, skin 5 not
  // owned offers the video, and skin 6 not owned shows the pass picture.
  SelectButton->set_active(owned);
  show_select_state();
  SkinsWatchVideo->set_active(!owned && !season_pass);
  PassSkinImage->set_active(!owned && season_pass);
  skirmer_upgrade_image->set_picture(skins->picture(clicked_name, i));
}

void skirmers::show_upgrade(std::int32_t points, std::int32_t level, std::int32_t coins) {
  show_top_level(level);
  // Also guards the index further down: without a price the first branch is taken and upgrade_cost
  // is not read.
  const bool priced = level >= 0 && static_cast<std::size_t>(level) < upgrade_cost.size();
  if (points < needed_at(level) || !priced) {
    // Nothing to buy yet, or nothing left to buy.
    upgrade_img->set_picture(blue);
    upgrade_cost_text->set_text_color(cost_short);
  } else {
    // Coins do not change the picture, only the cost's colour: at a cost of 20, 21 coins give
    // white and 20 give red, both on green.
    upgrade_img->set_picture(green);
    // Equal coins still upgrade; the red only warns that nothing will be left over.
    upgrade_cost_text->set_text_color(coins > upgrade_cost[static_cast<std::size_t>(level)] ? cost_affordable
                                                                                            : cost_too_dear);
  }
}

void skirmers::show_select_state() {
  // A press still goes back to the main menu, as SELECT always did; it changes nothing there.
  const bool shown_on_menu = clicked_name == chosen_character(store()) && CurrentNumOfSkin == menu_skin_;
  // Character and skin must both match, so another skin of the chosen character still offers
  // SELECT.
  select_text->set_active(!shown_on_menu);
  selected_text->set_active(shown_on_menu);
}

void skirmers::show_coins(std::int32_t coins) {
  coin_text->set_text(digits(coins));
  upgrade_coin_text->set_text(digits(coins));
}

void skirmers::show_cost(std::int32_t level) {
  const bool priced = level >= 0 && static_cast<std::size_t>(level) < upgrade_cost.size();
  upgrade_cost_text->set_text(priced ? digits(upgrade_cost[static_cast<std::size_t>(level)]) : max_level_word);
}

Sequence skirmers::burst_level_up() {
  // Each burst takes a number so that only the latest one ends the animation. If two overlap as 1
  // and 2, the first wakes, finds bursts_ at 2 and leaves; the second finds its own number and
  // switches the element off.
  const int mine = ++bursts_;
  level_up->set_active(true);
  level_up->play("burst");
  co_await clock().wait(level_up->animations().at("burst").duration);
  if (mine != bursts_) co_return;  // a later upgrade's burst is playing
  level_up->stop();
  level_up->set_active(false);
}

void skirmers::show_top_level(std::int32_t level) {
  const bool top = !(level >= 0 && static_cast<std::size_t>(level) < upgrade_cost.size());
  // The price parts and the top-level text are never on together. A negative level has no price
  // either, so it counts as top here.
  for (Element* e : {upgrade_img, upgrade_label, upgrade_cost_panel}) e->set_active(!top);
  max_level_text->set_active(top);
}

void skirmers::show_details_bar(std::int32_t points, std::int32_t needed) {
  // The maximum goes in before the value, so new points are not set against the previous level's
  // range.
  power_bar->set_max(static_cast<float>(needed));
  power_bar->set_value(static_cast<float>(points));
  power_bar_text->set_text(digits(points) + "/" + digits(needed));
  power_bar_fill->set_tint(points < needed ? bar_short : bar_full);
}

void skirmers::show_band_on(Element* slider, Element* rank_text, std::int32_t cups) {
  // Either element may be null: without a slider nothing is drawn, and without a rank text only
  // the bar is.
  if (slider == nullptr) return;
  const RankBand band = rank_for_cups(cups);
  if (rank_text != nullptr) rank_text->set_text(band.rank_text);
  show_band(*slider, band.bar_min, band.bar_max, cups);
}

// The drawing methods pass levels straight from the store, so they ask through points_needed;
// upgrade reads lvls_to_points itself once it has tested the level.
std::int32_t skirmers::needed_at(std::int32_t level) const { return points_needed(lvls_to_points, level); }

}  // namespace arena
