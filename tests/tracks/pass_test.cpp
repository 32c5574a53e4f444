// The season pass as a player meets it: points from plays raising the level, the
// bottom, top and midline rewards claimed in order, the top track's unlock, and
// the main menu's level, bar and badge.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "boxes/box_session.hpp"
#include "track_session.hpp"
#include "tracks/SkirmPass.hpp"

namespace {

using namespace arena::testing;

// Element paths in the main menu. The tests compare these elements with the saved keys, so a
// change that reaches the store but not the menu, or the reverse, is noticed.
constexpr std::string_view pass_button = "main_scene/pass_panel/pass_button";
constexpr std::string_view badge = "main_scene/pass_panel/pass_button/MustBeUnlockedCount";
constexpr std::string_view badge_text = "main_scene/pass_panel/pass_button/MustBeUnlockedCount/passLvlMustBeUnlockedText";
constexpr std::string_view menu_level = "main_scene/pass_panel/pass_button/MainScenePassLvlText";
constexpr std::string_view menu_points = "main_scene/pass_panel/pass_button/MainScenePassPointsText";
constexpr std::string_view menu_bar = "main_scene/pass_panel/pass_button/MainMenuPassSlider";
constexpr std::string_view pass_img = "main_scene/pass_panel/pass_button/PassImg";

// Bottom slots sit ten to a section, but the seventh section also takes what is left over: slot 69
// gives 69 / 10 = 6, and slots 70 and 71 give 7, which the min brings back to bot_6.
std::string bottom(int i) {
  return "PassScene/track/content/bot_" + std::to_string(std::min(i / 10, 6)) + "/slot_" + std::to_string(i);
}
// Top slots sit five to a section with the same cap, so top_6 holds slots 30 to 35: 35 / 5 = 7
// becomes 6.
std::string top(int k) {
  return "PassScene/track/content/top_" + std::to_string(std::min(k / 5, 6)) + "/slot_" + std::to_string(k);
}
// The tests expect this child to be shown on claimed slots and hidden on those still to be
// claimed.
std::string overlay(const std::string& slot) { return slot + "/overlay"; }

// The scroll offset that brings the pass's section `s` to the view's left edge.
float pass_section_offset(int s) { return 200.f + 1340.f * static_cast<float>(s); }

// A pass at `level` with the credits its levels give, `bottom_claimed` bottom and
// `top_claimed` top rewards claimed.
void pass_at(Harness& h, std::int32_t level, std::int32_t bottom_claimed, std::int32_t top_claimed, bool unlocked,
             std::int32_t points = 0) {
  // Levels above 71 bring no credits, so level 74 is credited like level 71. The tests call this
  // helper before boot(), so that the game starts from the saved values.
  const std::int32_t rewarded = std::min(level, 71);
  h.store.set_int("passPoints", points);
  h.store.set_int("passLvl", level);
  // One credit per rewarded level, less one per claim: level 9 with 2 claimed leaves 7.
  h.store.set_int("botLvlMustBeUnlocked", rewarded - bottom_claimed);
  // Top credits count in halves. A level adds one, a claim costs two, and the extra one makes
  // level 1 start with a whole reward. Level 5 with nothing claimed gives 5 + 1 = 6, which is
  // three rewards; level 71 with all 36 claimed gives 72 - 72 = 0.
  h.store.set_int("topLvlMustBeUnlocked", rewarded + 1 - 2 * top_claimed);
  h.store.set_int("nextTopLvl", top_claimed);
  h.store.set_int("pass", unlocked ? 1 : 0);
  h.store.set_int("botIsOpen", 0);
  // The level from which the midline box can next be claimed. A test that needs another value sets
  // it after this call, or it would be overwritten here.
  h.store.set_int("minPassLvlForOpen", 71);
}

// Reads the eight pass keys from the store in one go, so that a whole state can be compared. A
// missing key comes out as -999, which keeps it apart from a key saved as 0.
std::map<std::string, std::int32_t> pass_keys(Harness& h) {
  std::map<std::string, std::int32_t> out;
  for (const char* k : {"passPoints", "passLvl", "topLvlMustBeUnlocked", "botLvlMustBeUnlocked", "pass", "botIsOpen",
                        "nextTopLvl", "minPassLvlForOpen"})
    out[k] = h.store.has(k) ? h.store.get_int(k) : -999;
  return out;
}

struct PointsCase {
  // `needed` is what it takes to leave `level`, not the total gathered since level 1.
  std::int32_t level, needed;
};

TEST(PassPoints, EachLevelNeedsItsPointsToBeLeft) {
  // The pairs are the first and last level of each price band: 1 to 4, 5 to 9, 10 to 14, 15 to 19
  // and 20 to 59. From 60 on the price stays at 600, which levels 71, 72 and 500 confirm on both
  // sides of the last rewarded level.
  const PointsCase cases[] = {{1, 75},   {4, 75},   {5, 150},  {9, 150},  {10, 250}, {14, 250},  {15, 400},
                              {19, 400}, {20, 500}, {59, 500}, {60, 600}, {71, 600}, {72, 600}, {500, 600}};
  for (const PointsCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level);
    EXPECT_EQ(arena::pass_points_needed(c.level), c.needed);
    // One point short stays; the last point takes the level and leaves nothing over.
    Harness h;
    // Two points short, so that the first added point stops just below the bound and the second
    // lands on it. At level 1 that is 73, then 74, then level 2 with 0 points.
    pass_at(h, c.level, 0, 0, false, c.needed - 2);
    auto& g = h.boot();
    EXPECT_EQ(h.at(menu_points).text(), std::to_string(c.needed - 2) + "/" + std::to_string(c.needed));
    g.SkirmPass.addPassPoints(1);
    EXPECT_EQ(h.store.get_int("passLvl"), c.level);
    EXPECT_EQ(h.store.get_int("passPoints"), c.needed - 1);
    EXPECT_EQ(h.at(menu_bar).value(), static_cast<float>(c.needed - 1));
    g.SkirmPass.addPassPoints(1);
    EXPECT_EQ(h.store.get_int("passLvl"), c.level + 1);
    EXPECT_EQ(h.store.get_int("passPoints"), 0);
    EXPECT_EQ(h.at(menu_level).text(), std::to_string(c.level + 1));
    // The next level's price is looked up afresh because it may lie in another band: leaving level
    // 4 turns the bar's maximum from 75 into 150.
    const std::int32_t next = arena::pass_points_needed(c.level + 1);
    EXPECT_EQ(h.at(menu_points).text(), "0/" + std::to_string(next));
    EXPECT_EQ(h.at(menu_bar).max(), static_cast<float>(next));
  }
}

