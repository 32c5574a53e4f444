// A player's visits to the daily shop: the offer of power points and its prices,
// the covers that show what was bought or taken, the daily ultimate box across
// restarts and months, the video offers and the other game's page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/profile.hpp"
#include "harness.hpp"
#include "platform/layout.hpp"

namespace {

using arena::testing::Harness;
namespace keys = arena::keys;

constexpr const char* shop_button = "main_scene/side_buttons/shop_button";
constexpr const char* daily_box = "ShopScene/UltimateBox";
constexpr const char* box_cover = "ShopScene/BoxShadow";
constexpr const char* shop_coins = "ShopScene/coins_panel/ShopCoinsText";
constexpr const char* tap_panel = "box_scene/tap_panel";

std::string slot(int i, const std::string& child = "") {
  return "ShopScene/offers/item_" + std::to_string(i) + (child.empty() ? "" : "/" + child);
}

void own(Harness& h, std::initializer_list<const char*> ids) {
  for (const char* id : ids) h.store.set_int(keys::level(id), 1);
}

// Whether a player's tap on the middle of `path` would reach a button that can be pressed.
bool tap_lands(Harness& h, const std::string& path) {
  const arena::Layout layout(h.game().tree());
  const auto r = layout.rect(h.at(path));
  return layout.hit({r.x + r.w / 2, r.y + r.h / 2}).button == &h.at(path);
}

void close_box(Harness& h) {
  for (int taps = 0; h.shown("box_scene") && taps < 20; ++taps) ASSERT_TRUE(h.tap(tap_panel));
  ASSERT_FALSE(h.shown("box_scene"));
}

TEST(ShopSession, ThreeOwnedCharactersFillTheFirstThreeSlotsInDrawnOrder) {
  Harness h;
  own(h, {"Orvin", "Zuli"});  // with Kerra: Orvin, Zuli, Kerra
  auto& g = h.boot();
  h.at(slot(3, "count")).set_text("+17");  // what an earlier offer might have left
  // Index then points per slot: Kerra 12, Orvin 40, Zuli 5.
  h.scripted.push({2, 12, 0, 40, 0, 5});
  ASSERT_TRUE(h.press(shop_button));

  EXPECT_FALSE(h.shown("main_scene"));
  EXPECT_TRUE(h.shown("ShopScene"));
  EXPECT_EQ(g.Shop.drop_name, (std::vector<std::string>{"Kerra", "Orvin", "Zuli"}));
  EXPECT_EQ(g.Shop.drop_int, (std::vector<std::int32_t>{12, 40, 5}));
  EXPECT_EQ(g.Shop.position, 0);
  const char* pictures[] = {"icon/Kerra", "icon/Orvin", "icon/Zuli"};
  const char* counts[] = {"+12", "+40", "+5"};
  const char* prices[] = {"24", "80", "10"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(h.shown(slot(i)));
    EXPECT_EQ(h.at(slot(i, "frame/icon")).picture(), pictures[i]);
    EXPECT_EQ(h.at(slot(i, "count")).text(), counts[i]);
    EXPECT_EQ(h.at(slot(i, "buy/price")).text(), prices[i]);
    EXPECT_FALSE(h.shown(slot(i, "sold")));
  }
  for (int i = 3; i < 5; ++i) EXPECT_FALSE(h.shown(slot(i))) << i;
  EXPECT_EQ(h.at(slot(3, "count")).text(), "+17");
  // Each index from what is left, each count from 5 to 40.
  const auto& d = h.scripted.draws();
  ASSERT_EQ(d.size(), 6u);
  const std::int32_t ranges[][2] = {{0, 2}, {5, 40}, {0, 1}, {5, 40}, {0, 0}, {5, 40}};
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(d[i].lo, ranges[i][0]) << i;
    EXPECT_EQ(d[i].hi, ranges[i][1]) << i;
  }
}

