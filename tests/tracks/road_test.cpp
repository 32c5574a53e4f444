// The trophy road as a player meets it: the bar on the main menu, the lit and
// claimable rewards on the road, and each kind of reward claimed in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "battle/battle_session.hpp"
#include "boxes/box_session.hpp"
#include "core/roster.hpp"
#include "track_session.hpp"
#include "tracks/TrothyRoad.hpp"

namespace {

using namespace arena::testing;

constexpr std::string_view road_button = "main_scene/road_panel/road_button";
constexpr std::string_view signal = "main_scene/road_panel/road_button/OpenLvlSignal";
constexpr std::string_view bar = "main_scene/road_panel/road_button/CupsSlider";
// The spelling is the key under which progress is stored, so it has to match the game's own
// character for character; a tidied spelling would read and write a different entry.
constexpr std::string_view next_key = "NextTropyhLvlToOPen";

// Six rewards share a section and levels count from 1, so (level - 1) / 6 picks the section:
// levels 1 to 6 fall in part_0, level 7 opens part_1, and level 102 lands in part_16.
std::string reward(int level) {
  return "RoadScene/road/content/part_" + std::to_string((level - 1) / 6) + "/reward_" + std::to_string(level);
}
std::string done(int level) {
  return "RoadScene/road/content/part_" + std::to_string((level - 1) / 6) + "/done_" + std::to_string(level);
}

// A profile whose total trophies are `cups`, the next reward to claim being `next`.
void road_at(Harness& h, std::int32_t cups, std::int32_t next) {
  // Both values go straight into the store, with no running game involved. The tests call this
  // before boot, so the road starts from them.
  h.store.set_int("cups", cups);
  h.store.set_int(std::string(next_key), next);
}

// One total with what it should yield: the level reached, the total at which that level starts,
// the width of the level and the trophies gained inside it. The last is cups minus starts_at, so
// 1050 gives 1050 - 1000 = 50.
struct LevelCase {
  std::int32_t cups, level, starts_at, width, bar_value;
};

TEST(RoadLevels, TotalsGiveTheLevelAndTheBarWithinIt) {
  // The rows sit on the edges where the width changes, such as 39 and 40, 99 and 100, 999 and
  // 1000, 9999 and 10000, so an off-by-one at a band's start shows up. The negative rows follow
  // integer division by 5: -4 / 5 is 0, so the level still starts at 0 and the bar value is -4,
  // while -9 / 5 is -1, so the level starts at -5 and -4 remains.
  const LevelCase cases[] = {
      {0, 0, 0, 5, 0},         {4, 0, 0, 5, 4},          {5, 1, 5, 5, 0},         {10, 2, 10, 10, 0},
      {39, 4, 30, 10, 9},      {40, 5, 40, 20, 0},       {59, 5, 40, 20, 19},     {60, 6, 60, 40, 0},
      {99, 6, 60, 40, 39},     {100, 7, 100, 50, 0},     {999, 24, 950, 50, 49},  {1000, 25, 1000, 100, 0},
      {1050, 25, 1000, 100, 50}, {4000, 55, 4000, 200, 0}, {9999, 84, 9800, 200, 199}, {10000, 85, 10000, 500, 0},
      {10700, 86, 10500, 500, 200}, {-1, 0, 0, 5, -1},    {-4, 0, 0, 5, -4},       {-5, -1, -5, 5, 0},
      {-9, -1, -5, 5, -4},
  };
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "total " << c.cups);
    EXPECT_EQ(arena::road_level(c.cups), (arena::RoadLevel{c.level, c.starts_at, c.width}));
    // A new harness for each row keeps the stored progress and scene of one total from reaching
    // the next.
    Harness h;
    road_at(h, c.cups, 1);
    auto& g = h.boot();
    EXPECT_EQ(g.TrothyRoad.trophyLvl, c.level);
    EXPECT_EQ(g.TrothyRoad.nextTarget, c.width);
    EXPECT_EQ(g.TrothyRoad.currentLocalCups, c.bar_value);
    EXPECT_EQ(h.at(bar).max(), static_cast<float>(c.width));
    EXPECT_EQ(h.at(bar).value(), static_cast<float>(std::max(c.bar_value, 0)));  // a bar shows no less than empty
    // With reward 1 next, the signal is due as soon as level 1 is reached, which takes 5 trophies.
    EXPECT_EQ(h.shown(signal), c.level >= 1);
  }
}