TEST(PassSession, AFreshProfileCreatesTheKeysAndKeepsTheBadgeHidden) {
  Harness h;
  auto& g = h.boot();
  // The top count is already 2 at level 1, a whole reward in half credits, although the top track
  // is still locked.
  EXPECT_EQ(pass_keys(h), (std::map<std::string, std::int32_t>{{"passPoints", 0},
                                                               {"passLvl", 1},
                                                               {"topLvlMustBeUnlocked", 2},
                                                               {"botLvlMustBeUnlocked", 1},
                                                               {"pass", 0},
                                                               {"botIsOpen", 0},
                                                               {"nextTopLvl", 0},
                                                               {"minPassLvlForOpen", 71}}));
  // This is particular to a profile whose keys are created during this boot. With credits already
  // saved, as in the tests at levels 5 and 9, the badge is up as soon as the game has started.
  EXPECT_FALSE(h.at(badge).active()) << "although the first bottom reward can be claimed";
  EXPECT_EQ(h.at(menu_level).text(), "1");
  EXPECT_EQ(h.at(pass_img).picture(), g.SkirmPass.simplePass);
  EXPECT_EQ(g.SkirmPass.max, 75);
  // Visiting the pass and going back is what brings the menu up to date here; no points are added
  // in between.
  ASSERT_TRUE(h.press(pass_button));
  EXPECT_TRUE(arena::can_press(h.at(bottom(0))));
  EXPECT_FALSE(arena::can_press(h.at(bottom(1))));
  EXPECT_TRUE(h.shown("PassScene/locks"));
  ASSERT_TRUE(h.press("PassScene/back"));
  EXPECT_TRUE(h.at(badge).active()) << "the pass screen has counted it";
  EXPECT_EQ(h.at(badge_text).text(), "1");
  // The button's picture goes with the badge: earnedPass while a reward waits, simplePass when
  // none does.
  EXPECT_EQ(h.at(pass_img).picture(), g.SkirmPass.earnedPass);
}

TEST(PassSession, APlayWorthFortyAtFiftyOfSeventyFiveGivesLevelTwo) {
  Harness h;
  // 50 + 40 = 90 points; level 1 takes 75 and the remaining 15 carry over into level 2, which
  // costs 75 again.
  pass_at(h, 1, 0, 0, false, 50);
  auto& g = h.boot();
  g.SkirmPass.addPassPoints(40);
  EXPECT_EQ(h.store.get_int("passLvl"), 2);
  EXPECT_EQ(h.store.get_int("passPoints"), 15);
  EXPECT_EQ(h.store.get_int("botLvlMustBeUnlocked"), 2);
  // Three half credits are one whole top reward and a half towards the next. The badge still says
  // 2, since the top track is locked and just the bottom rewards count.
  EXPECT_EQ(h.store.get_int("topLvlMustBeUnlocked"), 3);
  EXPECT_TRUE(h.at(badge).active());
  EXPECT_EQ(h.at(badge_text).text(), "2");
  EXPECT_EQ(h.at(menu_points).text(), "15/75");
}

