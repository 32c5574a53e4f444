// The trophy rank ladder: seams of every segment, continuity of the bars, huge counts.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/rank.hpp"

namespace {

constexpr std::int32_t int_max = std::numeric_limits<std::int32_t>::max();

TEST(RankForCups, SeamsOfEverySegment) {
  struct Case {
    std::int32_t cups;
    std::int32_t rank;
    std::string text;
    std::int32_t bar_min;
    std::int32_t bar_max;
  };
  const std::vector<Case> cases{
      // Ranks 1 to 4, ten wide.
      {0, 1, "1", 0, 10},
      {9, 1, "1", 0, 10},
      {10, 2, "2", 10, 20},
      {19, 2, "2", 10, 20},
      {20, 3, "3", 20, 30},
      {39, 4, "4", 30, 40},
      // Fixed rank 5, twenty wide.
      {40, 5, "5", 40, 60},
      {59, 5, "5", 40, 60},
      // Ranks 6 to 11, twenty wide.
      {60, 6, "6", 60, 80},
      {79, 6, "6", 60, 80},
      {80, 7, "7", 80, 100},
      {179, 11, "11", 160, 180},
      // Fixed rank 12, forty wide.
      {180, 12, "12", 180, 220},
      {219, 12, "12", 180, 220},
      // Ranks 13 to 19, forty wide.
      {220, 13, "13", 220, 260},
      {260, 14, "14", 260, 300},
      {499, 19, "19", 460, 500},
      // Fixed rank 20, fifty wide.
      {500, 20, "20", 500, 550},
      {549, 20, "20", 500, 550},
      // Rank 21 and up, fifty wide without end.
      {550, 21, "21", 550, 600},
      {599, 21, "21", 550, 600},
      {600, 22, "22", 600, 650},
      {1000, 30, "30", 1000, 1050},
      // Battles can push a count below zero; the division truncates toward zero.
      {-1, 1, "1", 0, 10},
      {-5, 1, "1", 0, 10},
      {-9, 1, "1", 0, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("cups " + std::to_string(c.cups));
    const arena::RankBand band = arena::rank_for_cups(c.cups);
    EXPECT_EQ(band.rank, c.rank);
    EXPECT_EQ(band.rank_text, c.text);
    EXPECT_EQ(band.bar_min, c.bar_min);
    EXPECT_EQ(band.bar_max, c.bar_max);
  }
}

TEST(RankForCups, NegativeCountsDownToMinusNineStayInRankOne) {
  for (std::int32_t cups = -9; cups < 0; ++cups) {
    SCOPED_TRACE("cups " + std::to_string(cups));
    const arena::RankBand band = arena::rank_for_cups(cups);
    EXPECT_EQ(band.rank, 1);
    EXPECT_EQ(band.rank_text, "1");
    EXPECT_EQ(band.bar_min, 0);
    EXPECT_EQ(band.bar_max, 10);
  }
}

TEST(RankForCups, BarsRunFromTheFirstCountOfTheRankToTheFirstOfTheNext) {
  std::int32_t previous_rank = 1;
  for (std::int32_t cups = 0; cups <= 3000; ++cups) {
    SCOPED_TRACE("cups " + std::to_string(cups));
    const arena::RankBand band = arena::rank_for_cups(cups);
    EXPECT_EQ(band.rank_text, std::to_string(band.rank));
    EXPECT_LE(band.bar_min, cups);
    EXPECT_LT(cups, band.bar_max);

    // The whole bar belongs to this rank: its minimum gives the same band, its last count too.
    const arena::RankBand at_min = arena::rank_for_cups(band.bar_min);
    EXPECT_EQ(at_min.rank, band.rank);
    EXPECT_EQ(at_min.bar_min, band.bar_min);
    EXPECT_EQ(at_min.bar_max, band.bar_max);
    EXPECT_EQ(arena::rank_for_cups(band.bar_max - 1).rank, band.rank);

    // The maximum is where the next rank's bar starts.
    const arena::RankBand at_max = arena::rank_for_cups(band.bar_max);
    EXPECT_EQ(at_max.rank, band.rank + 1);
    EXPECT_EQ(at_max.bar_min, band.bar_max);

    // Ranks climb one at a time, never skipping or falling back.
    EXPECT_TRUE(band.rank == previous_rank || band.rank == previous_rank + 1);
    previous_rank = band.rank;
  }
  EXPECT_EQ(previous_rank, arena::rank_for_cups(3000).rank);
}

TEST(RankForCups, WidthOfEachRank) {
  struct Case {
    std::int32_t first_rank;
    std::int32_t last_rank;
    std::int32_t first_cups;  // first trophy count of first_rank
    std::int32_t width;
  };
  const std::vector<Case> cases{
      {1, 4, 0, 10}, {5, 5, 40, 20}, {6, 11, 60, 20}, {12, 12, 180, 40},
      {13, 19, 220, 40}, {20, 20, 500, 50}, {21, 60, 550, 50},
  };
  for (const auto& c : cases) {
    std::int32_t start = c.first_cups;
    for (std::int32_t rank = c.first_rank; rank <= c.last_rank; ++rank) {
      SCOPED_TRACE("rank " + std::to_string(rank));
      const arena::RankBand band = arena::rank_for_cups(start);
      EXPECT_EQ(band.rank, rank);
      EXPECT_EQ(band.bar_min, start);
      EXPECT_EQ(band.bar_max - band.bar_min, c.width);
      start += c.width;
    }
  }
}

TEST(RankForCups, HugeCountsDoNotOverflowTheBar) {
  for (const std::int32_t cups : {int_max - 100, int_max - 48, int_max - 47, int_max - 1, int_max}) {
    SCOPED_TRACE("cups " + std::to_string(cups));
    const arena::RankBand band = arena::rank_for_cups(cups);
    EXPECT_GT(band.rank, 20);
    EXPECT_EQ(band.rank_text, std::to_string(band.rank));
    EXPECT_LE(band.bar_min, cups);
    EXPECT_LE(cups, band.bar_max);
    EXPECT_LE(band.bar_min, band.bar_max);
  }
}

}  // namespace