TEST(RoadLevels, TheExtremesOfATotalComputeWithoutOverflow) {
  const std::int32_t top = std::numeric_limits<std::int32_t>::max(), bottom = std::numeric_limits<std::int32_t>::min();
  // From 10000 on, each level is 500 wide and the count starts at 85. (2147483647 - 10000) / 500
  // is 4294947, so the level is 4294947 + 85 = 4295032 and it starts at 10000 + 4294947 * 500 =
  // 2147483500.
  EXPECT_EQ(arena::road_level(top), (arena::RoadLevel{4295032, 2147483500, 500}));
  // Truncation toward zero: a negative total starts its level above itself.
  EXPECT_EQ(arena::road_level(bottom), (arena::RoadLevel{-429496729, -2147483645, 5}));
}

TEST(RoadSession, AFreshProfileStartsAtTheFirstRewardWithNothingToClaim) {
  Harness h;
  auto& g = h.boot();
  // Nothing was stored beforehand, so the 1 comes from the boot itself.
  EXPECT_EQ(h.store.get_int(next_key), 1);
  EXPECT_EQ(g.TrothyRoad.trophyLvl, 0);
  EXPECT_EQ(h.at(bar).value(), 0);
  EXPECT_EQ(h.at(bar).max(), 5);
  EXPECT_FALSE(h.shown(signal));
  ASSERT_TRUE(h.press(road_button));
  EXPECT_TRUE(h.shown("RoadScene"));
  EXPECT_FALSE(h.shown("main_scene"));
  for (int level = 1; level <= g.TrothyRoad.last_level(); ++level) EXPECT_FALSE(arena::can_press(h.at(reward(level)))) << level;
  ASSERT_TRUE(h.press("RoadScene/back"));
  EXPECT_FALSE(h.shown("RoadScene"));
  EXPECT_TRUE(h.shown("main_scene"));
}

TEST(RoadSession, ALaterStartKeepsTheClaimedPosition) {
  Harness h;
  // 70 trophies are level 6, so rewards 4 to 6 still wait. Boot must leave the stored 4 alone and
  // not write the fresh profile's 1 over it.
  road_at(h, 70, 4);
  auto& g = h.boot();
  EXPECT_EQ(g.TrothyRoad.NextTropyhLvlToOPen, 4);
  EXPECT_EQ(h.store.get_int(next_key), 4);
}