TEST(PassSession, LevelsFromSeventyTwoOnAddNoRewardsAndStillNeedSixHundred) {
  Harness h;
  // Everything is claimed, so both counts start at 0 and any credit given past level 71 would
  // show. 599 + 40 = 639, less 600, leaves 39.
  pass_at(h, 71, 71, 36, true, 599);
  auto& g = h.boot();
  const auto before = pass_keys(h);
  g.SkirmPass.addPassPoints(40);  // to 72
  EXPECT_EQ(h.store.get_int("passLvl"), 72);
  EXPECT_EQ(h.store.get_int("passPoints"), 39);
  EXPECT_EQ(h.store.get_int("botLvlMustBeUnlocked"), before.at("botLvlMustBeUnlocked"));
  EXPECT_EQ(h.store.get_int("topLvlMustBeUnlocked"), before.at("topLvlMustBeUnlocked"));
  // The 14th play reaches 39 + 560 = 599 and stays at level 72; the 15th makes 639 and takes level
  // 73 with 39 left.
  for (int play = 0; play < 15; ++play) g.SkirmPass.addPassPoints(40);  // 639 points: one more level
  EXPECT_EQ(h.store.get_int("passLvl"), 73);
  EXPECT_EQ(h.store.get_int("passPoints"), 39);
  EXPECT_EQ(h.store.get_int("botLvlMustBeUnlocked"), 0);
  EXPECT_EQ(h.store.get_int("topLvlMustBeUnlocked"), 0);
  EXPECT_FALSE(h.at(badge).active());
  EXPECT_EQ(h.at(menu_points).text(), "39/600");
}

TEST(PassSession, UnlockingTakesOneHundredSixtyNineGemsButNeedsOneHundredSeventy) {
  Harness h;
  // Level 3 gives 3 + 1 = 4 half credits, so top slots 0 and 1 are earned but stay closed until
  // the pass is unlocked.
  pass_at(h, 3, 0, 0, false);
  h.store.set_int("gems", 169);
  auto& g = h.boot();
  ASSERT_TRUE(h.press(pass_button));
  // The button does take the press with 169 gems; it is the purchase that is refused, so gems, key
  // and locks must all stay as they were.
  ASSERT_TRUE(h.press("PassScene/locks/unlock"));
  EXPECT_EQ(h.store.get_int("gems"), 169);
  EXPECT_EQ(h.store.get_int("pass"), 0);
  EXPECT_TRUE(h.shown("PassScene/locks"));
  EXPECT_FALSE(arena::can_press(h.at(top(0))));

  // Written straight to the store while the pass screen is open, so the next press has to go by
  // the new amount without a reopening.
  h.store.set_int("gems", 170);
  ASSERT_TRUE(h.press("PassScene/locks/unlock"));
  // With enough gems the purchase still waits for this confirmation. 170 - 169 leaves the 1 gem
  // checked below.
  ASSERT_TRUE(h.press("confirm/card/yes"));
  EXPECT_EQ(h.store.get_int("gems"), 1);
  EXPECT_EQ(h.store.get_int("pass"), 1);
  EXPECT_EQ(g.SkirmPass.activate, 1);
  EXPECT_FALSE(h.shown("PassScene/locks"));
  EXPECT_EQ(h.at("PassScene/gems_panel/gemsText").text(), "1");
  // Being reached and being claimable differ: slots 0 and 1 both get the active frame, but a press
  // is expected to work on slot 0 first.
  EXPECT_TRUE(arena::can_press(h.at(top(0))));
  EXPECT_EQ(h.at(top(1)).picture(), g.SkirmPass.ActiveFrame) << "level 3 reaches top slot 1";
  EXPECT_NE(h.at(top(2)).picture(), g.SkirmPass.ActiveFrame);

  // A second unlock does nothing, with gems to spare or not.
  h.store.set_int("gems", 500);
  // Called directly because the locks, and the unlock button within them, are hidden by now.
  g.SkirmPass.ActivateSkirmPass();
  EXPECT_EQ(h.store.get_int("gems"), 500);
  ASSERT_TRUE(h.press("PassScene/back"));
  EXPECT_EQ(h.at("main_scene/gems_panel/main_menu_gems_text").text(), "500") << "the menu shows what is left";
}

