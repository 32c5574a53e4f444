// Upgrading the shown character: the price in coins and points, what carries
// over, and the top of the tables where no step is priced.
#include <gtest/gtest.h>

#include "collection_session.hpp"

namespace {

using namespace arena::testing;

// One row of the table: Kerra's state before a single press and what the store and the details
// screen hold after it. A refused press is written by repeating the starting level, points and
// coins in the after fields, so the same checks serve paid and refused rows.
struct UpgradeCase {
  const char* what;
  std::int32_t level, points, coins;
  // After one press of the upgrade button:
  std::int32_t level_after, points_after, coins_after;
  // The bar measures the points left against the need of level_after, not of the level before the
  // press: 45 points at level 1 pay 20, leave 25 and read "25/30".
  const char* bar_text;   // the details bar
  // Green as soon as the points reach the need, whatever the coins: a coin short at 20/20 is still
  // green, while 19/20 is purple.
  arena::Color fill;
  // The coin price of the step out of level_after. From level 10 on no step has a price, so the
  // text is "MAX" even with 200000 coins.
  const char* cost;       // the cost text
};

TEST(CollectionUpgrade, PricesAndWhatIsLeft) {
  const UpgradeCase cases[] = {
      {"exact points and coins", 1, 20, 20, 2, 0, 0, "0/30", purple, "35"},
      {"a point short", 1, 19, 20, 1, 19, 20, "19/20", purple, "20"},
      {"a coin short", 1, 20, 19, 1, 20, 19, "20/20", pure_green, "20"},
      {"points carry over", 1, 45, 100, 2, 25, 80, "25/30", purple, "35"},
      {"the carried points already cover the next level", 1, 60, 100, 2, 40, 80, "40/30", pure_green, "35"},
      {"level 9 to 10", 9, 1000, 100000, 10, 0, 0, "0/1410", purple, "MAX"},
      {"level 9 one coin short", 9, 1000, 99999, 9, 1000, 99999, "1000/1000", pure_green, "100000"},
      {"level 10 is not priced", 10, 5000, 200000, 10, 5000, 200000, "5000/1410", pure_green, "MAX"},
      {"level 11 is not priced", 11, 0, 200000, 11, 0, 200000, "0/100000", purple, "MAX"},
      {"a damaged level past the tables", 40, 5, 200000, 40, 5, 200000, "5/100000", purple, "MAX"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h;
    // The store is filled before boot, so the screens start from this row's state.
    h.store.set_int("coins", c.coins);
    own(h, "Kerra", c.level, c.points);
    h.boot();
    open_details(h, "Kerra");
    // A press counts as delivered even when the upgrade is refused, so this holds for every row;
    // whether anything was bought shows only in the values below.
    ASSERT_TRUE(h.press(upgrade_button));
    // The level is kept under the id with "lvl" added, the points under the bare id.
    EXPECT_EQ(h.store.get_int("Kerralvl"), c.level_after);
    EXPECT_EQ(h.store.get_int("Kerra"), c.points_after);
    EXPECT_EQ(h.store.get_int("coins"), c.coins_after);
    EXPECT_EQ(h.at(power_bar_text).text(), c.bar_text);
    EXPECT_TRUE(same(h.at(power_bar_fill).tint(), c.fill));
    EXPECT_EQ(h.at(cost_text).text(), c.cost);
    EXPECT_EQ(h.at(level_text).text(), std::to_string(c.level_after));
    EXPECT_EQ(h.at("upgrade_skirmers/coin_text").text(), std::to_string(c.coins_after));
    // A refusal or "MAX" never disables the button; the press simply changes nothing.
    EXPECT_TRUE(h.at(upgrade_button).interactable());
  }
}

// The list entry lies on another screen than the button, yet it must show the new level, need and
// points at once, without being reopened. The numbers are 45 - 20 = 25 points and 100 - 20 = 80
// coins.
TEST(CollectionUpgrade, TheListEntryFollowsTheUpgrade) {
  Harness h;
  h.store.set_int("coins", 100);
  own(h, "Kerra", 1, 45);
  h.boot();
  open_details(h, "Kerra");
  ASSERT_TRUE(h.press(upgrade_button));
  EXPECT_EQ(h.at(entry("Kerra", "power_text")).text(), "2");
  EXPECT_EQ(h.at(entry("Kerra", "Power_points_slider")).max(), 30);
  EXPECT_EQ(h.at(entry("Kerra", "Power_points_slider")).value(), 25);
  EXPECT_EQ(h.at(entry("Kerra", "Power_points_slider/slider_text")).text(), "25/30");
  EXPECT_TRUE(same(h.at(entry("Kerra", "Power_points_slider/Fill Area/Fill")).tint(), purple));
  // The details bar and button say the points are short for level 2 now.
  EXPECT_EQ(h.at("upgrade_skirmers/upgrade_btn/upgrade_img").picture(), "upgrade/blue");
  // Grey goes with missing points: the 80 coins left would cover the next price of 35, but 25
  // points do not reach 30.
  EXPECT_TRUE(same(h.at(cost_text).text_color(), cost_grey));
  EXPECT_EQ(h.at("skirmer_scene/coin_text").text(), "80");
}

TEST(CollectionUpgrade, RemainingPointsForTheNextLevelShowTheUpgradeWordAndAWarningCost) {
  // 40 points left over the 30 of level 2, and exactly 30.
  for (const std::int32_t points : {60, 50}) {
    // Paying 20 points leaves 40 in the first round and 30 in the second, so both a surplus and an
    // exact match must count as enough.
    SCOPED_TRACE(points);
    Harness h;
    h.store.set_int("coins", 50);  // 30 left after paying 20: not more than the next cost, 35
    own(h, "Kerra", 1, points);
    h.boot();
    open_details(h, "Kerra");
    ASSERT_TRUE(h.press(upgrade_button));
    EXPECT_EQ(h.at(entry("Kerra", "Power_points_slider/slider_text")).text(), "UPGRADE");
    // With 40 points left the list slider still stops at its maximum of 30, though the details bar
    // prints the uncapped "40/30".
    EXPECT_EQ(h.at(entry("Kerra", "Power_points_slider")).value(), 30);
    EXPECT_TRUE(same(h.at(entry("Kerra", "Power_points_slider/Fill Area/Fill")).tint(), pure_green));
    // The picture follows the points alone and turns green; the red cost is what tells that 30
    // coins do not cover 35.
    EXPECT_EQ(h.at("upgrade_skirmers/upgrade_btn/upgrade_img").picture(), "upgrade/green");
    EXPECT_TRUE(same(h.at(cost_text).text_color(), cost_red));
  }
}

TEST(CollectionUpgrade, PressingAgainClimbsOneLevelAPress) {
  Harness h;
  h.store.set_int("coins", 1000);
  own(h, "Kerra", 1, 100);  // 20 for level 1, 30 for level 2, 50 for level 3
  h.boot();
  open_details(h, "Kerra");
  // Three presses are paid for; the fourth finds no points left at level 4 and must take nothing.
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(h.press(upgrade_button));
  EXPECT_EQ(h.store.get_int("Kerralvl"), 4);
  EXPECT_EQ(h.store.get_int("Kerra"), 0);
  EXPECT_EQ(h.store.get_int("coins"), 1000 - 20 - 35 - 75);
}

TEST(CollectionUpgrade, ALevelTenCharacterOpensWithMaxAndItsOwnBar) {
  Harness h;
  h.store.set_int("coins", 200000);
  own(h, "Yarro", 10, 700);
  h.boot();
  open_details(h, "Yarro");
  EXPECT_EQ(h.at(cost_text).text(), "MAX");
  EXPECT_EQ(h.at(level_text).text(), "10");
  // Level 10 still has its own entry of 1410 points although it has no coin price, so the bar must
  // not fall back to level 9's 1000.
  EXPECT_EQ(h.at(power_bar).max(), 1410);
  EXPECT_EQ(h.at(power_bar).value(), 700);
  EXPECT_EQ(h.at(power_bar_text).text(), "700/1410");
  EXPECT_EQ(h.at("upgrade_skirmers/upgrade_btn/upgrade_img").picture(), "upgrade/blue");
}

// An upgrade bursts "LEVEL UP!" over the portrait and pops the level; the burst goes once
// it has played. A refused press bursts nothing.
TEST(CollectionUpgrade, AnUpgradeBurstsALevelUp) {
  constexpr std::string_view burst = "upgrade_skirmers/level_up";
  Harness h;
  h.store.set_int("coins", 100);
  own(h, "Kerra", 1, 45);
  h.boot();
  open_details(h, "Kerra");
  EXPECT_FALSE(h.shown(burst));
  ASSERT_TRUE(h.press(upgrade_button));
  EXPECT_TRUE(h.shown(burst));
  EXPECT_EQ(h.at(burst).playing(), "burst");
  EXPECT_EQ(h.at(level_text).playing(), "pop");
  h.run_for(0.7);
  ASSERT_TRUE(h.press(upgrade_button));  // 25 points left of 30: refused
  ASSERT_EQ(h.store.get_int("Kerralvl"), 2);
  h.run_for(0.7);
  // This is 1.4 s after the upgrade but only 0.7 s after the refused press, so a burst wrongly
  // started by the refusal would still be on show here.
  EXPECT_FALSE(h.shown(burst)) << "played out, and the refused press started none";

  // Enough for two more upgrades, 30 and 50 points with 35 and 75 coins. The open screen is not
  // told; the next press must read the store afresh.
  h.store.set_int("Kerra", 1000);
  h.store.set_int("coins", 1000);
  ASSERT_TRUE(h.press(upgrade_button));
  h.run_for(0.7);
  ASSERT_TRUE(h.press(upgrade_button));
  ASSERT_EQ(h.store.get_int("Kerralvl"), 4);
  // Now 1.4 s have passed since the first of these presses and 0.7 s since the second. If the end
  // of the first burst hid the picture regardless, it would be gone already.
  h.run_for(0.7);
  EXPECT_TRUE(h.shown(burst)) << "the first burst's end leaves the second playing";
  h.run_for(0.7);
  EXPECT_FALSE(h.shown(burst));
}

}  // namespace