TEST(RoadSession, AtLevelTwelveWithThreeNextOnlyRewardThreeIsClaimableAndItsBoxReturnsToTheRoad) {
  Harness h;
  // Levels from 100 trophies on are 50 wide and begin at level 7: (350 - 100) / 50 = 5, and 7 + 5
  // = 12.
  road_at(h, 350, 3);  // level 12
  auto& g = h.boot();
  const auto& road = g.TrothyRoad;
  ASSERT_EQ(road.trophyLvl, 12);
  EXPECT_TRUE(h.shown(signal));
  ASSERT_TRUE(h.press(road_button));
  // Running to 14 covers all three states: 1 and 2 claimed, 3 to 12 reached but unclaimed, 13 and
  // 14 not reached. Being lit and being claimable differ, since rewards 4 to 12 are lit yet wait
  // their turn behind 3.
  for (int level = 1; level <= 14; ++level) {
    SCOPED_TRACE(level);
    const arena::Element& r = h.at(reward(level));
    const bool lit = level >= 3 && level <= 12;
    // Coin and gem rewards carry the tag "small" and have their own lit picture; boxes and
    // characters use the big one.
    const std::string& lit_picture = r.tag() == "small" ? road.ActiveReward : road.ActiveBigReward;
    EXPECT_EQ(r.picture() == lit_picture, lit);
    EXPECT_EQ(arena::can_press(r), level == 3);
    EXPECT_EQ(h.shown(done(level)), level < 3);
    // The connecting line depends on the level reached alone, so it stays lit under rewards 1 and
    // 2 although they are already claimed.
    EXPECT_EQ(road.Line[level]->picture() == road.ActiveLine, level <= 12);
  }
  EXPECT_EQ(h.at(reward(1)).local_scale(), (arena::Vec3{0.75f, 0.75f, 1}));
  EXPECT_EQ(h.at(reward(3)).local_scale(), (arena::Vec3{1.1f, 1.1f, 1})) << "a box is a big reward";
  EXPECT_EQ(h.at(reward(3)).binding().operation, "box_opening.RoadMiddleBox");

  // The middle box is the reward of level 3: the road moves on as the box opens, before any tap.
  h.scripted.fall_back_to_low(true);
  // Starting from zero coins, the balance after opening equals the box's own coin drop. Any price
  // charged for the box would break that equality below.
  h.store.set_int("coins", 0);
  ASSERT_TRUE(h.press(reward(3)));
  EXPECT_TRUE(h.shown("box_scene"));
  EXPECT_FALSE(h.shown("RoadScene"));
  EXPECT_EQ(h.store.get_int(next_key), 4);
  EXPECT_EQ(h.store.get_int("coins"), g.box_opening.drop_int[0]) << "the box was free";
  ASSERT_GT(tap_until_closed(h), 0);
  EXPECT_TRUE(h.shown("RoadScene"));
  EXPECT_TRUE(h.shown(done(3)));
  EXPECT_EQ(h.at(reward(3)).picture(), road.InactiveReward);
  EXPECT_TRUE(arena::can_press(h.at(reward(4))));
  EXPECT_FALSE(arena::can_press(h.at(reward(3))));
  EXPECT_FALSE(arena::can_press(h.at(reward(5))));
  // The road covers the main menu here, so the signal's own active flag is read instead of whether
  // it is on screen. Level 12 is still ahead of reward 4, so it stays on.
  EXPECT_TRUE(h.at(signal).active());
}

TEST(RoadSession, ClaimingTheLastReachedRewardHidesTheSignal) {
  Harness h;
  road_at(h, 10, 1);  // level 2: a coin reward, then a gem reward
  h.store.set_int("coins", 7);
  h.store.set_int("gems", 3);
  h.boot();
  ASSERT_TRUE(h.press(road_button));
  ASSERT_EQ(h.at(reward(1)).binding().operation, "TrothyRoad.getTrophyRoadCoins");
  ASSERT_EQ(h.at(reward(2)).binding().operation, "TrothyRoad.getTrophyRoadGems");
  // The amounts are read from the rewards themselves, so the test holds for whatever the road pays
  // at these levels.
  const auto coins = static_cast<std::int32_t>(h.at(reward(1)).binding().number);
  const auto gems = static_cast<std::int32_t>(h.at(reward(2)).binding().number);
  // Reward 2 is reached, yet it stays locked until reward 1 is claimed: rewards are taken strictly
  // in order.
  EXPECT_FALSE(arena::can_press(h.at(reward(2))));
  ASSERT_TRUE(h.press(reward(1)));
  EXPECT_EQ(h.store.get_int("coins"), 7 + coins);
  EXPECT_EQ(h.at("main_scene/coins_panel/main_menu_coins_text").text(), std::to_string(7 + coins));
  EXPECT_TRUE(h.at(signal).active()) << "reward 2 waits";
  EXPECT_FALSE(h.press(reward(1))) << "a claimed reward cannot be claimed again";
  ASSERT_TRUE(h.press(reward(2)));
  EXPECT_EQ(h.store.get_int("gems"), 3 + gems);
  EXPECT_EQ(h.at("main_scene/gems_panel/main_menu_gems_text").text(), std::to_string(3 + gems));
  // The next reward is now 3 while the level is 2, so nothing reached is left to claim and the
  // signal goes dark.
  EXPECT_EQ(h.store.get_int(next_key), 3);
  EXPECT_FALSE(h.at(signal).active());
  EXPECT_FALSE(arena::can_press(h.at(reward(3))));
  EXPECT_EQ(h.store.get_int("coins"), 7 + coins) << "each reward pays once";
}

