// The leaderboard: the day's table of rivals, the player's place, the row the
// player takes over, and the way back and to the consent screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/profile.hpp"
#include "harness.hpp"

namespace {

using arena::Leaderboard;
using arena::testing::Harness;
namespace keys = arena::keys;

// Follows the leaderboard from its five fixed tables to the rows on screen. Booting picks the
// table by the day of the month and fills the rows; opening the screen then reads the player's
// cups from the store, works out the place and puts the player into a row if the cups reach the
// list. The date must therefore be set before the boot, while the cups may change up to the press
// that opens the screen. Places count from 1 and table entries from 0, so place 20 is entry 19.
constexpr const char* leaderboard_button = "main_scene/side_buttons/leaderboard_button";

std::string row(int place, const std::string& child) {
  return "leaderboards_scene/list/row_" + std::to_string(place) + "/" + child;
}

// Sets the date first because the boot chooses the table. December has 31 days, so every day of
// the month is a valid argument. Returns the same harness, so that calls can be chained onto it.
Harness& boot_on_day(Harness& h, int day) {
  h.date.value = {2026, 12, day, 12, 0, 0};
  h.boot();
  return h;
}

TEST(Leaderboard, EachDayOfTheMonthTakesItsTable) {
  // First handle and 20th total of each table, by the days the tables are listed for.
  struct Table {
    std::vector<int> days;
    const char* first;
    std::int32_t last;
  };
  // Each day belongs to one list even where divisors overlap: 15 and 30 go with the fives rather
  // than the threes, and 12 and 24 with the fours.
  const Table tables[] = {
      {{5, 10, 15, 20, 25, 30}, "PRQTDovan", 34120},
      {{4, 8, 12, 16, 24, 28}, "Brisko", 33120},
      {{3, 6, 9, 18, 21, 27}, "qwzk", 36546},
      {{1, 7, 11, 13, 17, 19, 23, 29, 31}, "Brisko", 34587},
      {{2, 14, 22, 26}, "#Ulmo", 34548},
  };
  int days_seen = 0;
  for (const auto& t : tables) {
    for (int day : t.days) {
      SCOPED_TRACE(day);
      ++days_seen;
      const auto& table = Leaderboard::table_for_day(day);
      ASSERT_EQ(table.size(), 20u);
      EXPECT_EQ(table.front().first, t.first);
      EXPECT_EQ(table.back().second, t.last);
    }
  }
  // The lists hold 6, 6, 6, 9 and 4 days, which make 31; a day dropped from a list would show
  // here.
  EXPECT_EQ(days_seen, 31);
  // The odd days' table also starts with Brisko: tell it from the second by its second row.
  EXPECT_EQ(Leaderboard::table_for_day(7)[1].first, "Skiffy");
  EXPECT_EQ(Leaderboard::table_for_day(8)[1].first, "Tollo");
}

TEST(Leaderboard, EveryTableHoldsTwentyDistinctHandles) {
  // Days 1 to 5 fall into five different lists, so five calls reach every table.
  for (int day = 1; day <= 5; ++day) {
    const auto& table = Leaderboard::table_for_day(day);
    for (std::size_t i = 0; i < table.size(); ++i)
      for (std::size_t j = i + 1; j < table.size(); ++j) EXPECT_NE(table[i].first, table[j].first) << day;
  }
}

TEST(Leaderboard, StartWritesTheDaysTableIntoTheRows) {
  struct Case {
    int day;
    std::int32_t min_value;
    const char *row_1, *cups_1, *row_18, *cups_18;
  };
  // min_value is the total of the 20th row, whatever the other rows hold. On day 3 it is 36546
  // although row 18 has only 36412, so taking the smallest total instead would fail that case.
  const Case cases[] = {
      {20, 34120, "PRQTDovan", "38254", "WUB", "34520"},
      {12, 33120, "Brisko", "38214", "WUB", "33523"},
      {3, 36546, "qwzk", "39101", "Morlevo", "36412"},  // the 20th is not the lowest here
      {1, 34587, "Brisko", "38487", "Ordano", "35194"},
      {2, 34548, "#Ulmo", "38974", "VYX", "35145"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.day);
    Harness h;
    auto& g = boot_on_day(h, c.day).game();
    EXPECT_EQ(g.Leaderboard.min_value, c.min_value);
    EXPECT_EQ(g.Leaderboard.name_cups, Leaderboard::table_for_day(c.day));
    EXPECT_EQ(h.at(row(1, "name")).text(), c.row_1);
    EXPECT_EQ(h.at(row(1, "rate_scene_cup_counter")).text(), c.cups_1);
    EXPECT_EQ(h.at(row(18, "name")).text(), c.row_18);
    EXPECT_EQ(h.at(row(18, "rate_scene_cup_counter")).text(), c.cups_18);
    EXPECT_EQ(h.at(row(20, "rate_scene_cup_counter")).text(), std::to_string(c.min_value));
    for (int place = 1; place <= 20; ++place) EXPECT_EQ(h.at(row(place, "place")).text(), std::to_string(place));
  }
}

TEST(Leaderboard, ThePlayersPlaceAndTheRowTheyTakeOver) {
  struct Case {
    int day;
    std::int32_t cups;
    const char* place;
    int taken_row;  // 0: the list is unchanged
  };
  // To enter the list the cups must exceed the 20th total: on day 20, 34121 takes row 20 and 34120
  // stays outside. A tie does not displace a rival either, so 38254 comes second behind the same
  // total. Outside the list the place is 9784 minus a quarter of the cups in whole numbers: 4000
  // gives 8784, 36546 gives 9784 - 9136 = 648, and -8 gives 9786. On day 3, 36500 beats row 18 but
  // not the 20th total, so it stays outside.
  const Case cases[] = {
      {20, 0, "9784", 0},     {20, 4000, "8784", 0},  {20, 34121, "20", 20}, {20, 34120, "1254", 0},
      {3, 36500, "659", 0},   {3, 36600, "17", 17},   {12, 37500, "7", 7},   {20, 38255, "1", 1},
      {20, 99999, "1", 1},    {2, 34549, "20", 20},   {3, 36546, "648", 0},  {20, 38254, "2", 2},
      {20, -8, "9786", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.day) + " / " + std::to_string(c.cups));
    Harness h;
    h.store.set_int(keys::cups, c.cups);
    h.store.set_text(keys::nickname, "Zed");
    auto& g = boot_on_day(h, c.day).game();
    ASSERT_TRUE(h.press(leaderboard_button));
    EXPECT_FALSE(h.shown("main_scene"));
    EXPECT_TRUE(h.shown("leaderboards_scene"));
    EXPECT_EQ(h.at("leaderboards_scene/player/name").text(), "Zed");
    EXPECT_EQ(h.at("leaderboards_scene/player/rate_scene_cup_counter").text(), std::to_string(c.cups));
    EXPECT_EQ(h.at("leaderboards_scene/player/number").text(), c.place);
    const auto& table = Leaderboard::table_for_day(c.day);
    for (int place = 1; place <= 20; ++place) {
      const auto& rival = table[static_cast<std::size_t>(place - 1)];
      // Places start at 1, so a taken_row of 0 matches no row and every row is expected to show
      // its rival.
      const bool taken = place == c.taken_row;
      EXPECT_EQ(h.at(row(place, "name")).text(), taken ? "Zed" : rival.first) << place;
      EXPECT_EQ(h.at(row(place, "rate_scene_cup_counter")).text(),
                std::to_string(taken ? c.cups : rival.second))
          << place;
    }
    // The table itself keeps its rivals.
    EXPECT_EQ(g.Leaderboard.name_cups, table);
  }
}