TEST(ShopSession, MoreThanFiveOwnedOfferFiveDistinctCharacters) {
  Harness h(7);
  own(h, {"Orvin", "Kalla", "Wrenna", "Tamsk", "Zuli", "Ferrow", "Ishka"});
  auto& g = h.boot();
  for (int visit = 0; visit < 50; ++visit) {
    ASSERT_TRUE(h.press(shop_button));
    const auto& names = g.Shop.drop_name;
    ASSERT_EQ(names.size(), 5u);
    for (std::size_t i = 0; i < names.size(); ++i) {
      for (std::size_t j = i + 1; j < names.size(); ++j) EXPECT_NE(names[i], names[j]);
      EXPECT_GE(g.Shop.drop_int[i], 5);
      EXPECT_LE(g.Shop.drop_int[i], 40);
    }
    ASSERT_TRUE(h.press("ShopScene/back"));
  }
}

TEST(ShopSession, APriceEqualToTheCoinsBuysNothingAndOneCoinMoreBuys) {
  Harness h;
  h.store.set_int(keys::coins, 16);
  h.store.set_int(keys::points("Kerra"), 3);
  h.boot();
  h.scripted.push({0, 8});  // Kerra, 8 points for 16 coins
  ASSERT_TRUE(h.press(shop_button));
  EXPECT_EQ(h.at(shop_coins).text(), "16");

  ASSERT_TRUE(h.press(slot(0, "buy")));
  EXPECT_EQ(h.store.get_int(keys::coins), 16);
  EXPECT_EQ(h.store.get_int(keys::points("Kerra")), 3);
  EXPECT_FALSE(h.shown(slot(0, "sold")));

  h.store.set_int(keys::coins, 17);
  ASSERT_TRUE(h.press(slot(0, "buy")));
  EXPECT_EQ(h.store.get_int(keys::coins), 1);
  EXPECT_EQ(h.store.get_int(keys::points("Kerra")), 11);
  EXPECT_EQ(h.at(shop_coins).text(), "1");
  EXPECT_TRUE(h.shown(slot(0, "sold")));
  EXPECT_FALSE(tap_lands(h, slot(0, "buy")));  // the cover takes the tap
  // The main menu and the character list show the purchase too.
  EXPECT_EQ(h.at("main_scene/coins_panel/main_menu_coins_text").text(), "1");
  const std::string bar = "skirmer_scene/list/containter/owned/Kerra/Power_points_slider";
  EXPECT_EQ(h.at(bar + "/slider_text").text(), "11/20");
  EXPECT_EQ(h.at(bar).value(), 11);
}

// The cover goes with the offer bought: the next visit's new offer in that slot is for sale,
// so a player with one character can buy again without a restart.
TEST(ShopSession, ANewOfferInABoughtSlotCanBeBought) {
  Harness h;
  own(h, {"Orvin"});
  h.store.set_int(keys::coins, 500);
  auto& g = h.boot();
  h.scripted.push({1, 10, 0, 30});  // Kerra 10, Orvin 30
  ASSERT_TRUE(h.press(shop_button));
  ASSERT_TRUE(h.press(slot(0, "buy")));
  EXPECT_EQ(h.store.get_int(keys::points("Kerra")), 10);
  EXPECT_TRUE(h.shown(slot(0, "sold")));
  EXPECT_FALSE(tap_lands(h, slot(0, "buy")));  // within the visit the bought offer stays sold
  ASSERT_TRUE(h.press("ShopScene/back"));
  EXPECT_TRUE(h.shown("main_scene"));
  EXPECT_FALSE(h.shown("ShopScene"));

  h.scripted.push({0, 7, 0, 33});  // Orvin 7, Kerra 33: a fresh draw
  ASSERT_TRUE(h.press(shop_button));
  EXPECT_EQ(g.Shop.drop_name, (std::vector<std::string>{"Orvin", "Kerra"}));
  EXPECT_EQ(h.at(slot(0, "count")).text(), "+7");
  EXPECT_FALSE(h.shown(slot(0, "sold")));
  EXPECT_FALSE(h.shown(slot(1, "sold")));
  EXPECT_EQ(h.store.get_int(keys::coins), 480);
  ASSERT_TRUE(h.press(slot(0, "buy")));
  EXPECT_EQ(h.store.get_int(keys::points("Orvin")), 7);
  EXPECT_EQ(h.store.get_int(keys::coins), 466);
  EXPECT_TRUE(h.shown(slot(0, "sold")));
}

