// The road of one box: the button that buys it, the box screen's intro, a tap per
// slot, the result list and the closing tap back to where the box came from.
// The tap surface is locked while any step sequence runs, so taps never overlap.
#include <algorithm>
#include <climits>

#include "battle/play.hpp"
#include "boxes/box_opening.hpp"
#include "boxes/rate_game.hpp"
#include "core/profile.hpp"
#include "engine/confirm.hpp"
#include "services/ads.hpp"
#include "services/check_connection.hpp"

namespace arena {

namespace {
constexpr std::int32_t mid_box_price = 200;   // coins
constexpr std::int32_t mega_box_price = 49;   // gems
constexpr std::int32_t advert_reward = 5;     // gems
}  // namespace

void box_opening::count_for_ads() {
  ++play->ads_counter;
  if (play->ads_counter > countForAdsOnOpen) advert_step();
}

void box_opening::advert_step() {
  ads->Show_video();
  play->ads_counter = 0;
  RewardScene->set_active(true);
  MainMenuGemsText->set_text(std::to_string(add_to(store(), keys::gems, advert_reward)));
}

// The box that comes up and the closed one in the corner both show the kind opened.
void box_opening::show_box_sprite(int index) {
  const std::string& sprite = box_sprites[static_cast<std::size_t>(index)];
  open_box_image->set_picture(sprite);
  box->set_picture(sprite);
}

// Where the box being started came from, by the flags its source set.
std::string_view box_opening::box_source(int kind) const {
  if (isShopBox) return "shop";
  if (isPassBox) return "pass";
  if (isRoadScene) return "road";
  return kind == box_kind::advert ? "video" : "menu";
}

void box_opening::start_box_screen(int kind, Element& origin) {
  open_box_image->set_active(false);
  tap_tap_text->set_active(false);
  if (tap_words.empty()) tap_words = tap_tap_text->text();  // in the player's language by now
  tap_tap_text->set_text(tap_words);
  const int recorded_kind = kind == ultimate_box ? box_kind::ultimate : kind;
  const Chance character = odds_of_next_box(next_box(recorded_kind)).character_chance();
  BoxRecord record{ctx_.platform.date.now(), recorded_kind, std::string(box_source(kind)), rate->time, {},
                   character.num, character.den};
  if (kind == ultimate_box) {
    UltimateBoxGenerate();
  } else {
    store().set_int(keys::box, kind);
    generate();
  }
  rate->box_credited();
  // In the same step as the credit above, so the same commit saves both.
  for (std::size_t i = 0; i < drop_name.size() && !drop_name[i].empty(); ++i)
    record.items.push_back({drop_name[i], drop_int[i]});
  ctx_.platform.history.append(std::move(record));
  skirmer_scene->set_active(false);
  skirmer_upgrade_scene->set_active(false);
  main_scene->set_active(false);
  origin.set_active(false);
  box_scene->set_active(true);
  item_left_counter->set_text(std::to_string(item_counter));
  pressed_main_menu_box_corutine();
}

bool box_opening::can_pay_mid_box(std::int32_t coins) { return coins >= mid_box_price; }
bool box_opening::can_pay_mega_box(std::int32_t gems) { return gems >= mega_box_price; }

void box_opening::ask_before_mega_boxes(const Element& menu_box, const Element& shop_box) {
  if (confirm == nullptr) return;
  const auto spend = [this](bool advert_may_come) -> std::optional<Confirm::Spend> {
    const std::int32_t gems = store().get_int(keys::gems);
    // Short of gems the press is refused as it always was, with nothing to ask.
    if (!can_pay_mega_box(gems)) return std::nullopt;
    // The main menu's box may bring the advert's 5 gems before its price; the shop's never does.
    const bool advert = advert_may_come && play->ads_counter > countForAdsOnOpen;
    const std::int64_t left = std::int64_t{gems} + (advert ? advert_reward : 0) - mega_box_price;
    return Confirm::Spend{"mega_box", mega_box_price, static_cast<std::int32_t>(std::min<std::int64_t>(left, INT32_MAX))};
  };
  confirm->guard(menu_box, [spend] { return spend(true); });
  confirm->guard(shop_box, [spend] { return spend(false); });
}

void box_opening::pressed_main_menu_box(Element* btn) {
  if (btn == nullptr) return;
  const std::string& name = btn->name();
  if (name == "Free box" || name == "Shop Free Box") {
    count_for_ads();
    isShopBox = name == "Shop Free Box";
    if (!isShopBox) isPassBox = false;
    show_box_sprite(0);
    start_box_screen(0, *ShopScene);
  } else if (name == "Mid box") {
    if (!can_pay_mid_box(store().get_int(keys::coins))) return refuse("no_coins");
    count_for_ads();
    main_menu_coins_text->set_text(std::to_string(add_to(store(), keys::coins, -mid_box_price)));
    isShopBox = isPassBox = false;
    show_box_sprite(1);
    start_box_screen(1, *ShopScene);
  } else if (name == "Mega box") {
    if (!can_pay_mega_box(store().get_int(keys::gems))) return refuse("no_gems");
    // Tested before the price and counted only once the box screen has started, so
    // an advert's 5 gems are in the total the price is taken from.
    if (play->ads_counter > countForAdsOnOpen) advert_step();
    main_menu_gems_text->set_text(std::to_string(add_to(store(), keys::gems, -mega_box_price)));
    isShopBox = isPassBox = false;
    show_box_sprite(2);
    start_box_screen(2, *ShopScene);
    ++play->ads_counter;
  } else if (name == "Add box") {
    // Paid with a rewarded video, whose reward opens the advert box.
    isShopBox = isPassBox = false;
    ads->rewardType.clear();  // its own request: no other kind left from before
    ads->ShowRewardedVideo();
  } else if (name == "Shop Mega Box") {
    if (!can_pay_mega_box(store().get_int(keys::gems))) return refuse("no_gems");
    ShopGemsText->set_text(std::to_string(add_to(store(), keys::gems, -mega_box_price)));
    isShopBox = true;
    show_box_sprite(2);
    start_box_screen(2, *ShopScene);
  }
}

Sequence box_opening::pressed_main_menu_box_corutine() {
  background->set_picture(box_drop_background);
  box_appearance->set_active(true);
  sound(Sound::box_shake);
  co_await clock().wait(0.3);
  open_box_image->play("box");
  open_box_image->set_active(true);
  co_await clock().wait(0.3);
  tap_panel->set_interactable(true);
  co_await clock().wait(1);
  tap_tap_text->set_active(true);
  tap_tap_text->set_animation_enabled(true);
  tap_tap_text->play("tap");
}

void box_opening::tap_panel_is_pressed() {
  if (item_counter == -1) {
    close_box_screen();
  } else if (item_counter == 0) {
    result();
  } else {
    if (counter_of_taps >= 0 && counter_of_taps < drop_slots) {
      const auto slot = static_cast<std::size_t>(counter_of_taps);
      reveal_slot(drop_name[slot], drop_int[slot]);
    }
    ++counter_of_taps;
  }
  --item_counter;
  item_left_counter->set_text(std::to_string(item_counter));
}

Sequence box_opening::result() {
  tap_panel->set_interactable(false);
  result_first_part();
  result_second_part();
  for (Element* e : result_items) e->set_active(false);
  for (std::size_t i = 0; i < drop_name.size() && !drop_name[i].empty(); ++i) {
    const std::string& name = drop_name[i];
    const std::string count = std::to_string(drop_int[i]);
    if (name == "coins") {
      result_items[0]->set_active(true);
      result_parts[0].text->set_text(count);
    } else if (name == "gems") {
      result_items[9]->set_active(true);
      result_parts[9].text->set_text(count);
    } else if (drop_int[i] == -1) {
      result_items[10]->set_active(true);
      result_parts[10].picture->set_picture(icons[static_cast<std::size_t>(index_of(name))]);
      result_parts[10].text->set_text(name_in_force(name));
    } else if (i <= 8) {
      result_items[i]->set_active(true);
      result_parts[i].picture->set_picture(icons[static_cast<std::size_t>(index_of(name))]);
      result_parts[i].text->set_text(count);
    }
  }
  // The next tap closes: the hint says so in place of "tap tap".
  tap_tap_text->set_text(close_hint->text());
  co_await clock().wait(0.05);
  tap_panel->set_interactable(true);
}

Sequence box_opening::result_first_part() {
  box_is_opening->set_active(false);
  background_obj->set_active(false);
  Skirmer_drop_app->set_active(false);
  Power_points_app->set_active(false);
  box->set_active(false);
  co_await clock().wait(0);
}

Sequence box_opening::result_second_part() {
  skirmer_upgrade_scene->set_active(true);
  co_await clock().wait(0);
}

Sequence box_opening::result_second_part2() {
  main_scene->set_active(true);
  skirmer_scene->set_active(true);
  box_scene->set_active(false);
  // The result list is a screen of its own here: it leaves with the box screen
  // instead of lying over the main menu until the next box.
  skirmer_upgrade_scene->set_active(false);
  co_await clock().wait(0);
}

void box_opening::close_box_screen() {
  ctx_.flights.from(*skirmer_upgrade_scene);  // the coins and gems fly from the result list
  result_second_part2();
  tap_tap_text->set_animation_enabled(false);
  tap_panel->set_interactable(false);
  background_obj->set_active(true);
  counter_of_taps = 0;
  if (isShopBox) {
    ShopScene->set_active(true);
  } else if (isPassBox) {
    PassScene->set_active(true);
  } else if (isRoadScene) {
    RoadScene->set_active(true);
  }
  connect->check();
  rate->rate_time();
  isShopBox = isPassBox = isRoadScene = false;
}

}  // namespace arena