TEST(PassSession, AtLevelFiveThreeTopRewardsAreClaimedOneAfterTheOther) {
  Harness h;
  // 6 half credits make three top rewards, for slots 0 to 2, besides the five bottom ones.
  pass_at(h, 5, 0, 0, true);
  h.store.set_int("coins", 0);
  auto& g = h.boot();
  EXPECT_TRUE(h.at(badge).active());
  EXPECT_EQ(h.at(badge_text).text(), "8") << "five bottom rewards plus three top ones";
  ASSERT_TRUE(h.press(pass_button));
  EXPECT_FALSE(h.shown("PassScene/locks"));
  for (int k = 0; k < 4; ++k) EXPECT_EQ(h.at(top(k)).picture() == g.SkirmPass.ActiveFrame, k <= 2) << k;
  std::int32_t coins = 0;
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    // Although three rewards are credited, one slot at a time takes a press, and it is the
    // enlarged one. Each claim hands both the press and the 1.2 scale on to the next slot.
    for (int other = 0; other < 4; ++other) EXPECT_EQ(arena::can_press(h.at(top(other))), other == k) << other;
    EXPECT_EQ(h.at(top(k)).local_scale(), (arena::Vec3{1.2f, 1.2f, 1.2f}));
    // Read before the press, since the kind of reward decides what follows: coins pay 100 at once,
    // while a box opens its own scene that must be tapped through before the pass is back.
    const std::string op = h.at(top(k)).binding().operation;
    h.scripted.fall_back_to_low(true);
    ASSERT_TRUE(h.press(top(k)));
    if (op == "SkirmPass.GettopCoins") {
      coins += 100;
    } else {
      ASSERT_TRUE(h.shown("box_scene")) << op;
      // The box's coins are taken from its actual drop instead of a fixed number, so a change to
      // the drop tables does not break this total.
      coins += g.box_opening.drop_int[0];
      ASSERT_GT(tap_until_closed(h), 0);
      EXPECT_TRUE(h.shown("PassScene")) << "a pass box returns to the pass";
    }
    EXPECT_EQ(h.store.get_int("coins"), coins);
    EXPECT_EQ(h.at("PassScene/coins_panel/coinsText").text(), std::to_string(coins));
    EXPECT_TRUE(h.shown(overlay(top(k))));
    EXPECT_EQ(h.at(overlay(top(k))).tint(), (arena::Color{0, 0, 0, 0.45f}));
    EXPECT_EQ(h.at(top(k)).local_scale(), (arena::Vec3{1, 1, 1}));
  }
  for (int k = 0; k < 4; ++k) EXPECT_FALSE(arena::can_press(h.at(top(k)))) << k;
  EXPECT_EQ(h.store.get_int("nextTopLvl"), 3);
  // Three claims at two halves each use up all 6 credits, and slot 3 would need level 7.
  EXPECT_EQ(h.store.get_int("topLvlMustBeUnlocked"), 0);
  EXPECT_EQ(h.debug.lines, (std::vector<std::string>{"0", "1", "2"})) << "each top claim writes its slot";
  ASSERT_TRUE(h.press("PassScene/back"));
  EXPECT_EQ(h.at(badge_text).text(), "5");

  // The pass screen rebuilt on the next visit shows the same.
  h.boot();
  // After the restart nothing but the saved keys can tell which slots were claimed, so the
  // overlays seen here are derived from them.
  ASSERT_TRUE(h.press(pass_button));
  for (int k = 0; k < 3; ++k) EXPECT_TRUE(h.shown(overlay(top(k)))) << k;
  EXPECT_FALSE(h.shown(overlay(top(3))));
  EXPECT_TRUE(arena::can_press(h.at(bottom(0))));
}

// The last rewarded level: reached through the points of a play, it credits bottom slot 70
// and top slot 35, and the pass then offers both (nothing else is left on either track).
TEST(PassSession, ReachingLevelSeventyOneOffersTheLastBottomAndTopRewards) {
  Harness h;
  // At level 70 the bottom track is used up, 70 - 70 = 0, and the top one holds a single half
  // credit, 71 - 70 = 1. Two points complete the 600, and level 71 raises these to 1 and 2, one
  // whole reward on each track.
  pass_at(h, 70, 70, 35, true, 598);
  auto& g = h.boot();
  g.SkirmPass.addPassPoints(2);
  EXPECT_EQ(h.store.get_int("passLvl"), 71);
  EXPECT_EQ(h.store.get_int("botLvlMustBeUnlocked"), 1);
  EXPECT_EQ(h.store.get_int("topLvlMustBeUnlocked"), 2);
  ASSERT_TRUE(h.press(pass_button));
  // Slots count from 0, so the 71st bottom reward is slot 70.
  EXPECT_EQ(g.SkirmPass.nextBotLvl, 70);
  // Whether a slot takes a press, wherever the track is scrolled: its own state.
  auto claimable = [&](const std::string& slot) { return h.at(slot).enabled() && h.at(slot).interactable(); };
  for (int i = 0; i < 71; ++i) EXPECT_EQ(claimable(bottom(i)), i == 70) << i;
  for (int k = 0; k < 36; ++k) EXPECT_EQ(claimable(top(k)), k == 35) << k;
  // can_press is asked after scrolling, as it depends on where the track stands. Section 6 holds
  // both bottom slot 70 and top slot 35, so one scroll serves both.
  scroll_to(h, pass_view, pass_section_offset(6));
  EXPECT_TRUE(arena::can_press(h.at(bottom(70))));
  EXPECT_TRUE(arena::can_press(h.at(top(35))));
}

