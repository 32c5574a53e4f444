// The reveal of one drop slot per tap, and the refresh of a character's button
// in the collection list. Everything shown here was credited at generation, so
// nothing here writes to the profile.
#include "boxes/box_opening.hpp"
#include "collection/skirmers.hpp"  // display_rarity
#include "core/profile.hpp"

namespace arena {

// The label table is indexed by roster place. Without a table, or for an id outside the roster,
// the built-in display name is used.
std::string box_opening::name_in_force(std::string_view id) const {
  if (labels != nullptr)
    if (const auto i = find_index(id)) return labels->name_name[static_cast<std::size_t>(*i)];
  return std::string(display_name_of(id));
}

std::string box_opening::description_in_force(std::string_view id) const {
  if (labels != nullptr)
    if (const auto i = find_index(id)) return labels->name_description[static_cast<std::size_t>(*i)];
  return std::string(description_of(id));
}


namespace {

// The value may exceed the maximum, as with 30/20 when points pass what the level needs.
std::string fraction(std::int32_t value, std::int32_t max) { return std::to_string(value) + "/" + std::to_string(max); }

// The points a level-1 character needs: a new character's bar starts at 0 of it.
constexpr std::int32_t new_character_need = 20;

// A counter ticks every few steps: one a frame would be a buzz.
constexpr std::int32_t count_tick_every = 4;

}  // namespace

// Sorts a slot into one of three reveals: coins or gems by name, a new character when the count is
// -1, and otherwise points for an owned character. Each starts a sequence that locks the tap panel
// until its animation is over.
void box_opening::reveal_slot(const std::string& name, std::int32_t count) {
  if (name == "coins" || name == "gems") {
    const bool coins = name == "coins";
    coins_gems_localization->set_text(coins ? coins_text_localization : gems_text_localization);
    coins_drop_text->set_text(std::to_string(count));
    coins_gems_img->set_picture(coins ? coins_sprite : gems_sprite);
    background->set_picture(coin_background);
    // Already in the profile since generation.
    Element& total = coins ? *main_menu_coins_text : *main_menu_gems_text;
    // The total is read back from the store, not increased by the count, which would add the drop
    // a second time.
    total.set_text(std::to_string(store().get_int(coins ? keys::coins : keys::gems)));
    if (coins) {
      coins_drop();
    } else {
      gems_drop();
    }
    sound(coins ? Sound::coins : Sound::gems);
    return;
  }
  const auto found = find_index(name);
  if (!found) return;  // an empty slot shows nothing
  const auto index = static_cast<std::size_t>(*found);

  if (count == -1) {
    background->set_picture(skirmer_drop_background);
    Power_points_app->set_active(false);
    Skirmer_drop_app->set_active(true);
    skirmer_drop_animation(name);
    return;
  }

  // The points are in the profile since generation: the bar counts up to them from
  // what the character held before this box.
  const std::int32_t stored = store().get_int(keys::points(name));
  // With 30 points stored and 12 from this box, the bar starts at 18 and counts up to 30.
  const std::int32_t before = stored - count;
  const std::int32_t level = store().get_int(keys::level(name));
  const std::int32_t need = points_needed(lvls_to_points, level);
  // The button in the collection list gets the final total at once; only the bar on the box screen
  // counts up.
  update_power_points_data(name, stored, level);

  background->set_picture(power_points_background);
  skirmer_icon->set_picture(icons[index]);
  power_points_drop_counter->set_text(std::to_string(count));
  power_points_drop_slider->set_max(static_cast<float>(need));
  power_points_skirmer_name->set_text(name_in_force(name));
  power_points_drop_count->set_text(fraction(before, need));
  // add_power_points only ever switches the tint to full, so the short tint has to be set here, or
  // a full bar from an earlier slot would keep its colour.
  power_points_drop_fill->set_tint(before < need ? bar_short : bar_full);

  frame->play("icon");
  sound(Sound::power_points);
  // Gets the amount held before the box, not the stored total, because it adds the dropped points
  // itself.
  add_power_points(count, before, need);
  text_power_points->play("text_power_points");
  Coins_gems_app->set_active(false);
  Power_points_app->set_active(true);
}

void box_opening::update_power_points_data(std::string_view up_name, std::int32_t some_value, std::int32_t some_lvl) {
  const CollectionButton& button = skirmers_button_parts[static_cast<std::size_t>(index_of(up_name))];
  const std::int32_t need = points_needed(lvls_to_points, some_lvl);
  Element& bar = *button.power_bar;
  bar.set_max(static_cast<float>(need));
  // With 20 needed, 15 points show as 15/20. From 20 up the bar is held at its maximum and the
  // upgrade text replaces the numbers.
  if (some_value < need) {
    bar.set_value(static_cast<float>(some_value));
    button.power_bar_text->set_text(fraction(some_value, need));
  } else {
    bar.set_value(static_cast<float>(need));
    button.power_bar_fill->set_tint(bar_full);
    button.power_bar_text->set_text(all_skirmers_upgrade);
  }
}

// `value` comes in as the points before the box and rises by one per step, while `max_lvl_value`
// is what the level needs. Taps are locked throughout, so the next slot cannot start while this
// one still writes to the same bar.
Sequence box_opening::add_power_points(std::int32_t dropped_count, std::int32_t value, std::int32_t max_lvl_value) {
  tap_panel->set_interactable(false);
  Element& count = *power_points_drop_count;
  if (ctx_.preferences.reduce_motion) {
    // No count-up: the bar shows where it ends.
    value += std::max(dropped_count, 0);
    power_points_drop_slider->set_value(static_cast<float>(value));
    count.set_text(fraction(value, max_lvl_value));
    if (value >= max_lvl_value) power_points_drop_fill->set_tint(bar_full);
    // With nothing left to count the loop is skipped, and both ways share the closing wait and the
    // unlock below.
    dropped_count = 0;
  }
  // From 18 with 12 dropped and 20 needed, the text runs from 19/20 to 30/20, the tint turns full
  // at the second step and the tick sounds at steps 4, 8 and 12.
  for (std::int32_t i = 1; i <= dropped_count; ++i) {
    ++value;
    power_points_drop_slider->set_value(static_cast<float>(value));
    count.set_text(fraction(value, max_lvl_value));
    if (i % count_tick_every == 0) sound(Sound::count_tick);
    co_await clock().wait(0.01);
    if (value >= max_lvl_value) power_points_drop_fill->set_tint(bar_full);
  }
  co_await clock().wait(0.05);
  tap_panel->set_interactable(true);
}

// A plain function rather than a coroutine: it shows the opened box, then hands back the sequence
// of gems_drop, so coins get the same panel and the same tap lock.
Sequence box_opening::coins_drop() {
  // The first reveal of every box: the opened box comes up with it.
  box_is_opening->set_active(true);
  sound(Sound::box_open);
  return gems_drop();
}

Sequence box_opening::gems_drop() {
  tap_panel->set_interactable(false);
  // Coins or gems can follow any other reveal, so the closed box and both character panels are
  // hidden before the shared panel is shown.
  box_appearance->set_active(false);
  Power_points_app->set_active(false);
  Skirmer_drop_app->set_active(false);
  Coins_gems_app->set_active(true);
  coins_app->play("coin");
  co_await clock().wait(0.05);
  tap_panel->set_interactable(true);
}

// The name is taken by value, so the sequence owns its copy across the waits. The waits add up to
// 5 seconds, and the tap panel stays locked for all of them.
Sequence box_opening::skirmer_drop_animation(std::string name) {
  const auto index = static_cast<std::size_t>(index_of(name));
  tap_panel->set_interactable(false);
  show_new_character(box_card, name, blue_skirmers[index]);
  co_await clock().wait(2.5);

  // `assist` stands in with the plain picture while `Skirmer` is hidden. The picture of `Skirmer`
  // is replaced before it is shown again, so the change itself is not seen.
  assist->set_picture(simple_skirmers_img[index]);
  Skirmer->set_active(false);
  assist->set_active(true);
  assist->queue("assist");
  co_await clock().wait(1.1);

  skirmer_image->set_picture(simple_skirmers_img[index]);
  Skirmer->set_active(true);
  assist->set_active(false);
  co_await clock().wait(0.2);

  Skirmer->queue("skirmer_to_left");
  co_await clock().wait(1);
  co_await clock().wait(0.2);

  box->set_active(true);
  tap_panel->set_interactable(true);
}

// Fills whichever card it is given, so the box screen and the won-character screen share the same
// words, colour and sound. The caller chooses the picture.
void box_opening::show_new_character(const NewCharacterCard& card, std::string_view name, const std::string& picture) {
  card.picture->set_picture(picture);
  // The name and paragraph in force: a language table may have replaced them.
  card.description->set_text(description_in_force(name));
  card.name->set_text(name_in_force(name));
  // Its rarity in the words and colour of the details screen.
  const skirmers::DisplayRarity rarity = skirmers::display_rarity(rarity_of(name));
  // The same label number picks the word from the language table in force or, without one, from
  // the English table.
  const auto label = static_cast<std::size_t>(rarity.label);
  card.rarity->set_text(labels != nullptr ? labels->rare[label] : LabelTables::english().rare[label]);
  card.rarity->set_text_color(rarity.colour);
  sound(new_character_sound(rarity_of(name)));
  card.portrait->queue("Skirmer_appearance");
}

// An unknown name returns before the screen is opened. An empty picture means the character's
// plain one.
void box_opening::reveal_won_character(std::string_view name, const std::string& picture) {
  const auto index = find_index(name);
  if (!index) return;
  won_character->set_active(true);
  show_new_character(won_card, name, picture.empty() ? simple_skirmers_img[static_cast<std::size_t>(*index)] : picture);
}

void box_opening::close_won_character() { won_character->set_active(false); }

// Swaps the closed button for the open one and starts its bar at 0/20. Call it once per new
// character: the counter goes up on every call, with no test for a button that is already open.
void box_opening::open_new_person(std::string_view name) {
  const auto index = static_cast<std::size_t>(index_of(name));
  skirmers_buttons_closed[index]->set_active(false);
  skirmers_buttons[index]->set_active(true);
  const CollectionButton& button = skirmers_button_parts[index];
  button.power_bar->set_max(static_cast<float>(new_character_need));
  button.power_bar->set_value(0);
  button.power_bar_text->set_text(fraction(0, new_character_need));
  ++counter_of_open;
  count_of_skirmers_text->set_text(std::to_string(counter_of_open) + "/46");
  change_size();
}

// Shows only the numbers passed in and reads nothing from the store, so the caller has to supply
// the current rank, cups and band.
void box_opening::update_cup(std::string_view name, std::int32_t rank, std::int32_t value, std::int32_t min,
                             std::int32_t max) {
  const CollectionButton& button = skirmers_button_parts[static_cast<std::size_t>(index_of(name))];
  button.rank_text->set_text(std::to_string(rank));
  button.cup_counter_text->set_text(std::to_string(value));
  show_band(*button.cup_slider, min, max, value);
}

}  // namespace arena
