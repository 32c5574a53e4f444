// Where the player stands on the tracks: the road opens at the next reward and marks
// the player's place, the pass tells its slots' states apart and ends its line at the
// level, the main menu reads in numbers, and a character won on a track is revealed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "collection/skirmers.hpp"
#include "core/roster.hpp"
#include "platform/audio.hpp"
#include "platform/layout.hpp"
#include "track_session.hpp"

namespace {

using namespace arena::testing;

constexpr std::string_view road_button = "main_scene/road_panel/road_button";
constexpr std::string_view pass_button = "main_scene/pass_panel/pass_button";
constexpr std::string_view mark = "RoadScene/road/content/you_are_here";
constexpr std::string_view reveal = "won_character";

std::string road_reward(int level) {
  return "RoadScene/road/content/part_" + std::to_string((level - 1) / 6) + "/reward_" + std::to_string(level);
}
std::string pass_slot(const char* track, int i) {
  const int per = std::string_view(track) == "top" ? 5 : 10;
  return std::string("PassScene/track/content/") + track + "_" + std::to_string(std::min(i / per, 6)) + "/slot_" +
         std::to_string(i);
}
std::string pass_tick(const char* track, int i) {
  std::string slot = pass_slot(track, i);
  return slot.replace(slot.rfind("slot_"), 5, "tick_");
}
std::string midline(const std::string& item, int i) {
  return "PassScene/track/content/mid_" + std::to_string(std::min(i / 10, 6)) + "/" + item + "_" + std::to_string(i);
}

// Every section of a track shown, so that a layout places what the culling hid.
arena::Layout whole_track(Harness& h, std::string_view content) {
  for (const auto& section : h.at(content).children()) section->set_active(true);
  return arena::Layout(h.game().tree());
}

float centre_x(const arena::Layout& l, arena::Element& e) {
  const arena::Rect r = l.rect(e);
  return r.x + r.w / 2;
}

// --- The trophy road ---

TEST(RoadWhereAmI, TheRoadOpensWithTheNextRewardInView) {
  struct Case {
    std::int32_t cups, next;
    int shown_level;  // the reward that must stand in the view
  };
  const Case cases[] = {
      {3, 1, 1},        // nothing reached yet: the first reward
      {420, 5, 5},      // just off the first screen
      {420, 9, 9},      // in the second section
      {2600, 40, 40},   // far along, in a section hidden at first
      {18600, 102, 102}, // the last reward, against the end of the road
      {20000, 150, 102}, // every reward claimed: the road's end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cups << " trophies, next " << c.next);
    Harness h;
    h.store.set_int("cups", c.cups);
    h.store.set_int("NextTropyhLvlToOPen", c.next);
    h.boot();
    ASSERT_TRUE(h.press(road_button));
    h.frames(2);  // the culling shows the section the view came to
    arena::Element& reward = h.at(road_reward(c.shown_level));
    EXPECT_TRUE(reward.active_in_tree());
    const arena::Layout l(h.game().tree());
    const arena::Rect view = l.rect(h.at(road_view)), r = l.rect(reward);
    EXPECT_GE(r.x, view.x);
    EXPECT_LE(r.x + r.w, view.x + view.w);
  }
}

TEST(RoadWhereAmI, TheMarkStandsBetweenTheLevelReachedAndTheNext) {
  struct Case {
    std::int32_t cups;
    int from, to;   // the levels it stands between (0: the start)
    float along;    // how far from `from` to `to`
  };
  const Case cases[] = {
      {0, 0, 1, 0},        {3, 0, 1, 0.6f},     {5, 1, 2, 0},     {7, 1, 2, 0.4f},
      {420, 13, 14, 0.4f}, {1050, 25, 26, 0.5f}, {39, 4, 5, 0.9f}, {-3, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cups << " trophies");
    Harness h;
    h.store.set_int("cups", c.cups);
    h.boot();
    ASSERT_TRUE(h.press(road_button));
    ASSERT_TRUE(h.shown(mark));
    const arena::Layout l = whole_track(h, "RoadScene/road/content");
    const auto at = [&](int level) {
      return centre_x(l, h.at(level == 0 ? std::string("RoadScene/road/content/start/trophy") : road_reward(level)));
    };
    const float want = at(c.from) + c.along * (at(c.to) - at(c.from));
    EXPECT_NEAR(centre_x(l, h.at(mark)), want, 1.0f);
  }
}

TEST(RoadWhereAmI, PastTheLastLevelTheMarkStaysAtTheRoadsEnd) {
  Harness h;
  h.store.set_int("cups", 100000);
  h.boot();
  ASSERT_TRUE(h.press(road_button));
  const arena::Layout l = whole_track(h, "RoadScene/road/content");
  EXPECT_NEAR(centre_x(l, h.at(mark)), centre_x(l, h.at(road_reward(102))), 1.0f);
}

TEST(RoadWhereAmI, TheRoadShowsTheTrophiesAndCountsWhatAClaimPays) {
  Harness h;
  h.store.set_int("cups", 420);
  h.store.set_int("coins", 480);
  h.store.set_int("gems", 300);
  h.boot();
  ASSERT_TRUE(h.press(road_button));
  h.frames(1);
  EXPECT_EQ(h.at("RoadScene/trophies_panel/road_trophies_text").text(), "420");
  arena::Element& coins = h.at("RoadScene/coins_panel/road_coins_text");
  EXPECT_EQ(coins.text(), "480");
  EXPECT_EQ(h.at("RoadScene/gems_panel/road_gems_text").text(), "300");
  ASSERT_TRUE(h.press(road_reward(1)));  // 25 coins
  EXPECT_EQ(coins.text(), "505");
  h.frames(6);
  EXPECT_NE(coins.drawn_text(), "505") << "the counter counts up to what the claim paid";
  h.run_for(1);
  EXPECT_EQ(coins.drawn_text(), "505");
}

// Every coin and gem reward says the amount it pays; what the press gives is its argument.
TEST(RoadWhereAmI, EveryRewardOfCoinsOrGemsShowsItsAmount) {
  Harness h;
  h.boot();
  int seen = 0;
  for (int level = 1; level <= h.game().TrothyRoad.last_level(); ++level) {
    arena::Element& r = h.at(road_reward(level));
    const auto& b = r.binding();
    if (b.operation != "TrothyRoad.getTrophyRoadCoins" && b.operation != "TrothyRoad.getTrophyRoadGems") continue;
    ++seen;
    EXPECT_EQ(r.at("label").text(), "+" + std::to_string(static_cast<int>(b.number))) << level;
  }
  EXPECT_GT(seen, 50);
}

TEST(MainMenuRoadBar, TheBarReadsInTrophiesTowardTheNextLevel) {
  struct Case {
    std::int32_t cups;
    const char* text;
  };
  const Case cases[] = {{0, "0 / 5"}, {7, "7 / 10"}, {420, "420 / 450"}, {1050, "1050 / 1100"}, {10700, "10700 / 11000"},
                        {-3, "-3 / 5"}};
  for (const Case& c : cases) {
    Harness h;
    h.store.set_int("cups", c.cups);
    h.boot();
    EXPECT_EQ(h.at("main_scene/road_panel/road_button/road_progress_text").text(), c.text) << c.cups;
  }
  // After battles the road re-reads the total.
  Harness h;
  auto& g = h.boot();
  h.store.set_int("cups", 12);
  g.TrothyRoad.CheckCups();
  EXPECT_EQ(h.at("main_scene/road_panel/road_button/road_progress_text").text(), "12 / 20");
}

// --- The season pass ---

enum class State { claimed, claimable, waiting, locked };

State state_of(Harness& h, const char* track, int i) {
  arena::Element& slot = h.at(pass_slot(track, i));
  const bool tick = i < 71 && h.at(pass_tick(track, i)).active();
  const bool lock = slot.at("lock").active();
  // It beats a few times as it becomes claimable, then rests lit: a still screen draws nothing.
  const auto& calls = slot.animation_log();
  const bool pulsing = !calls.empty() && calls.back().kind == arena::AnimationCall::Kind::play && calls.back().name == "pulse";
  EXPECT_FALSE(tick && lock) << track << " " << i;
  EXPECT_EQ(pulsing, slot.enabled()) << track << " " << i << ": only the slot that can be claimed beats";
  if (tick) return State::claimed;
  if (lock) return State::locked;
  return pulsing ? State::claimable : State::waiting;
}

// Level 12, five bottom and two top rewards claimed, the top track unlocked.
void pass_at_twelve(Harness& h) {
  h.store.set_int("passPoints", 100);
  h.store.set_int("passLvl", 12);
  h.store.set_int("botLvlMustBeUnlocked", 7);
  h.store.set_int("topLvlMustBeUnlocked", 9);
  h.store.set_int("nextTopLvl", 2);
  h.store.set_int("pass", 1);
  h.store.set_int("botIsOpen", 0);
  h.store.set_int("minPassLvlForOpen", 71);
}

TEST(PassStates, EverySlotShowsWhetherItIsClaimedClaimableOrLocked) {
  Harness h;
  pass_at_twelve(h);
  h.boot();
  ASSERT_TRUE(h.press(pass_button));
  struct Case {
    const char* track;
    int from, to;  // slots, both ends in
    State state;
  };
  const Case cases[] = {
      {"bot", 0, 4, State::claimed},  {"bot", 5, 5, State::claimable}, {"bot", 6, 11, State::waiting},
      {"bot", 12, 71, State::locked}, {"top", 0, 1, State::claimed},   {"top", 2, 2, State::claimable},
      {"top", 3, 5, State::waiting},  {"top", 6, 35, State::locked},
  };
  for (const Case& c : cases)
    for (int i = c.from; i <= c.to; ++i) EXPECT_EQ(state_of(h, c.track, i), c.state) << c.track << " " << i;

  // A claim moves each state on by one.
  ASSERT_TRUE(h.press(pass_slot("bot", 5)));
  ASSERT_TRUE(h.press(pass_slot("top", 2)));
  for (const char* track : {"bot", "top"}) {
    const int claimed = std::string_view(track) == "bot" ? 5 : 2;
    EXPECT_EQ(state_of(h, track, claimed), State::claimed) << track;
    EXPECT_EQ(state_of(h, track, claimed + 1), State::claimable) << track;
  }
}

TEST(PassStates, TheMidlineBoxIsLockedUntilItsLevelAndClaimableFromIt) {
  for (const std::int32_t level : {70, 71}) {
    Harness h;
    pass_at_twelve(h);
    h.store.set_int("passLvl", level);
    h.store.set_int("botLvlMustBeUnlocked", 0);
    h.boot();
    ASSERT_TRUE(h.press(pass_button));
    EXPECT_EQ(state_of(h, "bot", 71), level >= 71 ? State::claimable : State::locked) << level;
    if (level < 71) continue;
    // Claimed, it waits for the next level under its padlock, at rest.
    scroll_to(h, pass_view, 1e6f, 400);
    h.scripted.fall_back_to_low(true);  // the mega box it gives
    ASSERT_TRUE(h.press(pass_slot("bot", 71)));
    EXPECT_EQ(state_of(h, "bot", 71), State::locked);
  }
}

TEST(PassStates, TheTopTrackUnlockedMakesItsFirstSlotClaimable) {
  Harness h;
  pass_at_twelve(h);
  h.store.set_int("pass", 0);
  h.store.set_int("nextTopLvl", 0);
  h.store.set_int("topLvlMustBeUnlocked", 13);
  h.store.set_int("gems", 200);
  h.boot();
  ASSERT_TRUE(h.press(pass_button));
  ASSERT_TRUE(h.press("PassScene/locks/unlock"));
  ASSERT_TRUE(h.press("confirm/card/yes"));  // the unlock asks first
  EXPECT_EQ(state_of(h, "top", 0), State::claimable);
  EXPECT_EQ(state_of(h, "top", 1), State::waiting);
  EXPECT_EQ(state_of(h, "top", 6), State::locked);
}

// The lit line ends where the level's number stands, and a top reward stands over the level that gives it.
TEST(PassLine, TheLineEndsAtTheLevelAndTopRewardsStandOverTheirLevels) {
  for (const std::int32_t level : {1, 2, 12, 36, 70}) {
    SCOPED_TRACE(testing::Message() << "level " << level);
    Harness h;
    pass_at_twelve(h);
    h.store.set_int("passLvl", level);
    h.store.set_int("botLvlMustBeUnlocked", 0);
    h.boot();
    ASSERT_TRUE(h.press(pass_button));
    const arena::Layout l = whole_track(h, "PassScene/track/content");
    // level_i is the number of level i + 1.
    const float number = centre_x(l, h.at(midline("level", level - 1)));
    arena::Element& tip = h.at(midline("segment", level));
    ASSERT_EQ(tip.picture(), h.game().SkirmPass.halfActiveMidLine);
    EXPECT_NEAR(centre_x(l, tip), number, 1.0f) << "the half-lit segment's tip stands on the level's number";
    for (int i = 0; i < 71; ++i) {
      arena::Element& s = h.at(midline("segment", i));
      if (s.picture() != h.game().SkirmPass.ActiveMidLine) continue;
      const arena::Rect r = l.rect(s);
      EXPECT_LE(r.x + r.w, number + 1.0f) << "segment " << i << " runs past the level";
    }
  }
  Harness h;
  h.boot();
  ASSERT_TRUE(h.press(pass_button));
  const arena::Layout l = whole_track(h, "PassScene/track/content");
  for (int k = 0; k < 36; ++k)
    EXPECT_NEAR(centre_x(l, h.at(pass_slot("top", k))), centre_x(l, h.at(midline("level", 2 * k))), 1.0f)
        << "top reward " << k << " and level " << 2 * k + 1;
}

// --- A character won on a track ---

void expect_revealed(Harness& h, const char* id, const std::string& picture) {
  ASSERT_TRUE(h.shown(reveal));
  const std::string at(reveal);
  EXPECT_EQ(h.at(at + "/name").text(), h.game().box_opening.name_in_force(id));
  EXPECT_EQ(h.at(at + "/Skirmer/skirmer_image").picture(), picture);
  const auto rarity = arena::skirmers::display_rarity(arena::rarity_of(id));
  EXPECT_EQ(h.at(at + "/rarity").text(), h.game().skirmers.labels.rare[static_cast<std::size_t>(rarity.label)]);
  EXPECT_EQ(h.at(at + "/rarity").text_color(), rarity.colour);
  EXPECT_EQ(h.at(at + "/description").text(), h.game().box_opening.description_in_force(id));
  EXPECT_EQ(h.audio.count(arena::new_character_sound(arena::rarity_of(id))), 1);
  EXPECT_EQ(h.at(at + "/Skirmer").playing(), "Skirmer_appearance");
  // A tap puts it away, over the screen it was won on.
  ASSERT_TRUE(h.press(at + "/close"));
  EXPECT_FALSE(h.shown(reveal));
}

// A pass at level 60, the top track unlocked and claimed up to `slot`.
void pass_at_sixty(Harness& h, int slot) {
  pass_at_twelve(h);
  h.store.set_int("passLvl", 60);
  h.store.set_int("botLvlMustBeUnlocked", 0);
  h.store.set_int("nextTopLvl", slot);
  h.store.set_int("topLvlMustBeUnlocked", 4);
}

// Opens the pass, scrolls to the top reward `slot` and claims it.
void claim_top(Harness& h, int slot) {
  h.boot();
  ASSERT_TRUE(h.press(pass_button));
  scroll_to(h, pass_view, 200.f + 268.f * static_cast<float>(slot) - 400.f, 200);
  ASSERT_TRUE(h.press(pass_slot("top", slot)));
}

TEST(WonCharacter, ACharacterWonOnTheRoadIsRevealed) {
  Harness h;
  h.store.set_int("cups", 420);
  h.store.set_int("NextTropyhLvlToOPen", 5);
  h.boot();
  ASSERT_TRUE(h.press(road_button));
  ASSERT_TRUE(h.press(road_reward(5)));  // Wolle
  expect_revealed(h, "Wolle", h.game().box_opening.simple_skirmers_img[static_cast<std::size_t>(arena::index_of("Wolle"))]);
  EXPECT_TRUE(h.shown("RoadScene"));
  EXPECT_EQ(h.store.get_int("NextTropyhLvlToOPen"), 6);
}

TEST(WonCharacter, ACharacterWonOnThePassIsRevealed) {
  struct Case {
    const char* what;
    int slot;
    const char* id;
    std::string picture;
  };
  Harness probe;
  probe.boot();
  const Case cases[] = {
      {"Orra", 17, "Orra", probe.game().box_opening.simple_skirmers_img[static_cast<std::size_t>(arena::index_of("Orra"))]},
      {"Yarro with its skin", 26, "Yarro", "skin/Yarro/6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h;
    pass_at_sixty(h, c.slot);
    claim_top(h, c.slot);
    expect_revealed(h, c.id, c.picture);
    EXPECT_TRUE(h.shown("PassScene"));
  }
}

TEST(WonCharacter, ACharacterAlreadyOwnedIsNotRevealedAgain) {
  Harness h;
  h.store.set_int("cups", 420);
  h.store.set_int("NextTropyhLvlToOPen", 13);
  h.store.set_int("Yarrolvl", 3);  // the pass gave Yarro first
  h.boot();
  ASSERT_TRUE(h.press(road_button));
  h.frames(2);                            // the road opened at it: its section comes in
  ASSERT_TRUE(h.press(road_reward(13)));  // Yarro
  EXPECT_FALSE(h.shown(reveal));
  EXPECT_EQ(h.store.get_int("NextTropyhLvlToOPen"), 14);

  Harness p;
  pass_at_sixty(p, 26);
  p.store.set_int("Yarrolvl", 2);
  claim_top(p, 26);
  EXPECT_FALSE(p.shown(reveal));
  EXPECT_EQ(p.store.get_int("Yarro6"), 1);
}

}  // namespace