// A top reward waits for its own level: half a credit (the level before it) offers nothing,
// on opening the pass and after the claim before it.
TEST(PassSession, ATopRewardIsClaimableFromItsLevelNotTheOneBefore) {
  struct Case {
    std::int32_t level;
    bool next_claimable;  // top slot 1, reached at level 3
  };
  // With slot 0 claimed, level 2 leaves 3 - 2 = 1 half credit, too little for slot 1, and level 3
  // leaves 4 - 2 = 2, just enough.
  for (const Case c : {Case{2, false}, Case{3, true}}) {
    SCOPED_TRACE(c.level);
    {
      // The first half checks the slots as the screen builds them from saved keys; the second
      // checks the state left by a claim made on the open screen. Both must agree on slot 1.
      Harness h;  // slot 0 claimed already
      pass_at(h, c.level, 0, 1, true);
      h.boot();
      ASSERT_TRUE(h.press(pass_button));
      EXPECT_EQ(arena::can_press(h.at(top(1))), c.next_claimable);
      EXPECT_FALSE(arena::can_press(h.at(top(0))));
    }
    Harness h;  // slot 0 claimed now
    pass_at(h, c.level, 0, 0, true);
    h.boot();
    ASSERT_TRUE(h.press(pass_button));
    ASSERT_TRUE(arena::can_press(h.at(top(0))));
    // Coins are paid without opening a box, so slot 1 can be checked right after the press. Were
    // another reward placed here, its scene would have to be closed first.
    ASSERT_EQ(h.at(top(0)).binding().operation, "SkirmPass.GettopCoins");
    ASSERT_TRUE(h.press(top(0)));
    EXPECT_EQ(arena::can_press(h.at(top(1))), c.next_claimable);
  }
}

TEST(PassSession, WithoutTheTopTrackTheBadgeCountsBottomRewardsOnly) {
  Harness h;
  // 9 - 2 = 7 bottom rewards wait. The top count is 10 half credits, five whole rewards, which
  // would make the badge 12 if the locked track were counted.
  pass_at(h, 9, 2, 0, false);
  auto& g = h.boot();
  EXPECT_TRUE(h.at(badge).active());
  EXPECT_EQ(h.at(badge_text).text(), "7");
  EXPECT_EQ(h.at(pass_img).picture(), g.SkirmPass.earnedPass);
  ASSERT_TRUE(h.press(pass_button));
  // Slots 0 to 4 are exactly the five that level 9 has earned, so it is the lock that keeps them
  // closed.
  for (int k = 0; k < 5; ++k) EXPECT_FALSE(arena::can_press(h.at(top(k)))) << k;
}

TEST(PassSession, BottomRewardsAreClaimedInOrderAndPayOnce) {
  Harness h;
  pass_at(h, 2, 0, 0, false);
  h.store.set_int("coins", 5);
  h.store.set_int("gems", 6);
  auto& g = h.boot();
  ASSERT_TRUE(h.press(pass_button));
  // The amounts below rest on this order of rewards: slot 0 pays 50 coins (5 to 55) and slot 1
  // pays 10 gems (6 to 16).
  ASSERT_EQ(h.at(bottom(0)).binding().operation, "SkirmPass.GetBotCoins");
  ASSERT_EQ(h.at(bottom(1)).binding().operation, "SkirmPass.GetBotGems");
  // Slot 1 has its credit already, yet it must wait for slot 0; after that claim the same slot
  // accepts its press.
  EXPECT_FALSE(arena::can_press(h.at(bottom(1))));
  ASSERT_TRUE(h.press(bottom(0)));
  EXPECT_EQ(h.store.get_int("coins"), 55);
  EXPECT_EQ(h.at("PassScene/coins_panel/coinsText").text(), "55");
  // A claimed slot refuses the press itself, which is what keeps a reward from being paid twice.
  EXPECT_FALSE(h.press(bottom(0)));
  ASSERT_TRUE(h.press(bottom(1)));
  EXPECT_EQ(h.store.get_int("gems"), 16);
  EXPECT_EQ(h.at("PassScene/gems_panel/gemsText").text(), "16");
  EXPECT_EQ(h.store.get_int("botLvlMustBeUnlocked"), 0);
  // Two claims move the next slot to 2, and with no credit left that slot stays closed.
  EXPECT_EQ(g.SkirmPass.nextBotLvl, 2);
  EXPECT_FALSE(arena::can_press(h.at(bottom(2))));
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(h.shown(overlay(bottom(i)))) << i;
  ASSERT_TRUE(h.press("PassScene/back"));
  EXPECT_FALSE(h.at(badge).active());
  EXPECT_EQ(h.at(pass_img).picture(), g.SkirmPass.simplePass);
}