// Each visit shows the day's table with the player in one row at most: the row taken on an
// earlier visit goes back to its rival.
TEST(Leaderboard, ThePlayerStandsOnceAndTheRivalOfAnEarlierVisitComesBack) {
  // One game serves all the visits, without a boot in between, so a row overwritten on one visit
  // is still in the tree on the next and has to be put back.
  Harness h;
  h.store.set_int(keys::cups, 34200);
  h.store.set_text(keys::nickname, "Zed");
  boot_on_day(h, 20);
  const auto& table = Leaderboard::table_for_day(20);
  struct Visit {
    std::int32_t cups;
    int taken_row;  // 0: outside the list
    const char* place;
  };
  // The player moves from row 20 up to row 6, stays there on a repeated visit, then drops out:
  // 30000 cups give 9784 - 7500 = 2284 and no row is taken.
  for (const Visit& v : {Visit{34200, 20, "20"}, Visit{37000, 6, "6"}, Visit{37000, 6, "6"}, Visit{30000, 0, "2284"}}) {
    SCOPED_TRACE(v.cups);
    // Written while the main menu is in front; the next opening has to read the new value from the
    // store.
    h.store.set_int(keys::cups, v.cups);
    ASSERT_TRUE(h.press(leaderboard_button));
    EXPECT_EQ(h.at("leaderboards_scene/player/number").text(), v.place);
    for (int place = 1; place <= 20; ++place) {
      const auto& rival = table[static_cast<std::size_t>(place - 1)];
      const bool taken = place == v.taken_row;
      EXPECT_EQ(h.at(row(place, "name")).text(), taken ? "Zed" : rival.first) << place;
      EXPECT_EQ(h.at(row(place, "rate_scene_cup_counter")).text(), std::to_string(taken ? v.cups : rival.second))
          << place;
    }
    // The leaderboard button belongs to the main menu, which is hidden while this screen is open,
    // so the next visit needs the way back first.
    ASSERT_TRUE(h.press("leaderboards_scene/back"));
    EXPECT_TRUE(h.shown("main_scene"));
    EXPECT_FALSE(h.shown("leaderboards_scene"));
  }
}

