// The shop and the leaderboard as a player sees them: nothing shown lies off the
// canvas, and every text fits its box at its design size with the widest values
// these screens show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "core/profile.hpp"
#include "harness.hpp"
#include "platform/layout.hpp"
#include "text_fit.hpp"

namespace {

using arena::testing::Harness;

// Problems of what is shown now under `root`; texts in `may_shrink` may use their box's shrinking.
std::vector<std::string> problems(Harness& h, const std::string& root, const std::vector<std::string>& may_shrink = {}) {
  return arena::testing::text_fit_problems(
      h.game().tree(), [&](const std::string& path) { return path.rfind(root + "/", 0) == 0; },
      [&](const arena::Element& e) { return std::find(may_shrink.begin(), may_shrink.end(), e.path()) != may_shrink.end(); });
}

TEST(FeatureScreens, TheShopWithEveryCoverShownFits) {
  Harness h;
  for (const char* id : {"Oz Mandro", "Olst", "Siv", "Tebb"}) h.store.set_int(arena::keys::level(id), 1);
  h.store.set_int("coins", 888888);
  h.store.set_int("gems", 888888);
  h.store.set_int("ultimateBoxDate", 20261223);
  h.boot();
  EXPECT_EQ(problems(h, "main_scene"), std::vector<std::string>{}) << "main menu";
  for (int i = 0; i < 5; ++i) h.scripted.push({0, 40});
  ASSERT_TRUE(h.press("main_scene/side_buttons/shop_button"));
  EXPECT_EQ(problems(h, "ShopScene"), std::vector<std::string>{}) << "offers";
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(h.press("ShopScene/offers/item_" + std::to_string(i) + "/buy"));
  EXPECT_TRUE(h.shown("ShopScene/BoxShadow"));
  EXPECT_TRUE(h.shown("ShopScene/coinsShadow"));
  EXPECT_EQ(problems(h, "ShopScene"), std::vector<std::string>{}) << "everything sold and covered";
}

TEST(FeatureScreens, TheLeaderboardFitsWithTheWidestHandlesAndPlaces) {
  for (int day : {1, 2, 3, 4, 5}) {
    SCOPED_TRACE(day);
    Harness h;
    h.date.value = {2026, 12, day, 12, 0, 0};
    h.store.set_text("nickname", "WWWWWWWWWWWW");
    h.store.set_int("cups", 99999);
    h.boot();
    ASSERT_TRUE(h.press("main_scene/side_buttons/leaderboard_button"));
    EXPECT_EQ(problems(h, "leaderboards_scene"), std::vector<std::string>{});
  }
  // A long nickname shrinks in the player's card rather than overflowing it.
  Harness h;
  h.store.set_text("nickname", std::string(24, 'W'));
  h.store.set_int("cups", -2000000000);
  h.boot();
  ASSERT_TRUE(h.press("main_scene/side_buttons/leaderboard_button"));
  EXPECT_EQ(h.at("leaderboards_scene/player/number").text(), "500009784");
  EXPECT_EQ(problems(h, "leaderboards_scene", {"leaderboards_scene/player/name", "leaderboards_scene/player/number",
                                                "leaderboards_scene/player/rate_scene_cup_counter"}),
            std::vector<std::string>{});
}

}  // namespace
