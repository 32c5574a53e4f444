/*
 * Runs the shop screen: a random offer of power points for coins, rewarded videos and a daily box.
 * GoShopScene draws an offer into drop_name and drop_int, and ChangeImageDescription writes it
 * into the slots; index i means the same offer in both vectors and in the element arrays.
 * BuyPowerPoints and the price tags share can_buy, so a tag and its button agree on what is
 * affordable. start reads the date that OpenUltimateBox later stores, and the ads and Box_Opening
 * pointers must be set before the screen is used.
 */
#include "features/Shop.hpp"

#include <charconv>

#include "boxes/box_opening.hpp"
#include "core/profile.hpp"
#include "services/ads.hpp"

namespace arena {

namespace {

// Month and day take two digits each, so different dates give different numbers: day 7 of month 3
// in year 2000 gives 20000307.
std::int32_t as_date_number(const LocalDateTime& d) { return d.year * 10000 + d.month * 100 + d.day; }

// A slot number handed by a button: a number, or the text a templated slot carries.
int slot_of(const OperationArg& arg) {
  if (std::holds_alternative<double>(arg)) return static_cast<int>(std::get<double>(arg));
  if (const auto* text = std::get_if<std::string>(&arg)) {
    int n = -1;
    // The whole text has to be a number: "3" gives 3, while "3x", " 3" and an empty text fall
    // through to -1, which BuyPowerPoints ignores.
    const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), n);
    if (ec == std::errc() && end == text->data() + text->size()) return n;
  }
  return -1;
}

}  // namespace

// Fills the picture paths in roster order, so the index from find_index picks the matching picture
// in ChangeImageDescription.
Shop::Shop(Context& ctx) : Controller(ctx) {
  for (int i = 0; i < roster_size; ++i) SkirmerIco[static_cast<std::size_t>(i)] = "icon/" + std::string(id_at(i));
}

void Shop::bind() {
  MainScene = &element("main_scene");
  ShopScene = &element("ShopScene");
  Element& s = *ShopScene;
  BoxShadow = &s.at("BoxShadow");
  coinsButton = &s.at("coinsButton");
  gemsButton = &s.at("gemsButton");
  coinsShadow = &s.at("coinsShadow");
  gemsShadow = &s.at("gemsShadow");
  coins = &s.at("coins_panel/ShopCoinsText");
  gems = &s.at("gems_panel/ShopGemsText");
  ctx_.counters.add(*coins, Counters::key(keys::coins), true, "coins");
  ctx_.counters.add(*gems, Counters::key(keys::gems), true, "gems");
  for (std::size_t i = 0; i < slots; ++i) {
    Element& item = s.at("offers/item_" + std::to_string(i));
    ShopItems[i] = &item;
    CountText[i] = &item.at("count");
    priceText[i] = &item.at("buy/price");
    SkirmerImage[i] = &item.at("frame/icon");
    Shadow[i] = &item.at("sold");
    // A slot past the offer is hidden or keeps an old, unsellable offer: not warned about.
    ctx_.prices.add(*priceText[i], [this, i](std::int32_t held, std::int32_t) {
      // Reads the offer at the time of the check, so a newly drawn one counts without registering
      // the price again.
      return i >= drop_int.size() || can_buy(i, held);
    });
  }
}

void Shop::register_operations(Registry& registry) {
  using Plain = void (Shop::*)();
  const std::pair<const char*, Plain> plain[] = {
      {"GoShopScene", &Shop::GoShopScene},         {"BackMainMenu", &Shop::BackMainMenu},
      {"CoinsReward", &Shop::CoinsReward},         {"GemsReward", &Shop::GemsReward},
      {"OpenUltimateBox", &Shop::OpenUltimateBox}, {"downloadVantrel", &Shop::downloadVantrel},
  };
  // The init-capture copies the method pointer: a structured binding cannot be captured by plain
  // name before C++20, and the array is gone once this function returns.
  for (const auto& [name, op] : plain)
    registry.add(std::string("Shop.") + name, [this, op = op](const OperationArg&) { (this->*op)(); });
  registry.add("Shop.BuyPowerPoints", [this](const OperationArg& a) { BuyPowerPoints(slot_of(a)); });
}

void Shop::start() {
  const LocalDateTime now = ctx_.platform.date.now();
  // OpenUltimateBox writes these two values to the store, so start has to run before it.
  day = now.day;
  today_ = as_date_number(now);
  // A profile from before the full date was kept knows only the day of the month.
  const bool taken = store().has(daily_box_date_key)
                         ? store().get_int(daily_box_date_key) == today_
                         : store().has(keys::day) && store().get_int(keys::day) == day;
  if (taken) BoxShadow->set_active(true);
}

