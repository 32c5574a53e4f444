// What a player hears, read from the headless platform's record: every sound of a
// whole box in order, the fanfare of a new character, the refusal of a press the
// game turns down, a battle's end, the claims, a notice, and the loop behind the menus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/battle_session.hpp"
#include "boxes/box_session.hpp"
#include "core/roster.hpp"
#include "platform/audio.hpp"

namespace {

using namespace arena::testing;
using arena::Music;
using arena::Sound;

std::vector<std::string> names(const std::vector<Sound>& sounds) {
  std::vector<std::string> out;
  for (Sound s : sounds) out.emplace_back(arena::sound_name(s));
  return out;
}

// What was heard since the last call.
std::vector<std::string> heard(Harness& h) {
  // Copied before the record is cleared, so each call starts a new stretch. Sounds a test does not
  // drain turn up in its next expectation.
  auto out = names(h.audio.played);
  h.audio.played.clear();
  return out;
}

using Heard = std::vector<std::string>;

TEST(Sounds, AWholeSimpleBoxIsHeardStepByStep) {
  Harness h;
  h.boot();
  EXPECT_EQ(h.audio.loop, Music::menus);
  h.scripted.push({30, 0, 9, 4, 2});  // coins, 9 of Kerra's points, gems
  ASSERT_TRUE(h.press(free_box));
  // The operation's own sound comes before the press that caused it, because the order of the
  // record is compared too.
  EXPECT_EQ(heard(h), (Heard{"box_shake", "press"}));
  // The loop is checked after a frame has run, here and at the close, not straight after the
  // press.
  h.frames(1);
  EXPECT_EQ(h.audio.loop, Music::none) << "no loop over the box";

  ASSERT_TRUE(h.tap(tap_panel));
  EXPECT_EQ(heard(h), (Heard{"box_open", "coins", "press"}));
  ASSERT_TRUE(h.tap(tap_panel));
  EXPECT_EQ(heard(h), (Heard{"power_points", "press"}));
  // The points count up over frames, so the ticks fall in this wait and not in the tap before it.
  // One tick comes per four points: 9 gives two, and the ninth point is silent.
  ASSERT_TRUE(h.wait_until_pressable(tap_panel));
  EXPECT_EQ(heard(h), (Heard{"count_tick", "count_tick"})) << "9 points tick at the 4th and the 8th";
  ASSERT_TRUE(h.tap(tap_panel));
  EXPECT_EQ(heard(h), (Heard{"gems", "press"}));
  ASSERT_TRUE(h.tap(tap_panel));  // the result list
  ASSERT_TRUE(h.tap(tap_panel));  // the close
  EXPECT_EQ(heard(h), (Heard{"press", "press"}));
  EXPECT_FALSE(h.shown("box_scene"));
  h.frames(1);
  EXPECT_EQ(h.audio.loop, Music::menus);
}

TEST(Sounds, ALegendaryRevealPlaysItsFanfareOnce) {
  Harness h;
  h.boot();
  // Set on the running game after boot, just before the box that depends on it.
  h.game().rate_game.time = 4;  // a simple box's forced legendary
  h.scripted.push({24, 0, 4});
  ASSERT_TRUE(h.press(free_box));
  ASSERT_GT(tap_until_closed(h), 0);
  // Guards the premise: code 1 is the legendary entry in the fanfare table, so a change to Ulvra's
  // rarity stops the test here rather than at the counts below.
  ASSERT_EQ(arena::rarity_of("Ulvra"), 1);
  // Nothing was drained since boot, so these counts cover the whole box, not just the reveal.
  EXPECT_EQ(h.audio.count(Sound::new_legendary), 1);
  for (Sound other : {Sound::new_rare, Sound::new_super_rare, Sound::new_epic, Sound::new_mythic, Sound::new_chromatic})
    EXPECT_EQ(h.audio.count(other), 0) << arena::sound_name(other);
}

TEST(Sounds, EachRarityHasItsOwnFanfare) {
  // Indexed by rarity code, where a lower code is the grander one: 0 is chromatic and 5 is rare.
  const Sound by_code[] = {Sound::new_chromatic, Sound::new_legendary, Sound::new_mythic,
                           Sound::new_epic,      Sound::new_super_rare, Sound::new_rare};
  for (int code = 0; code <= 5; ++code) EXPECT_EQ(arena::new_character_sound(code), by_code[code]) << code;
  EXPECT_EQ(arena::new_character_sound(6), Sound::new_rare) << "no code outside the boxes is grander than rare";
  // Name and sound must convert back and forth without loss; two sounds sharing one name would
  // fail for at least one of them.
  for (int i = 0; i < arena::sound_count; ++i) {
    const auto s = static_cast<Sound>(i);
    EXPECT_EQ(arena::sound_named(arena::sound_name(s)), s) << i;
  }
}

// Presses the operation turns down are heard as a refusal, never as a press.
TEST(Sounds, ARefusedPressPlaysTheRefusalAndNothingElse) {
  // The prepare step writes the store before boot, and the press step runs on the booted game. A
  // press counts as true when the button could be pressed, even if its operation then refuses. The
  // pass case drains the sounds of opening its screen first, so that the refusal stands alone.
  struct Case {
    const char* what;
    std::function<void(Harness&)> prepare;
    std::function<bool(Harness&)> press;
  };
  const Case cases[] = {
      {"a middle box with 199 coins", [](Harness& h) { h.store.set_int("coins", 199); },
       [](Harness& h) { return h.press(mid_box); }},
      {"a mega box with 48 gems", [](Harness& h) { h.store.set_int("gems", 48); },
       [](Harness& h) { return h.press(mega_box); }},
      {"the shop's mega box with 48 gems", [](Harness& h) { h.store.set_int("gems", 48); },
       [](Harness& h) { return h.session().show("ShopScene").ok() && h.press(shop_mega_box); }},
      {"the pass unlocked with too few gems", [](Harness& h) { h.store.set_int("gems", 10); },
       [](Harness& h) { return h.press("main_scene/pass_panel/pass_button") && (heard(h), true) &&
                               h.press("PassScene/locks/unlock"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h;
    c.prepare(h);
    h.boot();
    ASSERT_TRUE(c.press(h));
    EXPECT_EQ(heard(h), (Heard{"refused"}));
  }
}

// With 1000 coins in both rounds, the points alone decide: 20 buy level 2, while 19 leave level 1.
TEST(Sounds, AnUpgradeIsALevelUpAndOneShortOfPointsIsRefused) {
  for (const bool enough : {true, false}) {
    SCOPED_TRACE(enough);
    Harness h;
    choose(h, "Kerra", 1, 0);
    h.store.set_int(arena::keys::points("Kerra"), enough ? 20 : 19);
    h.store.set_int("coins", 1000);
    auto& g = h.boot();
    // The character is chosen directly and the screen shown through the session, so no earlier
    // button press adds to what is heard.
    g.skirmers.clicked_name = "Kerra";
    ASSERT_TRUE(h.session().show("upgrade_skirmers").ok());
    ASSERT_TRUE(h.session().press_op("skirmers.upgrade").ok());
    EXPECT_EQ(heard(h), (enough ? Heard{"level_up", "press"} : Heard{"refused"}));
    EXPECT_EQ(h.store.get_int(arena::keys::level("Kerra")), enough ? 2 : 1);
  }
}

TEST(Sounds, APlayEndsWonWhenItGainedTrophiesAndLostWhenNot) {
  struct Case {
    std::int32_t cups, draw;
    const char* end;
  };
  // From 126 trophies the top draw wins all four; from 318 the lowest loses all four.
  for (const Case c : {Case{126, 149, "battle_won"}, Case{318, 0, "battle_lost"}}) {
    SCOPED_TRACE(c.end);
    Harness h;
    choose(h, "Kerra", 1, c.cups);
    h.boot();
    // One script for each of the four battles, queued before the play button is pressed.
    for (int p = 0; p < 4; ++p) script_panel(h, c.draw);
    ASSERT_TRUE(h.press(play_button));
    EXPECT_EQ(heard(h), (Heard{"press"}));
    h.frames(1);
    EXPECT_EQ(h.audio.loop, Music::none) << "no loop while waiting for the battles";
    // The result arrives some frames later. The limit of 120 turns a screen that fails to come
    // into a failed assertion instead of an endless loop.
    for (int f = 0; f < 120 && !h.shown("play_scene"); ++f) h.frames(1);
    ASSERT_TRUE(h.shown("play_scene"));
    EXPECT_EQ(heard(h), (Heard{c.end}));
    ASSERT_TRUE(h.press(play_back));
    h.frames(1);
    EXPECT_EQ(h.audio.loop, Music::menus);
  }
}

// With 10 trophies the road stands at level 2 and the next reward to open is 1, so reward 1 is
// reached but still unclaimed.
TEST(Sounds, ClaimsOnTheRoadAndThePassAreHeard) {
  Harness h;
  h.store.set_int("cups", 10);  // road level 2
  h.store.set_int("NextTropyhLvlToOPen", 1);
  h.boot();
  ASSERT_TRUE(h.press("main_scene/road_panel/road_button"));
  // Drops the sounds of opening the screen, so the next check hears the claim alone; the pass
  // below does the same.
  heard(h);
  ASSERT_TRUE(h.press("RoadScene/road/content/part_0/reward_1"));
  EXPECT_EQ(heard(h), (Heard{"claim", "press"}));
  ASSERT_TRUE(h.press("RoadScene/back"));
  ASSERT_TRUE(h.press("main_scene/pass_panel/pass_button"));
  heard(h);
  ASSERT_TRUE(h.press("PassScene/track/content/bot_0/slot_0"));
  EXPECT_EQ(heard(h), (Heard{"claim", "press"}));
}

// The second message stays silent while the first is up. Pressing ok brings it forward, so its
// notice is recorded ahead of that press.
TEST(Sounds, AMessageToThePlayerIsHeardWhenItComesUp) {
  Harness h;
  h.boot();
  h.game().show_message("A", "first");
  h.game().show_message("B", "waits its turn");
  EXPECT_EQ(heard(h), (Heard{"notice"}));
  ASSERT_TRUE(h.press("notice/card/ok"));
  EXPECT_EQ(heard(h), (Heard{"notice", "press"}));
}

}  // namespace