// The road level is the total's: trophies lost below a waiting reward take back its claim
// and the signal, and winning them again gives both back.
TEST(RoadSession, ClaimsAndTheSignalFollowTheTrophiesDownAndUp) {
  Harness h;
  road_at(h, 10, 1);  // level 2: rewards 1 and 2 wait
  choose(h, "Kerra", 1, 318);  // level 1 from 318 trophies loses all four
  auto& g = h.boot();
  ASSERT_TRUE(h.press(road_button));
  ASSERT_TRUE(arena::can_press(h.at(reward(1))));
  ASSERT_TRUE(h.press("RoadScene/back"));
  ASSERT_TRUE(h.shown(signal));

  for (int p = 0; p < 4; ++p) script_panel(h, 0);
  ASSERT_TRUE(play_and_back(h));
  // The four losses cost 24 trophies: 10 - 24 = -14. The stored total may go below zero.
  ASSERT_EQ(h.store.get_int("cups"), -14);
  EXPECT_FALSE(h.shown(signal)) << "nothing is reached any more";
  ASSERT_TRUE(h.press(road_button));
  for (int level = 1; level <= 3; ++level) {
    SCOPED_TRACE(level);
    EXPECT_FALSE(arena::can_press(h.at(reward(level))));
    EXPECT_EQ(h.at(reward(level)).picture(), g.TrothyRoad.InactiveReward);
    EXPECT_EQ(g.TrothyRoad.Line[level]->picture(), g.TrothyRoad.InactiveLine);
  }
  // Scale 1 is the plain, unreached look: neither the 0.75 of a claimed reward nor the enlarged
  // one of a claimable reward.
  EXPECT_EQ(h.at(reward(1)).local_scale(), (arena::Vec3{1, 1, 1}));
  EXPECT_FALSE(h.press(reward(1)));
  // Losing trophies takes back the chance to claim but leaves the position on the road where it
  // was.
  EXPECT_EQ(h.store.get_int(std::string(next_key)), 1);
  ASSERT_TRUE(h.press("RoadScene/back"));

  // Resetting this character's own trophies leaves the stored total at -14, and -14 + 32 gives the
  // 18 expected below.
  h.store.set_int("Kerracups", 0);  // four wins: 32 trophies, total 18, level 2 again
  for (int p = 0; p < 4; ++p) script_panel(h, 0);
  ASSERT_TRUE(play_and_back(h));
  ASSERT_EQ(h.store.get_int("cups"), 18);
  EXPECT_TRUE(h.shown(signal));
  ASSERT_TRUE(h.press(road_button));
  EXPECT_TRUE(arena::can_press(h.at(reward(1))));
  EXPECT_FALSE(arena::can_press(h.at(reward(2))));
  EXPECT_EQ(g.TrothyRoad.Line[2]->picture(), g.TrothyRoad.ActiveLine);
  ASSERT_TRUE(h.press(reward(1)));
  EXPECT_EQ(h.store.get_int(std::string(next_key)), 2);
}

// The main menu's bar and signal show the total the play has just stored.
TEST(RoadSession, APlayThatCrossesARoadLevelShowsTheNewLevelAtOnce) {
  Harness h;
  road_at(h, 3, 1);  // level 0, 3 of 5
  choose(h, "Kerra", 1, 0);
  h.boot();
  ASSERT_EQ(h.at(bar).value(), 3);
  ASSERT_FALSE(h.shown(signal));
  for (int p = 0; p < 4; ++p) script_panel(h, 149);  // four wins: +32, total 35
  ASSERT_TRUE(h.press(play_button));
  // Waits up to 120 frames for the play scene and stops as soon as it appears; the assertion after
  // the loop reports the case where it never came.
  for (int f = 0; f < 120 && !h.shown("play_scene"); ++f) h.frames(1);
  ASSERT_TRUE(h.shown("play_scene"));
  // The total is already stored and the bar already updated when the play scene appears, before
  // any return to the main menu.
  EXPECT_EQ(h.store.get_int("cups"), 35);
  EXPECT_EQ(h.at(bar).max(), 10);   // level 4 starts at 30 and is 10 wide
  EXPECT_EQ(h.at(bar).value(), 5);
  EXPECT_TRUE(h.shown(signal));
}