TEST(Leaderboard, ATableChosenAtStartStaysPastMidnight) {
  Harness h;
  auto& g = boot_on_day(h, 20).game();
  // The date moves on to the 21st after the boot. That day's table asks for more than 36546 cups,
  // so 34121 would be placed 1254th there; place 20 is possible only with the table of the 20th.
  h.date.value = {2026, 12, 21, 0, 1, 0};
  h.store.set_int(keys::cups, 34121);
  ASSERT_TRUE(h.press(leaderboard_button));
  EXPECT_EQ(g.Leaderboard.min_value, 34120);
  EXPECT_EQ(h.at("leaderboards_scene/player/number").text(), "20");
}

TEST(Leaderboard, TheProfileCardOpensTheConsentScreenWhenItExists) {
  Harness h;
  auto& g = h.boot();
  // Without the consent screen the button does nothing, quietly.
  g.Leaderboard.nickname_scene = nullptr;
  ASSERT_TRUE(h.press("main_scene/side_buttons/profile_button"));
  ASSERT_TRUE(h.press("profile_card/card/consent_button"));
  EXPECT_TRUE(h.shown("profile_card"));

  auto screen = std::make_unique<arena::Element>("consent_stand_in", arena::ElementKind::panel);
  // Made inactive before it joins the tree, so that finding it active at the end proves that the
  // button opened it.
  screen->set_active(false);
  // The tree takes ownership of the element. What remains here, and in nickname_scene, is a plain
  // reference that is valid only as long as the tree keeps the element.
  arena::Element& consent = g.tree().add_root(std::move(screen));
  g.Leaderboard.nickname_scene = &consent;
  ASSERT_TRUE(h.press("profile_card/card/consent_button"));
  EXPECT_TRUE(consent.active());
}

}  // namespace
