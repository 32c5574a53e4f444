// The box counter under "time", its quiet stretch for the interstitial counter,
// and the rate prompt it shows once.
#include <gtest/gtest.h>

#include "harness.hpp"

namespace {

using arena::testing::Harness;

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

}  // namespace
