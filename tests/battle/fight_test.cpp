// The rules of one play: the odds of each power level at their seams, the ranges
// every slot draws from, what the four panels show, the trophy and total writes,
// and, over many seeded battles, the win rate the odds promise.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "battle/play.hpp"
#include "battle/battle_session.hpp"
#include "core/roster.hpp"

namespace {

using namespace arena::testing;
using arena::Color;

constexpr Color green{0, 1, 0, 1};
constexpr Color red{0.8f, 0, 0, 1};

TEST(BattleOdds, TableOfLevels) {
  struct Row {
    std::int32_t level, R, T;
  };
  const Row rows[] = {{1, 150, 300},   {2, 400, 500},   {3, 600, 600},   {4, 800, 800},   {5, 1000, 1000},
                      {6, 1200, 1200}, {7, 1400, 1400}, {8, 1800, 1800}, {9, 2400, 2400}, {10, 3000, 3000}};
  for (const auto& r : rows) {
    const auto odds = arena::battle_odds(r.level);
    ASSERT_TRUE(odds) << r.level;
    EXPECT_EQ(odds->R, r.R) << r.level;
    EXPECT_EQ(odds->T, r.T) << r.level;
  }
  for (std::int32_t level : {std::numeric_limits<std::int32_t>::min(), -1, 0, 11, 12, 1000})
    EXPECT_FALSE(arena::battle_odds(level)) << level;
}

// One battle at each seam, decided by the draw the script gives: the highest draw at
// a certain win, the lowest at a certain loss, and their neighbours one trophy away.
TEST(BattleOdds, SeamsOfEachLevelDecideTheFirstPanel) {
  struct Case {
    std::int32_t level, cups, x;
    bool won;
  };
  const Case cases[] = {
      {1, 150, 149, true},  {1, 151, 149, false}, {1, 151, 148, true},  {1, 300, 0, false},  {1, 299, 0, true},
      {1, -5, 149, true},   {2, 100, 399, true},  {2, 101, 399, false}, {2, 101, 398, true}, {2, 500, 0, false},
      {2, 499, 0, true},    {3, 0, 599, true},    {3, 1, 599, false},   {3, -5, 599, true},  {3, 600, 0, false},
      {3, 599, 0, true},    {4, 0, 799, true},    {4, 800, 0, false},   {7, 0, 1399, true},  {7, 1400, 0, false},
      {8, 1, 1799, false},  {9, 2400, 0, false},  {10, 0, 2999, true},  {10, 3000, 0, false}, {10, 2999, 0, true},
  };
  Harness h;
  auto& g = h.boot();
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level << ", " << c.cups << " trophies, draw " << c.x);
    h.store.set_int("Kerralvl", c.level);
    h.store.set_int("Kerracups", c.cups);
    const std::size_t first = h.scripted.draws().size();
    script_panel(h, c.x);
    h.scripted.fall_back_to_low(true);
    g.play.fight();

    const auto& battle_draw = h.scripted.draws().at(first + 15);
    EXPECT_EQ(battle_draw.lo, 0);
    EXPECT_EQ(battle_draw.hi, arena::battle_odds(c.level)->R - 1);
    EXPECT_EQ(h.at(battle(1, "lose_win_text")).text(), c.won ? "VICTORY" : "DEFIT");
    EXPECT_EQ(h.at(battle(1, "lose_win_text")).text_color(), c.won ? green : red);
    EXPECT_EQ(h.at(battle(1, "fight_cups_counter")).text(), c.won ? "+8" : "-6");
    EXPECT_EQ(h.at(slot(2, 1, "cup_place/Text")).text(), std::to_string(c.cups + (c.won ? 8 : -6)));
  }
}