TEST(ShopSession, ASlotBeyondTheOfferSellsNothing) {
  Harness h;
  h.store.set_int(keys::coins, 500);
  auto& g = h.boot();
  g.Shop.BuyPowerPoints(0);  // before any offer
  h.scripted.push({0, 10});
  ASSERT_TRUE(h.press(shop_button));
  for (int n : {1, 4, 5, -1}) g.Shop.BuyPowerPoints(n);
  EXPECT_TRUE(g.registry().call("Shop.BuyPowerPoints", std::string("x")));
  EXPECT_EQ(h.store.get_int(keys::coins), 500);
  EXPECT_EQ(h.store.get_int(keys::points("Kerra")), 0);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(h.shown(slot(i, "sold"))) << i;
}

TEST(ShopSession, WithNoVideoBothVideoOffersAreCoveredAndLocked) {
  Harness h;
  h.ad_service.rewarded = false;
  auto& g = h.boot();
  h.scripted.push({0, 10});
  ASSERT_TRUE(h.press(shop_button));
  for (const char* cover : {"ShopScene/coinsShadow", "ShopScene/gemsShadow"}) EXPECT_TRUE(h.shown(cover)) << cover;
  for (const char* offer : {"ShopScene/coinsButton", "ShopScene/gemsButton"}) {
    EXPECT_FALSE(h.at(offer).interactable()) << offer;
    EXPECT_FALSE(h.press(offer)) << offer;
  }
  // Asked for anyway, a request that finds no video leaves nothing pending for a later one.
  g.Shop.CoinsReward();
  EXPECT_EQ(g.ads.rewardType, "");
  EXPECT_FALSE(g.ads.pending().has_value());
  // With a video, each names its reward for the ads controller's reward event.
  h.ad_service.rewarded = true;
  g.Shop.CoinsReward();
  EXPECT_EQ(g.ads.rewardType, "coins");
  g.Shop.GemsReward();
  EXPECT_EQ(g.ads.rewardType, "gems");
  EXPECT_EQ(h.ad_service.rewarded_shown, 2);
}

TEST(ShopSession, TheOtherGamesButtonOpensItsStorePage) {
  Harness h;
  auto& g = h.boot();
  h.scripted.push({0, 10});
  ASSERT_TRUE(h.press(shop_button));
  ASSERT_TRUE(h.press("ShopScene/Vantrel"));
  ASSERT_EQ(h.links.opened.size(), 1u);
  EXPECT_EQ(h.links.opened[0], g.settings().other_game_page);
  EXPECT_FALSE(g.settings().other_game_page.empty());
}

TEST(ShopSession, TheDailyBoxOpensFromTheShopAndReturnsToIt) {
  Harness h;
  h.store.set_int("agree", 2);  // consent given: no consent screen over the taps
  h.date.value = {2026, 12, 5, 10, 0, 0};
  h.boot();
  h.scripted.push({0, 10});
  ASSERT_TRUE(h.press(shop_button));
  EXPECT_FALSE(h.shown(box_cover));
  EXPECT_TRUE(tap_lands(h, daily_box));
  h.scripted.fall_back_to_low(true);
  ASSERT_TRUE(h.press(daily_box));
  EXPECT_TRUE(h.shown("box_scene"));
  EXPECT_FALSE(h.shown("ShopScene"));
  EXPECT_EQ(h.at("box_scene/box_appearance/open_box_image").picture(), "box/4");
  EXPECT_EQ(h.store.get_int(keys::day), 5);
  EXPECT_EQ(h.store.get_int("ultimateBoxDate"), 20261205);
  EXPECT_FALSE(h.store.has(keys::box));
  close_box(h);
  EXPECT_TRUE(h.shown("ShopScene"));
  EXPECT_TRUE(h.shown(box_cover));
  EXPECT_FALSE(tap_lands(h, daily_box));
}