TEST(RoadSession, ANegativeTotalLightsNothing) {
  // -1 and -4 truncate to level 0, -5 and -9 to level -1, so both sides of the rounding are
  // covered.
  for (const std::int32_t cups : {-1, -4, -5, -9}) {
    SCOPED_TRACE(cups);
    Harness h;
    road_at(h, cups, 1);
    auto& g = h.boot();
    ASSERT_TRUE(h.press(road_button));
    EXPECT_FALSE(h.shown(signal));
    for (int level = 1; level <= 6; ++level) {
      EXPECT_FALSE(arena::can_press(h.at(reward(level))));
      EXPECT_NE(g.TrothyRoad.Line[level]->picture(), g.TrothyRoad.ActiveLine);
    }
  }
}

TEST(RoadSession, PastTheLastLevelNothingIsLeftToClaimAndTheSignalStaysDark) {
  Harness h;
  road_at(h, 100000, 103);  // every one of the 102 rewards claimed
  auto& g = h.boot();
  ASSERT_EQ(g.TrothyRoad.last_level(), 102);
  // 100000 trophies give level 85 + 90000 / 500 = 265, well past the next reward, 103. Comparing
  // level with next reward alone would light the signal, so the end of the road has to count as
  // well.
  EXPECT_GT(g.TrothyRoad.trophyLvl, 103);
  EXPECT_FALSE(h.shown(signal));
  ASSERT_TRUE(h.press(road_button));
  EXPECT_TRUE(h.at(done(102)).active());
  for (int level = 1; level <= 102; ++level) EXPECT_FALSE(arena::can_press(h.at(reward(level)))) << level;
}

// A road character, and the level that hands it out.
int level_of(Harness& h, std::string_view id) {
  for (int level = 1; level <= h.game().TrothyRoad.last_level(); ++level)
    if (h.at(reward(level)).binding().text == id) return level;
  return 0;
}

// Boots on a profile where the reward of `id`'s level is the one to claim.
int claimable_character(Harness& h, std::string_view id) {
  // The first boot builds the road so the level can be looked up; the second starts the game on
  // the progress written in between. The total becomes 100000, replacing any set earlier, which
  // puts the whole road within reach. Callers fetch their game reference after this returns.
  h.boot();
  const int level = level_of(h, id);
  h.store.set_int("cups", 100000);
  h.store.set_int(std::string(next_key), level);
  h.boot();
  return level;
}

TEST(RoadSession, ANewRoadCharacterJoinsTheCollectionAndTheOwnedListAtOnce) {
  Harness h;
  h.store.set_int("Wolle", 5);  // leftovers of a locked character are reset when it joins
  h.store.set_int("Wollecups", 9);
  const int level = claimable_character(h, "Wolle");
  ASSERT_GT(level, 0);
  auto& g = h.game();
  ASSERT_TRUE(h.press(road_button));
  ASSERT_TRUE(h.press(reward(level)));
  EXPECT_EQ(h.store.get_int("Wollelvl"), 1);
  EXPECT_EQ(h.store.get_int("Wolle"), 0);
  EXPECT_EQ(h.store.get_int("Wollecups"), 0);
  EXPECT_EQ(h.store.get_int(next_key), level + 1);
  // The list in memory must gain the name exactly once at the moment of the claim, without waiting
  // for a restart to rebuild it.
  EXPECT_EQ(std::count(g.box_opening.open_skirmers.begin(), g.box_opening.open_skirmers.end(), "Wolle"), 1)
      << "boxes and the shop may give it points before the next start";
  EXPECT_EQ(h.at("skirmer_scene/count_of_skirmers_text").text(), "2/46");
  EXPECT_TRUE(g.box_opening.skirmers_buttons[static_cast<std::size_t>(arena::index_of("Wolle"))]->active());
  EXPECT_EQ(h.at(collection_button("Wolle", "Power_points_slider/slider_text")).text(), "0/20");

  // A middle box right after gives the road character points with the starting one.
  h.store.set_int("coins", 200);
  ASSERT_TRUE(h.press("RoadScene/back"));
  h.scripted.fall_back_to_low(true);
  ASSERT_TRUE(h.press(mid_box));
  std::set<std::string> given;
  // Coins and slots with a zero amount are skipped, leaving just the characters that received
  // points.
  for (std::size_t i = 0; i < arena::box_opening::drop_slots; ++i)
    if (g.box_opening.drop_int[i] > 0 && g.box_opening.drop_name[i] != "coins") given.insert(g.box_opening.drop_name[i]);
  EXPECT_TRUE(given.contains("Wolle"));
}