TEST(BattleOdds, LevelsWithoutOddsGiveNoResult) {
  for (std::int32_t level : {0, -3, 11, 1000}) {
    SCOPED_TRACE(level);
    Harness h;
    choose(h, "Kerra", level, 40);
    h.store.set_int("cups", 40);
    auto& g = h.boot();
    h.scripted.fall_back_to_low(true);
    g.play.fight();
    EXPECT_EQ(h.scripted.draws().size(), 4u * 15u);  // the opponents only
    for (int p = 1; p <= 4; ++p) {
      EXPECT_EQ(h.at(battle(p, "lose_win_text")).text(), "");
      EXPECT_EQ(h.at(battle(p, "fight_cups_counter")).text(), "");
      EXPECT_EQ(h.at(slot(p, 1, "cup_place/Text")).text(), "40");
      EXPECT_EQ(h.at(slot(p, 1, "lvl_place/Text")).text(), std::to_string(level));
    }
    EXPECT_EQ(h.store.get_int("Kerracups"), 40);
    EXPECT_EQ(h.store.get_int("cups"), 40);
    EXPECT_EQ(g.play.passCoins, 0);
    EXPECT_EQ(h.at(pass_text).text(), "0");
  }
}

// The range of every draw of the first two panels. Level 1 from 13 trophies wins
// its first battle at the lowest draw, so the second panel draws around 21.
TEST(BattleDraws, EachSlotDrawsFromItsRange) {
  struct Case {
    std::int32_t level, cups;
    bool low_level;
  };
  for (const Case c : {Case{1, 13, true}, Case{3, 13, true}, Case{4, 13, false}, Case{10, 13, false}}) {
    SCOPED_TRACE(c.level);
    Harness h;
    choose(h, "Kerra", c.level, c.cups);
    auto& g = h.boot();
    h.scripted.fall_back_to_low(true);
    g.play.fight();
    const auto& d = h.scripted.draws();
    ASSERT_EQ(d.size(), 4u * 16u);
    for (int panel = 0; panel < 2; ++panel) {
      SCOPED_TRACE(panel + 1);
      const std::size_t at = static_cast<std::size_t>(panel) * 16;
      for (std::size_t s = 0; s < 5; ++s) {
        const auto& index = d[at + 2 * s];
        const auto& level = d[at + 2 * s + 1];
        EXPECT_EQ(index.lo, 0);
        EXPECT_EQ(index.hi, s == 3 && c.low_level ? 38 : 42) << "slot " << s + 2;
        EXPECT_EQ(level.lo, c.low_level ? 0 : -2);
        EXPECT_EQ(level.hi, 2);
      }
      // 13 trophies before the first battle, 21 before the second.
      for (std::size_t s = 0; s < 5; ++s) {
        EXPECT_EQ(d[at + 10 + s].lo, panel == 0 ? 0 : -20);
        EXPECT_EQ(d[at + 10 + s].hi, 19);
      }
    }
  }
}

TEST(BattlePanels, SlotsShowTheDrawnOpponentsAroundTheChosenCharacter) {
  Harness h;
  choose(h, "Oz Mandro", 4, 700);
  auto& g = h.boot();
  // Panel 1: indexes 42, 0, 31, 42 (the fifth slot may reach 42 from level 4), 12 with
  // level offsets -2, 2, 0, 1, -1; trophy offsets -20, 19, 0, 5, -1; a win.
  h.scripted.push({42, -2, 0, 2, 31, 0, 42, 1, 12, -1});
  h.scripted.push({-20, 19, 0, 5, -1});
  h.scripted.push(0);
  h.scripted.fall_back_to_low(true);
  g.play.fight();

  EXPECT_EQ(h.at(slot(1, 1)).picture(), "icon/Oz Mandro");
  EXPECT_EQ(h.at(slot(1, 1, "lvl_place/Text")).text(), "4");
  EXPECT_EQ(h.at(slot(1, 1, "cup_place/Text")).text(), "700");
  const char* names[] = {"Ulke", "Orvin", "Oz Mandro", "Ulke", "Dr.K"};
  const char* levels[] = {"2", "6", "4", "5", "3"};
  const char* cups[] = {"680", "719", "700", "705", "699"};
  for (int s = 2; s <= 6; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(h.at(slot(1, s, "Text")).text(), names[s - 2]);
    EXPECT_EQ(h.at(slot(1, s)).picture(), "icon/" + std::string(names[s - 2]));
    EXPECT_EQ(h.at(slot(1, s, "lvl_place/Text")).text(), levels[s - 2]);
    EXPECT_EQ(h.at(slot(1, s, "cup_place/Text")).text(), cups[s - 2]);
  }
  // The later panels start from the trophies after the earlier battles.
  for (int p = 2; p <= 4; ++p) EXPECT_EQ(h.at(slot(p, 1, "cup_place/Text")).text(), std::to_string(700 + 8 * (p - 1)));
}

