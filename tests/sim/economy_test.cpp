// The economy simulator: a player is the same for the same seed, every coin and gem
// is put down to a source, and the percentiles of the report.
#include "sim/economy.hpp"

#include <gtest/gtest.h>

#include <numeric>

#include "platform/files/folder_assets.hpp"
#include "platform/headless/memory_assets.hpp"

namespace {

using arena::sim::Player;
using arena::sim::Strategy;

const arena::Assets& assets() {
  static const arena::FolderAssets folder(ARENA_ASSETS_DIR);
  static const arena::MemoryAssets memory(folder);
  return memory;
}

TEST(EconomySim, APlayerIsTheSameForTheSameSeedAndEveryCoinHasASource) {
  Strategy s;
  s.days = 6;
  s.free_boxes = 6;
  s.battles = 4;
  const Player a = arena::sim::play(s, 11, assets());
  const Player b = arena::sim::play(s, 11, assets());
  EXPECT_EQ(a.boxes, b.boxes);
  EXPECT_EQ(a.owned_by_day, b.owned_by_day);
  EXPECT_EQ(a.coins_earned, b.coins_earned);
  EXPECT_EQ(a.cups, b.cups);

  // Free boxes, the shop's two and the paid ones: at least the free ones of every day.
  EXPECT_GE(a.boxes, s.days * (s.free_boxes + 2));
  ASSERT_EQ(a.owned_by_day.size(), static_cast<std::size_t>(s.days));
  EXPECT_TRUE(std::is_sorted(a.owned_by_day.begin(), a.owned_by_day.end()));
  EXPECT_EQ(a.owned_by_day.back(), a.owned);
  EXPECT_GT(a.owned, 4);  // Kerra, the forced legendary, the rolls of boxes 7, 14, 21...

  // What is held at the end is what came in less what the paid boxes took.
  const auto earned = [](const auto& by_source) { return std::accumulate(by_source.begin(), by_source.end(), std::int64_t{0}); };
  EXPECT_EQ(earned(a.coins_earned) - a.coins_spent - a.coins_upgrades, a.coins);
  EXPECT_EQ(earned(a.gems_earned) - a.gems_spent, a.gems);
  EXPECT_GT(a.coins_earned[0], 0);  // free boxes
  EXPECT_GT(a.coins_earned[3], 0);  // the shop's boxes
  EXPECT_GT(a.cups, 0);
  EXPECT_GT(a.level, 1);  // Kerra, upgraded with the coins of the boxes
  EXPECT_GT(a.coins_upgrades, 0);

  const Player other = arena::sim::play(s, 12, assets());
  EXPECT_NE(other.coins_earned, a.coins_earned);
}

TEST(EconomySim, AStrategyWithoutPurchasesOrShopSpendsNothing) {
  Strategy s;
  s.days = 3;
  s.free_boxes = 3;
  s.battles = 0;
  s.buy_middle = s.buy_mega = false;
  s.daily_shop = false;
  s.upgrade = false;
  const Player p = arena::sim::play(s, 5, assets());
  EXPECT_EQ(p.coins_spent, 0);
  EXPECT_EQ(p.gems_spent, 0);
  EXPECT_EQ(p.boxes, 9);
  EXPECT_EQ(p.coins_earned[3], 0);
  EXPECT_EQ(p.cups, 0);
}

TEST(EconomySim, PercentilesBetweenTheNearestRanks) {
  struct Case {
    std::vector<int> values;
    double p10, median, p90;
  };
  const Case cases[] = {
      {{5}, 5, 5, 5},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 2, 6, 10},
      {{10, 0}, 1, 5, 9},
  };
  for (const Case& c : cases) {
    const auto p = arena::sim::percentiles(c.values);
    EXPECT_EQ(p.reached, static_cast<int>(c.values.size()));
    EXPECT_DOUBLE_EQ(p.p10, c.p10);
    EXPECT_DOUBLE_EQ(p.median, c.median);
    EXPECT_DOUBLE_EQ(p.p90, c.p90);
  }
  EXPECT_EQ(arena::sim::percentiles({}).reached, 0);
}

}  // namespace