TEST(RoadSession, ARoadCharacterAlreadyOwnedKeepsItsProgressAndIsNotCountedTwice) {
  Harness h;
  h.store.set_int("Yarrolvl", 3);  // given early by the pass's skin reward
  h.store.set_int("Yarro", 17);
  h.store.set_int("Yarrocups", 120);
  const int level = claimable_character(h, "Yarro");
  ASSERT_GT(level, 0);
  auto& g = h.game();
  // This is a copy, not a reference, so the later comparison can reveal an entry added or
  // reordered by the claim.
  const auto owned_before = g.box_opening.open_skirmers;
  // Yarro already counts as owned beside the starting character, so the claim must leave this text
  // unchanged.
  ASSERT_EQ(h.at("skirmer_scene/count_of_skirmers_text").text(), "2/46");
  ASSERT_TRUE(h.press(road_button));
  EXPECT_FALSE(h.press(reward(level))) << "its section lies out of view";
  // A press reaches only what is in view, so the section holding the level is scrolled to first,
  // using the same (level - 1) / 6 as the reward's path.
  scroll_to(h, road_view, road_section_offset((level - 1) / 6));
  ASSERT_TRUE(h.press(reward(level)));
  EXPECT_EQ(h.store.get_int("Yarrolvl"), 3);
  EXPECT_EQ(h.store.get_int("Yarro"), 17);
  EXPECT_EQ(h.store.get_int("Yarrocups"), 120);
  EXPECT_EQ(g.box_opening.open_skirmers, owned_before);
  EXPECT_EQ(g.box_opening.counter_of_open, 2);
  EXPECT_EQ(h.at("skirmer_scene/count_of_skirmers_text").text(), "2/46");
  EXPECT_EQ(h.store.get_int(next_key), level + 1) << "the level is claimed all the same";
  EXPECT_TRUE(h.shown(done(level)));
}

TEST(RoadSession, YarroGivenByThePassSkinFirstKeepsWhatItWonWhenItsRoadLevelIsClaimed) {
  Harness h;
  // The pass's top slot 26 (Yarro's skin) waits; the road's total sits at Yarro's level.
  h.store.set_int("passLvl", 71);
  h.store.set_int("passPoints", 0);
  h.store.set_int("botLvlMustBeUnlocked", 0);
  h.store.set_int("topLvlMustBeUnlocked", 72 - 2 * 26);
  h.store.set_int("nextTopLvl", 26);
  h.store.set_int("pass", 1);
  // Boots after the pass values are stored, so the pass starts with slot 26 waiting, and makes
  // Yarro's road reward the next one.
  const int level = claimable_character(h, "Yarro");
  auto& g = h.game();
  ASSERT_TRUE(h.press("main_scene/pass_panel/pass_button"));
  scroll_to(h, "PassScene/track", 200.f + 1340.f * 5);
  ASSERT_TRUE(h.press("PassScene/track/content/top_5/slot_26"));
  ASSERT_TRUE(h.press("PassScene/back"));
  // From here Yarro is owned, so the road reward claimed further down is a second grant of the
  // same character.
  ASSERT_EQ(h.store.get_int("Yarrolvl"), 1);
  ASSERT_EQ(h.at("skirmer_scene/count_of_skirmers_text").text(), "2/46");
  // Yarro plays and wins before the road gets to it.
  h.store.set_int("Yarro", 12);
  h.store.set_int("Yarrocups", 30);
  // The total rises by the same 30, as a real win would do, and is then remembered to show that
  // the claim does not alter it.
  h.store.set_int("cups", h.store.get_int("cups") + 30);
  const std::int32_t total = h.store.get_int("cups");

  ASSERT_TRUE(h.press(road_button));
  scroll_to(h, road_view, road_section_offset((level - 1) / 6));
  ASSERT_TRUE(h.press(reward(level)));
  EXPECT_EQ(h.store.get_int("Yarrolvl"), 1);
  EXPECT_EQ(h.store.get_int("Yarro"), 12);
  EXPECT_EQ(h.store.get_int("Yarrocups"), 30);
  EXPECT_EQ(h.store.get_int("cups"), total);
  EXPECT_EQ(h.at("skirmer_scene/count_of_skirmers_text").text(), "2/46");
  EXPECT_EQ(std::count(g.box_opening.open_skirmers.begin(), g.box_opening.open_skirmers.end(), "Yarro"), 1);
  EXPECT_EQ(h.store.get_int(next_key), level + 1);
}

