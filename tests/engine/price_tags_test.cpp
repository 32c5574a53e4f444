// Prices the player cannot pay: drawn in a warning colour, following coins and gems
// whichever way they change, while a press still does nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/profile.hpp"
#include "harness.hpp"
#include "platform/design_check.hpp"

namespace {

using arena::Color;
using arena::testing::Harness;
namespace keys = arena::keys;

constexpr Color gold{1, 0.82f, 0.25f, 1};          // the menu's and the shop box's price
constexpr Color offer_dark{0.09f, 0.11f, 0.2f, 1};  // a shop offer's price on its gold button
constexpr Color unlock_dark{0.04f, 0.12f, 0.05f, 1};

constexpr const char* shop_button = "main_scene/side_buttons/shop_button";
constexpr const char* pass_button = "main_scene/pass_panel/pass_button";
constexpr const char* mid_box = "main_scene/box_buttons/Mid box";
constexpr const char* mega_box = "main_scene/box_buttons/Mega box";

bool same(Color a, Color b) {
  const auto near = [](float x, float y) { return x > y - 0.002f && x < y + 0.002f; };
  return near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b) && near(a.a, b.a);
}

void open_shop(Harness& h) {
  h.scripted.push({0, 12});  // Kerra, 12 points for 24 coins
  ASSERT_TRUE(h.press(shop_button));
}

struct Case {
  const char* name;
  std::string_view counter;
  std::int32_t short_by_one, enough;
  const char* button;
  const char* price;
  Color normal;
  std::function<void(Harness&)> open;  // from the main menu to the button
  const char* screen;                  // what stays shown after a refused press
};

const Case cases[] = {
    {"Mid box", keys::coins, 199, 200, mid_box, "main_scene/box_buttons/Mid box/price", gold, [](Harness&) {},
     "main_scene"},
    {"Mega box", keys::gems, 48, 49, mega_box, "main_scene/box_buttons/Mega box/price", gold, [](Harness&) {},
     "main_scene"},
    {"Shop Mega Box", keys::gems, 48, 49, "ShopScene/Shop Mega Box", "ShopScene/Shop Mega Box/price", gold, open_shop,
     "ShopScene"},
    // Exactly the price cannot buy an offer: one coin more is needed.
    {"an offer of 12 points", keys::coins, 24, 25, "ShopScene/offers/item_0/buy", "ShopScene/offers/item_0/buy/price",
     offer_dark, open_shop, "ShopScene"},
    {"the pass unlock", keys::gems, 169, 170, "PassScene/locks/unlock", "PassScene/locks/unlock/label", unlock_dark,
     [](Harness& h) { ASSERT_TRUE(h.press(pass_button)); }, "PassScene"},
};

TEST(PriceTags, APriceShortOfItsCounterWarnsPressesToNothingAndClearsOnceTheCounterIsThere) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    h.store.set_int(c.counter, c.short_by_one);
    h.boot();
    c.open(h);
    h.frames(1);
    const Color warning = arena::PriceTags::warning_for(c.normal);
    EXPECT_TRUE(same(h.at(c.price).text_color(), warning));
    EXPECT_FALSE(same(warning, c.normal));

    // The button is not locked: the tap lands, and the purchase refuses as before.
    EXPECT_TRUE(arena::can_press(h.at(c.button)));
    EXPECT_TRUE(h.press(c.button));
    h.frames(3);
    EXPECT_EQ(h.store.get_int(c.counter), c.short_by_one);
    EXPECT_FALSE(h.shown("box_scene"));
    EXPECT_TRUE(h.shown(c.screen));
    EXPECT_TRUE(same(h.at(c.price).text_color(), warning)) << "still warned after the refused press";

    // Written to the profile by anything at all, the counter is read on the next frame.
    h.store.set_int(c.counter, c.enough);
    h.frames(1);
    EXPECT_TRUE(same(h.at(c.price).text_color(), c.normal));
    h.store.set_int(c.counter, c.short_by_one);
    h.frames(1);
    EXPECT_TRUE(same(h.at(c.price).text_color(), warning)) << "and falling back below, warned again";
  }
}

TEST(PriceTags, ThePricesReadTheProfileAtStartBeforeAnyFrame) {
  Harness h;
  h.store.set_int(keys::coins, 200);
  h.store.set_int(keys::gems, 48);
  h.boot();
  EXPECT_TRUE(same(h.at("main_scene/box_buttons/Mid box/price").text_color(), gold));
  EXPECT_TRUE(same(h.at("main_scene/box_buttons/Mega box/price").text_color(), arena::PriceTags::warning_for(gold)));
}

