// The character roll over many boxes with a seeded source: rarities follow the
// 5/10/15/20/20/30 table, and the last locked chromatic is never rolled while
// another chromatic is locked.
#include <gtest/gtest.h>

#include <array>
#include <map>

#include "box_session.hpp"
#include "core/roster.hpp"

namespace {

using arena::testing::Harness;

// Rolls `boxes` middle boxes on box number 7, putting the collection back after each.
std::map<std::string, int> roll_many(Harness& h, int boxes) {
  auto& b = h.game().box_opening;
  const auto owned = b.open_skirmers;
  std::array<std::vector<std::string>, 6> locked;
  for (int r = 0; r < 6; ++r) locked[static_cast<std::size_t>(r)] = *b.locked_list(r);
  const auto counter = b.counter_of_open;

  std::map<std::string, int> drawn;
  for (int i = 0; i < boxes; ++i) {
    h.game().rate_game.time = 7;
    h.store.set_int("box", 1);
    b.generate();
    const std::string id = b.drop_name[static_cast<std::size_t>(b.item_counter - 1)];
    ++drawn[id];
    h.store.set_int(arena::keys::level(id), 0);
    b.open_skirmers = owned;
    for (int r = 0; r < 6; ++r) *b.locked_list(r) = locked[static_cast<std::size_t>(r)];
    b.counter_of_open = counter;
  }
  return drawn;
}

TEST(CharacterRollStatistics, RaritiesFollowTheTableAndTheLastChromaticIsKept) {
  Harness h(20261223);
  h.boot();
  constexpr int boxes = 100000;
  const auto drawn = roll_many(h, boxes);

  std::array<double, 6> observed{};
  for (const auto& [id, n] : drawn) {
    ASSERT_TRUE(arena::find_index(id).has_value()) << id;  // never gems while every list is full
    observed[static_cast<std::size_t>(arena::rarity_of(id))] += n;
  }
  // Pearson's test with 5 degrees of freedom; 25 is beyond the 0.02 % tail. A range
  // one value too wide or narrow moves 1 % of the boxes and scores far above it.
  const std::array<double, 6> share{0.05, 0.10, 0.15, 0.20, 0.20, 0.30};
  double chi2 = 0;
  for (std::size_t r = 0; r < 6; ++r) {
    const double expected = share[r] * boxes;
    chi2 += (observed[r] - expected) * (observed[r] - expected) / expected;
  }
  EXPECT_LT(chi2, 25) << "chromatic " << observed[0] << ", legendary " << observed[1] << ", mythic " << observed[2]
                      << ", epic " << observed[3] << ", super rare " << observed[4] << ", rare " << observed[5];

  EXPECT_EQ(drawn.count("Warden Hobb"), 0u);
  // The other four chromatic characters share the chromatic rolls evenly.
  for (const char* id : {"Orvin", "Kalla", "Wrenna", "Tamsk"}) {
    const int n = drawn.count(id) ? drawn.at(id) : 0;
    EXPECT_NEAR(n, observed[0] / 4, observed[0] / 4 * 0.15) << id;
  }
}

TEST(CharacterRollStatistics, WithOneChromaticLockedItIsTheOneDrawn) {
  Harness h(7);
  for (const char* id : {"Orvin", "Kalla", "Wrenna", "Tamsk"}) h.store.set_int(arena::keys::level(id), 1);
  h.boot();
  const auto drawn = roll_many(h, 4000);
  EXPECT_GT(drawn.count("Warden Hobb") ? drawn.at("Warden Hobb") : 0, 120);  // about 5 % of 4000
  for (const char* id : {"Orvin", "Kalla", "Wrenna", "Tamsk"}) EXPECT_EQ(drawn.count(id), 0u);
}

}  // namespace