// What the road screen hands out, level by level.
TEST(RoadContent, HundredAndTwoLevelsInSeventeenSectionsWithEveryRoadCharacterOnce) {
  Harness h;
  auto& g = h.boot();
  const auto& road = g.TrothyRoad;
  ASSERT_EQ(road.last_level(), 102);
  // One entry more than there are levels, so a level number indexes these lists directly.
  ASSERT_EQ(road.Line.size(), 103u);
  ASSERT_EQ(road.Done.size(), 103u);
  std::map<std::string, int> characters;
  std::int32_t last_coins = 0, last_gems = 0;
  int middle = 0, mega = 0;
  for (int level = 1; level <= 102; ++level) {
    SCOPED_TRACE(level);
    const arena::Element& r = *road.Rewards[level];
    // Confirms the grouping by six on which the path helpers at the top rely.
    EXPECT_EQ(r.parent()->name(), "part_" + std::to_string((level - 1) / 6));
    const auto& b = r.binding();
    const bool small = b.operation == "TrothyRoad.getTrophyRoadCoins" || b.operation == "TrothyRoad.getTrophyRoadGems";
    EXPECT_EQ(r.tag() == "small", small);
    EXPECT_FALSE(r.enabled()) << "nothing is claimable before the road is lit";
    // The trophies written under each level are where that level starts.
    const std::int32_t needed = std::stoi(r.parent()->at("need_" + std::to_string(level) + "/cups").text());
    // Checking the written number and the one below it proves it is the exact threshold. For level
    // 5, 40 gives level 5 and 39 gives level 4; a label off by one trophy fails one of the two.
    EXPECT_EQ(arena::road_level(needed).level, level);
    EXPECT_EQ(arena::road_level(needed - 1).level, level - 1);
    if (b.operation == "TrothyRoad.getTrophyRoadCoins") {
      // Equal neighbours are accepted; a later coin reward just may not pay less than an earlier
      // one.
      EXPECT_GE(b.number, last_coins) << "coins grow along the road";
      last_coins = static_cast<std::int32_t>(b.number);
    } else if (b.operation == "TrothyRoad.getTrophyRoadGems") {
      EXPECT_GE(b.number, last_gems);
      last_gems = static_cast<std::int32_t>(b.number);
    } else if (b.operation == "TrothyRoad.getSkirmer") {
      ASSERT_EQ(b.arg, arena::Binding::Arg::text);
      // Counting instead of collecting names lets a character handed out twice show as 2 and fail
      // the comparison with the expected map.
      ++characters[b.text];
      EXPECT_EQ(arena::rarity_of(b.text), arena::rarity::trophy_road) << b.text;
    } else if (b.operation == "box_opening.RoadMiddleBox") {
      ++middle;
    } else if (b.operation == "box_opening.RoadMegaBox") {
      ++mega;
    } else {
      // A reward bound to any other operation fails here, so a new kind needs its own branch.
      ADD_FAILURE() << "unexpected reward " << b.operation;
    }
  }
  std::map<std::string, int> expected;
  // The expected set comes from the roster, so a trophy-road character added there without a place
  // on the road fails the test. The starting character is left out because the player owns it from
  // the beginning.
  for (const auto& c : arena::roster())
    if (c.rarity == arena::rarity::trophy_road && c.id != arena::starting_character) expected[std::string(c.id)] = 1;
  EXPECT_EQ(expected.size(), 11u);
  EXPECT_EQ(characters, expected);
  EXPECT_GT(middle, 0);
  EXPECT_GT(mega, 0);
  // last_coins now holds the final coin reward, which is also the largest, since the amounts never
  // fall along the way.
  EXPECT_GT(last_coins, 100);
}

}  // namespace