TEST(ShopSession, TheDailyBoxIsCoveredOnlyOnTheDateItWasTaken) {
  Harness h;
  h.date.value = {2026, 12, 5, 9, 0, 0};
  h.boot();
  h.scripted.fall_back_to_low(true);
  ASSERT_TRUE(h.press(shop_button));
  ASSERT_TRUE(h.press(daily_box));
  close_box(h);

  struct Start {
    arena::LocalDateTime at;
    bool covered;
  };
  const Start starts[] = {
      {{2026, 12, 5, 9, 30, 0}, true},   {{2026, 12, 5, 23, 59, 0}, true}, {{2026, 12, 6, 0, 0, 0}, false},
      {{2027, 1, 5, 12, 0, 0}, false},   {{2027, 12, 5, 12, 0, 0}, false}, {{2026, 12, 5, 0, 0, 0}, true},
  };
  for (const auto& s : starts) {
    SCOPED_TRACE(std::to_string(s.at.year) + "-" + std::to_string(s.at.month) + "-" + std::to_string(s.at.day));
    h.date.value = s.at;
    h.boot();
    EXPECT_EQ(h.at(box_cover).active(), s.covered);
  }
  // Taken again on the 5th of January: only that date is covered from then on.
  h.date.value = {2027, 1, 5, 12, 0, 0};
  h.boot();
  ASSERT_TRUE(h.press(shop_button));
  ASSERT_TRUE(h.press(daily_box));
  close_box(h);
  EXPECT_EQ(h.store.get_int("ultimateBoxDate"), 20270105);
  h.date.value = {2026, 12, 5, 12, 0, 0};
  h.boot();
  EXPECT_FALSE(h.at(box_cover).active());
}

TEST(ShopSession, AProfileThatKnowsOnlyTheDayOfTheMonthIsCoveredOnThatDay) {
  struct Case {
    int day;
    bool covered;
  };
  const Case cases[] = {{5, true}, {6, false}, {4, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.day);
    Harness h;
    h.store.set_int(keys::day, 5);
    h.date.value = {2026, 12, c.day, 12, 0, 0};
    h.boot();
    EXPECT_EQ(h.at(box_cover).active(), c.covered);
  }
  // No daily box ever taken: free.
  Harness fresh;
  fresh.date.value = {2026, 12, 5, 12, 0, 0};
  fresh.boot();
  EXPECT_FALSE(fresh.at(box_cover).active());
}

TEST(ShopSession, TheShopsOwnBoxButtonsReturnToTheShop) {
  Harness h;
  h.store.set_int(keys::gems, 49);
  h.boot();
  h.scripted.fall_back_to_low(true);
  for (const char* button : {"ShopScene/Shop Free Box", "ShopScene/Shop Mega Box"}) {
    SCOPED_TRACE(button);
    ASSERT_TRUE(h.press(shop_button));
    ASSERT_TRUE(h.press(button));
    if (std::string_view(button) == "ShopScene/Shop Mega Box") {
      ASSERT_TRUE(h.press("confirm/card/yes"));
    }
    EXPECT_TRUE(h.shown("box_scene"));
    close_box(h);
    EXPECT_TRUE(h.shown("ShopScene"));
    ASSERT_TRUE(h.press("ShopScene/back"));
  }
  EXPECT_EQ(h.store.get_int(keys::gems), 0);
  EXPECT_EQ(h.at("ShopScene/gems_panel/ShopGemsText").text(), "0");
}

}  // namespace