TEST(BattlePanels, ShownLevelsAreNotBounded) {
  Harness h;
  choose(h, "Kerra", 10, 0);
  auto& g = h.boot();
  h.scripted.push({0, 2, 0, -2});
  h.scripted.fall_back_to_low(true);
  g.play.fight();
  EXPECT_EQ(h.at(slot(1, 2, "lvl_place/Text")).text(), "12");
  EXPECT_EQ(h.at(slot(1, 3, "lvl_place/Text")).text(), "8");
}

// A loss from a handful of trophies goes below zero; the next battle is then certain.
TEST(BattlePanels, TrophiesAreNotClampedAtZero) {
  Harness h;
  choose(h, "Kerra", 3, 3);
  auto& g = h.boot();
  script_panel(h, 599);  // a loss at 3
  script_panel(h, 599);  // the highest draw still wins at -3
  h.scripted.fall_back_to_low(true);
  g.play.fight();
  EXPECT_EQ(h.at(battle(1, "lose_win_text")).text(), "DEFIT");
  EXPECT_EQ(h.at(slot(2, 1, "cup_place/Text")).text(), "-3");
  EXPECT_EQ(h.at(battle(2, "lose_win_text")).text(), "VICTORY");
  EXPECT_EQ(h.store.get_int("Kerracups"), 21);
}

TEST(BattleTotals, PlaceOfATotal) {
  struct Case {
    std::int32_t total, place;
  };
  for (const Case c : {Case{0, 9784}, Case{3, 9784}, Case{4, 9783}, Case{-5, 9785}, Case{-4, 9785}, Case{-3, 9784},
                       Case{39131, 2}, Case{39132, 1}, Case{39135, 1}, Case{39136, 1}, Case{40000, 1},
                       Case{std::numeric_limits<std::int32_t>::max(), 1}})
    EXPECT_EQ(arena::place_for_total(c.total), c.place) << c.total;
}

// Whatever the total held, it moves by the chosen character's change alone, and the
// place on the play screen follows the new total.
TEST(BattleTotals, TheTotalMovesByTheChosenCharactersChange) {
  struct Case {
    std::int32_t level, cups, total_before;
    int wins;  // of four; the first battles are the won ones
    std::int32_t total_after, place;
  };
  const Case cases[] = {
      {1, 126, 0, 4, 32, 9776},     {1, 318, 19, 0, -5, 9785},       {1, 318, 24, 0, 0, 9784},
      {5, 700, 5000, 2, 5004, 8533}, {9, 2000, -100, 3, -82, 9804},  {3, 40, 40, 1, 30, 9777},
      {1, 126, 39110, 4, 39142, 1},  // past 39,135 trophies the place stays at the top
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.cups << " trophies, total " << c.total_before);
    Harness h;
    choose(h, "Warden Hobb", c.level, c.cups);
    h.store.set_int("Kerra", 0);
    h.store.set_int("Kerracups", 55);
    h.store.set_int("cups", c.total_before);
    auto& g = h.boot();
    const auto R = arena::battle_odds(c.level)->R;
    for (int p = 0; p < 4; ++p) script_panel(h, p < c.wins ? 0 : R - 1);
    g.play.fight();
    const std::int32_t change = 8 * c.wins - 6 * (4 - c.wins);
    EXPECT_EQ(h.store.get_int("Warden Hobbcups"), c.cups + change);
    EXPECT_EQ(h.store.get_int("cups"), c.total_after);
    EXPECT_EQ(c.total_after - c.total_before, change);
    EXPECT_EQ(h.store.get_int("Kerracups"), 55);
    EXPECT_EQ(h.at(total_cups_text).text(), std::to_string(c.total_after));
    EXPECT_EQ(h.at(place_text).text(), std::to_string(c.place));
    EXPECT_EQ(g.play.passCoins, 10 * c.wins);
    EXPECT_EQ(h.at(pass_text).text(), std::to_string(10 * c.wins));
    EXPECT_EQ(h.at(pass_text2).text(), std::to_string(10 * c.wins));
    EXPECT_EQ(h.scripted.left(), 0u);
  }
}

