// A player's sessions with the play button: the waiting screen and its star, the
// battles on the play screen, the way back, the advert every eighth press and how
// the box adverts share its count, and the rank band every screen then shows.
#include <gtest/gtest.h>

#include "battle/battle_session.hpp"
#include "boxes/box_session.hpp"

namespace {

using namespace arena::testing;

TEST(PlaySession, TheFirstStartCreatesTheTotalAndALaterOneShowsIt) {
  Harness fresh;
  fresh.boot();
  EXPECT_TRUE(fresh.store.has("cups"));
  EXPECT_EQ(fresh.store.get_int("cups"), 0);
  EXPECT_EQ(fresh.at(total_cups_text).text(), "0");

  Harness later;
  later.store.set_int("cups", 77);
  later.boot();
  EXPECT_EQ(later.store.get_int("cups"), 77);
  EXPECT_EQ(later.at(total_cups_text).text(), "77");
}

// Level 1 from 126 trophies: even the highest draw wins all four battles.
TEST(PlaySession, APlayAtLevelOneFrom126TrophiesWinsAllFour) {
  Harness h;
  choose(h, "Kerra", 1, 126);
  h.store.set_int("cups", 126);
  auto& g = h.boot();
  for (int p = 0; p < 4; ++p) script_panel(h, 149);

  ASSERT_TRUE(h.press(play_button));
  EXPECT_TRUE(h.shown("wait_scene"));
  EXPECT_EQ(h.at(star).playing(), "fight_anim");
  EXPECT_FALSE(h.shown("play_scene"));
  EXPECT_TRUE(h.shown("main_scene"));
  h.run_for(0.45);
  EXPECT_TRUE(h.shown("wait_scene"));
  EXPECT_EQ(h.store.get_int("Kerracups"), 126);  // nothing decided yet
  EXPECT_TRUE(h.scripted.draws().empty());
  h.run_for(0.1);
  EXPECT_TRUE(h.shown("play_scene"));
  EXPECT_FALSE(h.shown("wait_scene"));
  EXPECT_EQ(h.at(star).playing(), "");
  EXPECT_TRUE(h.shown("main_scene"));

  EXPECT_EQ(h.scripted.left(), 0u);
  for (int p = 1; p <= 4; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(h.at(battle(p, "lose_win_text")).text(), "VICTORY");
    EXPECT_EQ(h.at(battle(p, "fight_cups_counter")).text(), "+8");
    EXPECT_EQ(h.at(slot(p, 1, "cup_place/Text")).text(), std::to_string(126 + 8 * (p - 1)));
  }
  EXPECT_EQ(h.store.get_int("Kerracups"), 158);
  EXPECT_EQ(h.store.get_int("cups"), 158);
  EXPECT_EQ(g.play.passCoins, 40);
  EXPECT_EQ(h.at(pass_text).text(), "40");
  EXPECT_EQ(h.at(pass_text2).text(), "40");
  EXPECT_EQ(h.at(total_cups_text).text(), "158");
  EXPECT_EQ(h.at(place_text).text(), "9745");

  ASSERT_TRUE(h.press(play_back));
  EXPECT_FALSE(h.shown("play_scene"));
  EXPECT_FALSE(h.shown("wait_scene"));
  EXPECT_TRUE(h.shown("main_scene"));
}

// From 318 trophies even the lowest draw loses every battle.
TEST(PlaySession, APlayAtLevelOneFrom318TrophiesLosesAllFour) {
  Harness h;
  choose(h, "Kerra", 1, 318);
  auto& g = h.boot();
  for (int p = 0; p < 4; ++p) script_panel(h, 0);
  ASSERT_TRUE(play_and_back(h));
  for (int p = 1; p <= 4; ++p) EXPECT_EQ(h.at(battle(p, "lose_win_text")).text(), "DEFIT") << p;
  EXPECT_EQ(h.store.get_int("Kerracups"), 294);
  EXPECT_EQ(h.store.get_int("cups"), -24);
  EXPECT_EQ(g.play.passCoins, 0);
  EXPECT_EQ(h.at(pass_text).text(), "0");
  EXPECT_EQ(h.at(total_cups_text).text(), "-24");
}

// Presses 1 to 7 wait half a second for the battles; press 8 shows the advert, the
// reward popup and its 5 gems, and waits 0.2 seconds longer; press 9 counts anew.
TEST(PlaySession, EveryEighthPressShowsTheAdvertAndItsFiveGems) {
  Harness h;
  auto& g = h.boot();
  h.scripted.fall_back_to_low(true);
  for (int press = 1; press <= 17; ++press) {
    SCOPED_TRACE(press);
    const bool advert = press % 8 == 0;
    ASSERT_TRUE(h.press(play_button));
    EXPECT_EQ(g.play.ads_counter, press % 8);
    EXPECT_EQ(h.shown("RewardScene"), advert);
    EXPECT_EQ(h.store.get_int("gems"), 5 * (press / 8));
    EXPECT_EQ(h.at(menu_gems_text).text(), std::to_string(5 * (press / 8)));
    const std::int32_t before = h.store.get_int("Kerracups");
    EXPECT_EQ(h.shown("wait_scene"), !advert);
    h.run_for(0.15);
    EXPECT_EQ(h.shown("wait_scene"), !advert);
    h.run_for(0.1);
    EXPECT_TRUE(h.shown("wait_scene"));
    EXPECT_EQ(h.at(star).playing(), "fight_anim");
    h.run_for(advert ? 0.4 : 0.2);
    EXPECT_FALSE(h.shown("play_scene"));
    EXPECT_EQ(h.store.get_int("Kerracups"), before);
    h.run_for(0.1);
    EXPECT_TRUE(h.shown("play_scene"));
    EXPECT_NE(h.store.get_int("Kerracups"), before);
    if (advert) {
      ASSERT_TRUE(h.press(reward_close));
      EXPECT_FALSE(h.shown("RewardScene"));
    }
    ASSERT_TRUE(h.press(play_back));
  }
}

// A box advert in between sets the shared count back to zero: the play button's
// advert then comes at the eighth press after it.
TEST(PlaySession, ABoxAdvertInBetweenRestartsTheCountOfEight) {
  Harness h;
  auto& g = h.boot();
  h.scripted.fall_back_to_low(true);
  for (int press = 1; press <= 3; ++press) ASSERT_TRUE(play_and_back(h));
  EXPECT_EQ(g.play.ads_counter, 3);
  for (int box = 1; box <= 2; ++box) {
    ASSERT_TRUE(h.press(free_box));
    EXPECT_EQ(h.shown("RewardScene"), box == 2);
    if (box == 2) {
      ASSERT_TRUE(h.press(reward_close));
    }
    ASSERT_GT(tap_until_closed(h), 0);
  }
  EXPECT_EQ(g.play.ads_counter, 0);
  EXPECT_EQ(h.store.get_int("gems"), 5);
  for (int press = 1; press <= 8; ++press) {
    SCOPED_TRACE(press);
    ASSERT_TRUE(h.press(play_button));
    EXPECT_EQ(h.shown("RewardScene"), press == 8);
    EXPECT_EQ(h.store.get_int("gems"), press == 8 ? 10 : 5);
    h.run_for(0.8);
    if (press == 8) {
      ASSERT_TRUE(h.press(reward_close));
    }
    ASSERT_TRUE(h.press(play_back));
  }
}

// After a play the chosen character's collection button, the play screen's bar and
// the main menu's bar show one band, seams and trophies below zero included.
TEST(PlaySession, EveryScreenShowsTheSameRankBandAfterAPlay) {
  struct Case {
    const char* id;
    std::int32_t level, cups, x;  // x: the draw of every battle
    std::int32_t after;
    const char* rank;
    std::int32_t min, max;
  };
  const Case cases[] = {
      {"Kerra", 1, 0, 0, 32, "4", 30, 40},          {"Kerra", 1, 32, 0, 64, "6", 60, 80},
      {"Kalla", 1, 172, 0, 204, "12", 180, 220},    {"Kalla", 3, 468, 0, 500, "20", 500, 550},
      {"Oz Mandro", 1, 318, 0, 294, "14", 260, 300}, {"Kerra", 1, -40, 0, -8, "1", 0, 10},
      {"Dr.K", 10, 1000, 0, 1032, "30", 1000, 1050},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.id << " from " << c.cups);
    Harness h;
    choose(h, c.id, c.level, c.cups);
    auto& g = h.boot();
    for (int p = 0; p < 4; ++p) script_panel(h, c.x);
    ASSERT_TRUE(play_and_back(h));
    ASSERT_EQ(h.store.get_int(std::string(c.id) + "cups"), c.after);
    const float shown_value = static_cast<float>(std::max(c.after, c.min));  // a bar stops at its ends

    const auto& button = h.at(collection_button(c.id, "cup_slider"));
    EXPECT_EQ(h.at(collection_button(c.id, "rank_text")).text(), c.rank);
    EXPECT_EQ(h.at(collection_button(c.id, "cup_counter_text")).text(), std::to_string(c.after));
    EXPECT_EQ(button.min(), static_cast<float>(c.min));
    EXPECT_EQ(button.max(), static_cast<float>(c.max));
    EXPECT_EQ(button.value(), shown_value);
    for (const arena::play::TrophyBar* bar : {&g.play.play_bar, &g.play.menu_bar}) {
      EXPECT_EQ(bar->rank_text->text(), c.rank);
      EXPECT_EQ(bar->slider_text->text(), std::to_string(c.after));
      EXPECT_EQ(bar->cup_slider->min(), static_cast<float>(c.min));
      EXPECT_EQ(bar->cup_slider->max(), static_cast<float>(c.max));
      EXPECT_EQ(bar->cup_slider->value(), shown_value);
    }
    EXPECT_EQ(g.play.play_bar.cup_slider, &h.at("play_scene/chosen/cup_slider"));
    EXPECT_EQ(g.play.menu_bar.cup_slider, &h.at("main_scene/character_corner/cup_slider"));
    // Only the chosen character's button changed.
    if (std::string_view(c.id) != "Kerra") {
      EXPECT_EQ(h.at(collection_button("Kerra", "cup_counter_text")).text(), "0");
    }
  }
}

}  // namespace

namespace {

// Each play counts its own pass points: the second play of a run gives 40 again, not the
// two plays' 80, and the pass takes 40 each time.
TEST(PlaySession, EachPlayOfARunCountsItsOwnPassPoints) {
  Harness h;
  choose(h, "Kerra", 1, 0);  // level 1 wins every battle up to 150 trophies
  auto& g = h.boot();
  struct After {
    std::int32_t pass_level, pass_points;
  };
  for (const After want : {After{1, 40}, After{2, 5}}) {  // 40 of 75; then 80 - 75
    SCOPED_TRACE(want.pass_level);
    for (int p = 0; p < 4; ++p) script_panel(h, 149);
    ASSERT_TRUE(play_and_back(h));
    EXPECT_EQ(g.play.passCoins, 40);
    EXPECT_EQ(h.at(pass_text).text(), "40");
    EXPECT_EQ(h.at(pass_text2).text(), "40");
    EXPECT_EQ(h.store.get_int("passLvl"), want.pass_level);
    EXPECT_EQ(h.store.get_int("passPoints"), want.pass_points);
  }
}

}  // namespace