TEST(PassSession, ABottomBoxOpensFromThePassAndReturnsToIt) {
  Harness h;
  pass_at(h, 3, 2, 0, false);  // slot 2 holds a simple box
  auto& g = h.boot();
  ASSERT_TRUE(h.press(pass_button));
  ASSERT_EQ(h.at(bottom(2)).binding().operation, "SkirmPass.GetBotSimpleBox");
  h.scripted.fall_back_to_low(true);
  ASSERT_TRUE(h.press(bottom(2)));
  EXPECT_TRUE(h.shown("box_scene"));
  // The saved kind of box: 0 for this simple one, against 2 for the midline's mega box.
  EXPECT_EQ(h.store.get_int("box"), 0);
  // The credit is gone as soon as the box opens, before it has been tapped through. The coins on
  // the pass screen behind it are already up to date too.
  EXPECT_EQ(h.store.get_int("botLvlMustBeUnlocked"), 0);
  EXPECT_EQ(h.at("PassScene/coins_panel/coinsText").text(), std::to_string(h.store.get_int("coins")));
  ASSERT_GT(tap_until_closed(h), 0);
  EXPECT_TRUE(h.shown("PassScene"));
  EXPECT_TRUE(h.shown(overlay(bottom(2))));
  EXPECT_EQ(g.SkirmPass.nextBotLvl, 3);
}

TEST(PassSession, TheMidlineBoxAtLevelSeventyFourFromSeventyTwoIsClaimedThreeTimes) {
  Harness h;
  pass_at(h, 74, 71, 36, true);
  // Replaces the 71 written by pass_at. Levels 72, 73 and 74 are then open, which makes the three
  // claims.
  h.store.set_int("minPassLvlForOpen", 72);
  auto& g = h.boot();
  ASSERT_TRUE(h.press(pass_button));
  scroll_to(h, pass_view, pass_section_offset(6));
  // Index 71 follows the last bottom reward, slot 70. The midline box shares the bottom track's
  // path scheme but has its own counter.
  const std::string box = bottom(71);
  ASSERT_EQ(h.at(box).binding().operation, "SkirmPass.GetMidlineMegaBox");
  for (int claim = 0; claim < 3; ++claim) {
    SCOPED_TRACE(claim);
    ASSERT_TRUE(arena::can_press(h.at(box)));
    EXPECT_EQ(g.SkirmPass.midLine[71]->picture(), g.SkirmPass.ActiveMidLine);
    // Unlike a reward slot, the box gets no overlay after a claim while a further level is still
    // open; the overlay comes after the third one.
    EXPECT_FALSE(h.shown(overlay(box)));
    EXPECT_EQ(h.at(box).local_scale(), (arena::Vec3{1.2f, 1.2f, 1.2f}));
    h.scripted.fall_back_to_low(true);
    ASSERT_TRUE(h.press(box));
    EXPECT_EQ(h.store.get_int("box"), 2);
    // Each claim moves the bound up by one level: 73, 74, then 75, which is above the pass's level
    // 74 and closes the box.
    EXPECT_EQ(h.store.get_int("minPassLvlForOpen"), 73 + claim);
    ASSERT_GT(tap_until_closed(h), 0);
    ASSERT_TRUE(h.shown("PassScene"));
  }
  // Waiting for level 75.
  EXPECT_FALSE(arena::can_press(h.at(box)));
  EXPECT_TRUE(h.shown(overlay(box)));
  EXPECT_EQ(h.at(box).picture(), g.SkirmPass.simpleFrame);
  EXPECT_EQ(h.at(box).local_scale(), (arena::Vec3{1, 1, 1}));
  EXPECT_EQ(g.SkirmPass.midLine[71]->picture(), g.SkirmPass.halfActiveMidLine);
  // The whole sequence is compared, so one debug line more, less or out of order on the way
  // through opening and claiming fails the test, even where the screen looks the same. The final
  // 75 is the level the box now waits for.
  EXPECT_EQ(h.debug.lines, (std::vector<std::string>{"72", "74", "73", "73", "74", "74", "74", "74", "75"}));
  EXPECT_EQ(h.store.get_int("botLvlMustBeUnlocked"), 0) << "the midline box is no bottom reward";
}