TEST(PriceTags, AMiddleBoxBoughtWithTheLastCoinsWarnsAndAVideosCoinsClearIt) {
  Harness h;
  h.store.set_int(keys::coins, 200);
  h.ad_service.rewarded = true;
  h.boot();
  const char* price = "main_scene/box_buttons/Mid box/price";
  EXPECT_TRUE(same(h.at(price).text_color(), gold));
  h.scripted.push({36, 0, 8, 0});  // 36 coins and 8 points from the box
  ASSERT_TRUE(h.press(mid_box));
  EXPECT_TRUE(same(h.at(price).text_color(), arena::PriceTags::warning_for(gold))) << "with the press, before any frame";
  for (int taps = 0; h.shown("box_scene") && taps < 30; ++taps) ASSERT_TRUE(h.tap("box_scene/tap_panel"));
  ASSERT_FALSE(h.shown("box_scene"));
  const std::int32_t left = h.store.get_int(keys::coins);
  ASSERT_EQ(left, 36);
  EXPECT_TRUE(same(h.at(price).text_color(), arena::PriceTags::warning_for(gold)));

  // 300 coins from the shop's video offer, granted by the advert's reward.
  open_shop(h);
  ASSERT_TRUE(h.press("ShopScene/coinsButton"));
  h.ad_service.fire_reward();
  h.frames(1);
  ASSERT_EQ(h.store.get_int(keys::coins), left + 300);
  ASSERT_TRUE(h.press("ShopScene/back"));
  EXPECT_TRUE(same(h.at(price).text_color(), gold));
}

TEST(PriceTags, TheVideosGemsClearTheMegaBoxesOnTheMenuAndInTheShop) {
  Harness h;
  h.store.set_int(keys::gems, 19);
  h.ad_service.rewarded = true;
  h.boot();
  open_shop(h);
  const Color warning = arena::PriceTags::warning_for(gold);
  EXPECT_TRUE(same(h.at("ShopScene/Shop Mega Box/price").text_color(), warning));
  ASSERT_TRUE(h.press("ShopScene/gemsButton"));
  h.ad_service.fire_reward();
  h.frames(1);
  ASSERT_EQ(h.store.get_int(keys::gems), 49);
  EXPECT_TRUE(same(h.at("ShopScene/Shop Mega Box/price").text_color(), gold));
  EXPECT_TRUE(same(h.at("main_scene/box_buttons/Mega box/price").text_color(), gold));
}

// Each new offer is priced anew: a slot's warning follows its own price, not the last one's.
TEST(PriceTags, ANewOfferIsWarnedByItsOwnPrice) {
  Harness h;
  h.store.set_int(keys::coins, 30);
  h.boot();
  const char* price = "ShopScene/offers/item_0/buy/price";
  open_shop(h);  // 24 coins
  h.frames(1);
  EXPECT_TRUE(same(h.at(price).text_color(), offer_dark));
  ASSERT_TRUE(h.press("ShopScene/back"));
  h.scripted.push({0, 15});  // 30 coins: exactly what is held
  ASSERT_TRUE(h.press(shop_button));
  h.frames(1);
  EXPECT_EQ(h.at(price).text(), "30");
  EXPECT_TRUE(same(h.at(price).text_color(), arena::PriceTags::warning_for(offer_dark)));
}

// The details screen's cost keeps its own colours and follows coins while it is open.
TEST(PriceTags, TheUpgradeCostFollowsCoinsWhileTheDetailsAreOpen) {
  constexpr Color cost_red{0.95f, 0.30f, 0.20f, 1}, cost_white{1, 1, 1, 1};
  constexpr const char* cost = "upgrade_skirmers/upgrade_btn/cost/upgrade_cost_text";
  Harness h;
  h.store.set_int("Kerralvl", 1);
  h.store.set_int("Kerra", 20);  // enough points; level 1 costs 20 coins
  h.store.set_int(keys::coins, 5);
  h.boot();
  ASSERT_TRUE(h.press("main_scene/skirmers_button"));
  ASSERT_TRUE(h.press("skirmer_scene/list/containter/owned/Kerra"));
  h.frames(2);
  ASSERT_TRUE(h.at("upgrade_skirmers").in_front());
  EXPECT_TRUE(same(h.at(cost).text_color(), cost_red));
  h.store.set_int(keys::coins, 500);
  h.frames(1);
  EXPECT_TRUE(same(h.at(cost).text_color(), cost_white));
  h.store.set_int(keys::coins, 20);
  h.frames(1);
  EXPECT_TRUE(same(h.at(cost).text_color(), cost_red)) << "equal coins: the game's own red";
}

// The warnings read on the fills they are drawn on.
TEST(PriceTags, TheWarningColoursReadOnTheirButtons) {
  struct Fill {
    Color normal, fill;
  };
  const Fill fills[] = {
      {gold, {0.22f, 0.26f, 0.42f, 1}},        // the menu's box buttons
      {gold, {0.16f, 0.19f, 0.32f, 1}},        // the shop's mega box
      {offer_dark, {1, 0.82f, 0.25f, 1}},      // an offer's buy button
      {unlock_dark, {0.3f, 0.8f, 0.35f, 1}},   // the pass unlock
  };
  for (const Fill& f : fills)
    EXPECT_GE(arena::contrast_ratio(arena::PriceTags::warning_for(f.normal), f.fill), 4.5f);
}

}  // namespace
