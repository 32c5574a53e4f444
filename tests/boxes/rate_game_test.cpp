// The box counter under "time", its quiet stretch for the interstitial counter,
// and the rate prompt it shows once.
#include <gtest/gtest.h>

#include "box_session.hpp"
#include "core/roster.hpp"

namespace {

using namespace arena::testing;

TEST(BoxCounter, FreshProfileStartsAtOneAndARestartKeepsTheCount) {
  Harness h;
  auto& g = h.boot();
  EXPECT_EQ(h.store.get_int("time"), 1);
  EXPECT_EQ(g.rate_game.time, 1);
  g.rate_game.rate_time();
  g.rate_game.rate_time();
  EXPECT_EQ(h.store.get_int("time"), 3);
  EXPECT_EQ(h.boot().rate_game.time, 3);
}

TEST(BoxCounter, ValuesSixteenToNineteenResetTheInterstitialCounter) {
  Harness h;
  auto& g = h.boot();
  // The n-th closed reveal takes the counter to n + 1.
  for (int closed = 1; closed <= 22; ++closed) {
    SCOPED_TRACE(closed);
    g.play.ads_counter = 3;
    g.rate_game.rate_time();
    EXPECT_EQ(g.rate_game.time, closed + 1);
    const bool quiet = closed >= 15 && closed <= 18;
    EXPECT_EQ(g.play.ads_counter, quiet ? 0 : 3);
  }
}

TEST(BoxCounter, TheTwentyFourthClosedRevealAsksOnceForARating) {
  Harness h;
  auto& g = h.boot();
  for (int closed = 1; closed <= 30; ++closed) {
    SCOPED_TRACE(closed);
    g.rate_game.rate_time();
    EXPECT_EQ(h.shown("rate_us_scene"), closed == 24);
    if (closed == 24) {
      ASSERT_TRUE(h.press("rate_us_scene/card/not_now_button"));
    }
  }
  EXPECT_EQ(h.store.get_int("time"), 31);
}

TEST(RatePrompt, StarsLightUpToThePressedOneAndTheButtonsClose) {
  Harness h;
  h.store.set_int("time", 24);
  auto& g = h.boot();
  g.rate_game.rate_time();
  ASSERT_TRUE(h.shown("rate_us_scene"));

  auto lit = [&] {
    std::string pattern;
    for (int i = 1; i <= 5; ++i)
      pattern += h.at("rate_us_scene/card/stars/star " + std::to_string(i) + "/image").picture() == "star/yellow" ? '*' : '.';
    return pattern;
  };
  EXPECT_EQ(lit(), ".....");
  ASSERT_TRUE(h.press("rate_us_scene/card/stars/star 3"));
  EXPECT_EQ(lit(), "***..");
  ASSERT_TRUE(h.press("rate_us_scene/card/stars/star 1"));
  EXPECT_EQ(lit(), "*....");
  ASSERT_TRUE(h.press("rate_us_scene/card/stars/star 5"));
  EXPECT_EQ(lit(), "*****");

  ASSERT_TRUE(h.press("rate_us_scene/card/rate_button"));
  EXPECT_FALSE(h.shown("rate_us_scene"));
  ASSERT_EQ(h.links.opened.size(), 1u);
  EXPECT_EQ(h.links.opened[0], g.settings().store_page);
  EXPECT_EQ(g.rate_game.time, 25);  // neither button touches the counter
}

// Quitting (or crashing) mid-reveal must not hand the box's forced drop out again.
TEST(BoxCounter, ABoxLeftMidRevealCountsSoItsForcedLegendaryDropsOnce) {
  Harness h(99);
  h.store.set_int("time", 4);  // a simple box's forced legendary
  auto& g = h.boot();
  const auto legendary_locked = g.box_opening.closed_legendary_skirmers;
  ASSERT_FALSE(legendary_locked.empty());
  const std::string forced = legendary_locked.back();
  ASSERT_TRUE(h.press(free_box));
  ASSERT_TRUE(h.tap(tap_panel));  // the coins; the legendary is still to come
  ASSERT_TRUE(h.shown("box_scene"));
  EXPECT_EQ(h.store.get_int(arena::keys::level(forced)), 1);

  for (int restart = 1; restart <= 2; ++restart) {  // boxes 5 and 6 bring no character by rule
    SCOPED_TRACE(restart);
    auto& again = h.boot();
    EXPECT_EQ(again.rate_game.time, 4 + restart);
    EXPECT_FALSE(h.shown("rate_us_scene"));
    ASSERT_TRUE(h.press(free_box));
    const auto& b = again.box_opening;
    for (std::size_t i = 0; i < b.drop_name.size() && !b.drop_name[i].empty(); ++i) {
      EXPECT_NE(b.drop_int[i], -1) << b.drop_name[i] << " dropped at " << 4 + restart;
    }
    EXPECT_EQ(again.box_opening.closed_legendary_skirmers.size(), legendary_locked.size() - 1);
    if (restart == 2) {
      ASSERT_GT(tap_until_closed(h), 0);  // the last one is played to its close
    }
  }
  EXPECT_EQ(h.store.get_int("time"), 7);
  EXPECT_EQ(h.boot().rate_game.time, 7);
}

// The counter is stored at the opening, but the player sees its effects at the close as before.
TEST(BoxCounter, ThePromptAndTheQuietStretchStillWaitForTheClose) {
  struct Case {
    std::int32_t time;
    bool prompt, quiet;
  };
  for (const auto& c : {Case{15, false, true}, Case{19, false, false}, Case{24, true, false}, Case{25, false, false}}) {
    SCOPED_TRACE(c.time);
    Harness h(7);
    h.store.set_int("time", c.time);
    auto& g = h.boot();
    g.play.ads_counter = 2;
    ASSERT_TRUE(h.press(free_box));
    EXPECT_EQ(h.store.get_int("time"), c.time + 1);
    EXPECT_EQ(g.rate_game.time, c.time);
    EXPECT_EQ(g.play.ads_counter, 3);
    EXPECT_FALSE(h.shown("rate_us_scene"));
    ASSERT_GT(tap_until_closed(h), 0);
    EXPECT_EQ(g.rate_game.time, c.time + 1);
    EXPECT_EQ(h.store.get_int("time"), c.time + 1);
    EXPECT_EQ(g.play.ads_counter, c.quiet ? 0 : 3);
    EXPECT_EQ(h.shown("rate_us_scene"), c.prompt);
  }
}

}  // namespace