TEST(PassSession, TheMidlineBoxAtLevelSeventyOneIsClaimedOnce) {
  Harness h;
  // The top track is locked here, which shows that the midline box does not depend on the unlock.
  pass_at(h, 71, 71, 36, false);
  auto& g = h.boot();
  ASSERT_TRUE(h.press(pass_button));
  scroll_to(h, pass_view, pass_section_offset(6));
  h.scripted.fall_back_to_low(true);
  ASSERT_TRUE(h.press(bottom(71)));
  ASSERT_GT(tap_until_closed(h), 0);
  EXPECT_FALSE(arena::can_press(h.at(bottom(71))));
  EXPECT_EQ(h.store.get_int("minPassLvlForOpen"), 72);
  // Level 72 makes it claimable again.
  g.SkirmPass.addPassPoints(600);
  // The pass is left and entered again before the check, so this covers the box as a new visit
  // shows it, not a refresh of the open screen.
  ASSERT_TRUE(h.press("PassScene/back"));
  ASSERT_TRUE(h.press(pass_button));
  EXPECT_TRUE(arena::can_press(h.at(bottom(71))));
}

TEST(PassSession, PastLevelSeventyOneTheNextBottomSlotCountsOnlyRewardedLevels) {
  // Level 74 with the last two bottom rewards still waiting: slots 69 and 70.
  Harness h;
  // The credits are 71 - 69 = 2, as levels 72 to 74 add none.
  pass_at(h, 74, 69, 36, true);
  // Keeps the midline box closed at level 74, so that slot 71 can be part of the loops below as
  // one more slot that must refuse a press.
  h.store.set_int("minPassLvlForOpen", 80);
  auto& g = h.boot();
  EXPECT_EQ(h.at(badge_text).text(), "2");
  ASSERT_TRUE(h.press(pass_button));
  scroll_to(h, pass_view, pass_section_offset(6));
  // 71 rewarded levels less 2 credits gives slot 69. Counting from the real level, 74 - 2 = 72,
  // would point past the end of the bottom track.
  EXPECT_EQ(g.SkirmPass.nextBotLvl, 69);
  for (int i = 60; i <= 71; ++i) EXPECT_EQ(arena::can_press(h.at(bottom(i))), i == 69) << i;
  for (int i = 60; i <= 70; ++i) EXPECT_EQ(h.shown(overlay(bottom(i))), i < 69) << i;
  h.scripted.fall_back_to_low(true);
  ASSERT_TRUE(h.press(bottom(69)));
  // The test does not fix what slots 69 and 70 hold; a box is tapped through when there is one,
  // and any other reward leaves the pass in front.
  if (h.shown("box_scene")) {
    ASSERT_GT(tap_until_closed(h), 0);
  }
  EXPECT_TRUE(h.shown(overlay(bottom(69))));
  EXPECT_TRUE(arena::can_press(h.at(bottom(70))));
  h.scripted.fall_back_to_low(true);
  ASSERT_TRUE(h.press(bottom(70)));
  if (h.shown("box_scene")) {
    ASSERT_GT(tap_until_closed(h), 0);
  }
  EXPECT_TRUE(h.shown(overlay(bottom(70))));
  EXPECT_EQ(h.store.get_int("botLvlMustBeUnlocked"), 0);
  for (int i = 60; i <= 71; ++i) EXPECT_FALSE(arena::can_press(h.at(bottom(i)))) << i;
  ASSERT_TRUE(h.press("PassScene/back"));
  EXPECT_FALSE(h.at(badge).active());
}

TEST(PassSession, OrraAndTheTwoSkinsJoinTheCollection) {
  Harness h;
  // 17 claims cost 34 of the 72 half credits. The 38 left cover slots 17 to 35, enough to go on to
  // slot 26 without gaining levels.
  pass_at(h, 71, 71, 17, true);  // top slot 17 holds Orra
  auto& g = h.boot();
  ASSERT_TRUE(h.press(pass_button));
  scroll_to(h, pass_view, pass_section_offset(3));
  ASSERT_EQ(h.at(top(17)).binding().operation, "SkirmPass.GetHobb");
  ASSERT_TRUE(h.press(top(17)));
  EXPECT_EQ(h.store.get_int("Orralvl"), 1);
  // Exactly one entry: a second one for the same name would also upset the number of owned
  // skirmers shown below.
  EXPECT_EQ(std::count(g.box_opening.open_skirmers.begin(), g.box_opening.open_skirmers.end(), "Orra"), 1);
  EXPECT_EQ(h.at("skirmer_scene/count_of_skirmers_text").text(), "2/46");

  // On to Yarro's skin, which brings Yarro with it.
  const int yarro = 26;
  ASSERT_EQ(h.at(top(yarro)).binding().operation, "SkirmPass.GetGurrinSkin");
  // The slots in between have to be claimed one by one, because a top slot opens only after the
  // one before it. Each turn scrolls to the slot's own section, k / 5, and closes any box so that
  // the next press reaches the pass.
  for (int k = 18; k < yarro; ++k) {
    scroll_to(h, pass_view, pass_section_offset(k / 5));
    h.scripted.fall_back_to_low(true);
    ASSERT_TRUE(h.press(top(k))) << k;
    if (h.shown("box_scene")) {
    ASSERT_GT(tap_until_closed(h), 0);
  }
  }
  scroll_to(h, pass_view, pass_section_offset(yarro / 5));
  // Taken right before the claim, so that the + 1 below is due to Yarro alone.
  const std::int32_t owned = g.box_opening.counter_of_open;  // the boxes on the way may have brought some
  ASSERT_TRUE(h.press(top(yarro)));
  EXPECT_EQ(h.store.get_int("Yarrolvl"), 1);
  EXPECT_TRUE(h.store.has("Yarro6"));
  EXPECT_EQ(h.at("skirmer_scene/count_of_skirmers_text").text(), std::to_string(owned + 1) + "/46");
  EXPECT_EQ(std::count(g.box_opening.open_skirmers.begin(), g.box_opening.open_skirmers.end(), "Yarro"), 1);
}