void Shop::GoShopScene() {
  MainScene->set_active(false);
  ShopScene->set_active(true);
  coins->set_text(std::to_string(store().get_int(keys::coins)));
  gems->set_text(std::to_string(store().get_int(keys::gems)));
  show_video_offers(ads->isRewardedAdsReadyShop());
  // Each visit draws a new offer, and the draw must come first because the next call reads it.
  GenerateShopOffer();
  ChangeImageDescription();
}

void Shop::show_video_offers(bool available) {
  coinsShadow->set_active(!available);
  gemsShadow->set_active(!available);
  coinsButton->set_interactable(available);
  gemsButton->set_interactable(available);
}

void Shop::GenerateShopOffer() {
  // A copy, because drawn names are erased from it so that no character is offered twice. With
  // three owned, the draws range over 0 to 2, 0 to 1 and 0 to 0. With none owned n is 0, nothing
  // is drawn and the offer is empty.
  std::vector<std::string> left = Box_Opening->open_skirmers;
  const std::size_t n = std::min<std::size_t>(left.size(), slots);
  drop_name.assign(n, {});
  drop_int.assign(n, 0);
  auto random = ctx_.platform.random.make();
  for (std::size_t i = 0; i < n; ++i) {
    position = random->range(0, static_cast<std::int32_t>(left.size()) - 1);
    drop_name[i] = left[static_cast<std::size_t>(position)];
    left.erase(left.begin() + position);
    drop_int[i] = random->range(5, 40);
  }
}

void Shop::ChangeImageDescription() {
  for (std::size_t i = 0; i < drop_name.size(); ++i) {
    ShopItems[i]->set_active(true);
    // The cover belongs to the offer that was bought, not to the slot: a new offer is for sale.
    Shadow[i]->set_active(false);
    CountText[i]->set_text("+" + std::to_string(drop_int[i]));
    // The factor of 2 also stands in BuyPowerPoints and can_buy; change all three together, or the
    // tag, the charge and the check disagree.
    priceText[i]->set_text(std::to_string(2 * drop_int[i]));
    const auto index = find_index(drop_name[i]);
    // A name outside the roster leaves the slot's previous picture in place.
    if (index) SkirmerImage[i]->set_picture(SkirmerIco[static_cast<std::size_t>(*index)]);
  }
}

void Shop::BuyPowerPoints(int numOfButton) {
  // Drops the -1 of an unreadable argument and any slot past the current offer, which may hold
  // fewer than five entries.
  if (numOfButton < 0 || static_cast<std::size_t>(numOfButton) >= drop_name.size()) return;
  const auto i = static_cast<std::size_t>(numOfButton);
  const std::int32_t price = 2 * drop_int[i];
  // Checked before the first write, so a refused purchase leaves both points and coins as they
  // were.
  if (!can_buy(i, store().get_int(keys::coins))) return refuse("no_coins");
  const std::string& id = drop_name[i];
  const std::int32_t points = add_to(store(), keys::points(id), drop_int[i]);
  const std::int32_t left = add_to(store(), keys::coins, -price);
  coins->set_text(std::to_string(left));
  // The main menu and the character list would otherwise show the totals from before the purchase.
  Box_Opening->main_menu_coins_text->set_text(std::to_string(left));
  // The character list is refreshed only for a level above 0; the points are already stored either
  // way.
  if (const std::int32_t level = store().get_int(keys::level(id)); level > 0)
    Box_Opening->update_power_points_data(id, points, level);
  Shadow[i]->set_active(true);
}

bool Shop::can_buy(std::size_t slot, std::int32_t held) const {
  // The slot test comes first and keeps the index in range. The comparison is strict: 10 points
  // cost 20, so 20 coins are not enough and 21 are.
  return slot < drop_int.size() && held > 2 * drop_int[slot];
}

void Shop::CoinsReward() {
  // Set before the video starts, since ShowRewardedVideo takes no argument that would say which
  // reward is meant.
  ads->rewardType = "coins";
  ads->ShowRewardedVideo();
}

void Shop::GemsReward() {
  ads->rewardType = "gems";
  ads->ShowRewardedVideo();
}

void Shop::OpenUltimateBox() {
  Box_Opening->UltimateBoxOpening();
  // Both keys are written: start goes by the full date when it is there and falls back to the day
  // of the month only without it.
  store().set_int(keys::day, day);
  store().set_int(daily_box_date_key, today_);
  BoxShadow->set_active(true);
}

void Shop::BackMainMenu() {
  MainScene->set_active(true);
  ShopScene->set_active(false);
}

void Shop::downloadVantrel() { ctx_.platform.links.open(ctx_.settings.other_game_page); }

}  // namespace arena