// A damaged profile: the stored id is no character, and the values are at the ends
// of the range. The starting character fights, and nothing wraps.
TEST(BattleTotals, DamagedValuesNeitherCrashNorWrap) {
  constexpr auto max = std::numeric_limits<std::int32_t>::max();
  constexpr auto min = std::numeric_limits<std::int32_t>::min();
  {
    Harness h;
    h.store.set_text("choosen_skirmer", "kerra ");
    h.store.set_int("Kerra", 0);
    h.store.set_int("Kerracups", max);
    h.store.set_int("cups", max);
    auto& g = h.boot();
    h.scripted.fall_back_to_low(true);
    g.play.fight();
    EXPECT_EQ(h.store.get_text("choosen_skirmer"), "kerra ");
    EXPECT_EQ(h.at(slot(1, 2, "cup_place/Text")).text(), "2147483627");  // the lowest offset, -20
    EXPECT_EQ(h.store.get_int("Kerracups"), max - 24);
    EXPECT_EQ(h.store.get_int("cups"), max - 24);
  }
  {
    // Four wins on a total already at the top: it stays there instead of wrapping round.
    Harness h;
    h.store.set_int("cups", max - 10);
    auto& g = h.boot();
    h.scripted.fall_back_to_low(true);
    g.play.fight();
    EXPECT_EQ(h.store.get_int("Kerracups"), 32);
    EXPECT_EQ(h.store.get_int("cups"), max);
  }
  {
    Harness h;
    choose(h, "Kerra", max, min);
    h.store.set_int("cups", min + 3);
    auto& g = h.boot();
    h.scripted.push({0, 2});
    h.scripted.fall_back_to_low(true);
    g.play.fight();  // no odds at that level: no result
    EXPECT_EQ(h.at(slot(1, 2, "lvl_place/Text")).text(), "2147483649");
    EXPECT_EQ(h.at(slot(1, 2, "cup_place/Text")).text(), std::to_string(min));
    EXPECT_EQ(h.store.get_int("Kerracups"), min);
    EXPECT_EQ(h.store.get_int("cups"), min + 3);
  }
}

// Over many seeded plays, the first battle is won as often as (T - c) / R says.
TEST(BattleStatistics, WinRateFollowsTheOdds) {
  struct Case {
    std::int32_t level, cups;
  };
  constexpr int plays = 4000;
  for (const Case c : {Case{1, 225}, Case{2, 300}, Case{2, 470}, Case{5, 750}, Case{9, 2000}}) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level << " at " << c.cups);
    Harness h(20261223 + static_cast<std::uint64_t>(c.level));
    choose(h, "Kerra", c.level, c.cups);
    auto& g = h.boot();
    int wins = 0;
    for (int i = 0; i < plays; ++i) {
      h.store.set_int("Kerracups", c.cups);
      g.play.fight();
      if (h.at(battle(1, "lose_win_text")).text() == "VICTORY") ++wins;
    }
    const auto odds = *arena::battle_odds(c.level);
    const double p = static_cast<double>(odds.T - c.cups) / odds.R;
    const double sd = std::sqrt(p * (1 - p) / plays);
    EXPECT_NEAR(static_cast<double>(wins) / plays, p, 4 * sd);
  }
}

}  // namespace