TEST(PassSession, YarrosSkinKeepsAYarroAlreadyOwned) {
  Harness h;
  pass_at(h, 71, 71, 26, true);
  // A level and a "Yarro" amount unlike those of a new skirmer, so that a claim that set the level
  // back to 1 or cleared the amount would be caught.
  h.store.set_int("Yarrolvl", 4);
  h.store.set_int("Yarro", 33);
  h.boot();
  ASSERT_TRUE(h.press(pass_button));
  scroll_to(h, pass_view, pass_section_offset(5));
  ASSERT_TRUE(h.press(top(26)));
  EXPECT_EQ(h.store.get_int("Yarrolvl"), 4);
  EXPECT_EQ(h.store.get_int("Yarro"), 33);
  EXPECT_EQ(h.store.get_int("Yarro6"), 1);
}

// What the pass screen hands out, slot by slot.
TEST(PassContent, SeventyOneBottomRewardsThirtySixTopRewardsAndTheMidlineBox) {
  Harness h;
  auto& g = h.boot();
  const auto& pass = g.SkirmPass;
  // The sets are used in both directions: every slot's operation must be in its set, and `seen`
  // must end up equal to the set, so neither an unexpected kind nor an absent one gets through.
  const std::set<std::string> bottom_ops{"SkirmPass.GetBotGems", "SkirmPass.GetBotCoins", "SkirmPass.GetBotSimpleBox",
                                         "SkirmPass.GetBotMidBox", "SkirmPass.GetBotMegaBox"};
  const std::set<std::string> top_ops{"SkirmPass.GettopCoins", "SkirmPass.GetTopMidBox", "SkirmPass.GetTopMegaBox",
                                      "SkirmPass.GetHobb", "SkirmPass.GetHobbSkin", "SkirmPass.GetGurrinSkin"};
  std::set<std::string> seen;
  for (int i = 0; i < 71; ++i) {
    const auto& op = pass.botReward[i]->binding().operation;
    EXPECT_TRUE(bottom_ops.contains(op)) << i << " " << op;
    seen.insert(op);
    // Ties the game's own slot list to the paths the other tests press; if the sections were
    // regrouped, bottom() and top() would have to follow.
    EXPECT_EQ(pass.botReward[i]->path(), bottom(i));
  }
  EXPECT_EQ(seen, bottom_ops) << "every kind of bottom reward is on the track";
  EXPECT_EQ(pass.botReward[71]->binding().operation, "SkirmPass.GetMidlineMegaBox");
  std::map<std::string, int> at;
  seen.clear();
  for (int k = 0; k < 36; ++k) {
    const auto& op = pass.topReward[k]->binding().operation;
    EXPECT_TRUE(top_ops.contains(op)) << k << " " << op;
    seen.insert(op);
    // Later slots overwrite earlier ones, so this holds the last slot of each operation. For the
    // three operations that the loop below finds exactly once, it is the only slot, which makes
    // the order check at the end meaningful.
    at[op] = k;
    EXPECT_EQ(pass.topReward[k]->path(), top(k));
  }
  EXPECT_EQ(seen, top_ops);
  for (const char* once : {"SkirmPass.GetHobb", "SkirmPass.GetHobbSkin", "SkirmPass.GetGurrinSkin"}) {
    int n = 0;
    for (int k = 0; k < 36; ++k) n += pass.topReward[k]->binding().operation == once;
    EXPECT_EQ(n, 1) << once;
  }
  EXPECT_LT(at["SkirmPass.GetHobb"], at["SkirmPass.GetHobbSkin"]) << "Orra comes before Orra's skin";
  // The midline has 72 pieces, one for each bottom slot and one for the box, grouped by tens like
  // the bottom track, with 70 and 71 in mid_6.
  for (int i = 0; i < 72; ++i) EXPECT_EQ(pass.midLine[i]->parent()->name(), "mid_" + std::to_string(std::min(i / 10, 6)));
}

}  // namespace
