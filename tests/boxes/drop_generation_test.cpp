// Drop generation: the amounts of every kind, the forced and rolled characters
// by box number, the gems, and what reaches the profile at once.
#include <gtest/gtest.h>

#include <algorithm>

#include "box_session.hpp"
#include "core/roster.hpp"

namespace {

using arena::testing::Harness;
using arena::testing::own;
using Draw = arena::ScriptedRandomFactory::Draw;
namespace rarity = arena::rarity;

// Generates one box of `kind` (-1: the ultimate box) as box number `number` of the player's history.
void generate(Harness& h, int kind, int number) {
  auto& g = h.game();
  g.rate_game.time = number;
  if (kind < 0) {
    g.box_opening.UltimateBoxGenerate();
  } else {
    h.store.set_int("box", kind);
    g.box_opening.generate();
  }
}

std::vector<std::string> filled_names(const arena::box_opening& b) {
  std::vector<std::string> out;
  for (const auto& n : b.drop_name)
    if (!n.empty()) out.push_back(n);
  return out;
}

bool same_range(const Draw& d, std::int32_t lo, std::int32_t hi) { return d.lo == lo && d.hi == hi; }

// Owns Kerra and the seven characters of indices 28 to 31 and 23 to 25 (rare and super rare).
void own_eight(Harness& h) { own(h, {"Olst", "Siv", "Tebb", "Oz Mandro", "Hubo", "Ardle", "Munt"}); }

TEST(DropGeneration, EachKindDrawsItsAmountsAndCreditsThemAtOnce) {
  struct Case {
    int kind;
    std::int32_t coins_lo, coins_hi;
    std::size_t owned_drawn;
    std::int32_t points_lo, points_hi, gems_lo, gems_hi;
  };
  const Case cases[] = {
      {0, 24, 35, 1, 4, 15, 1, 2},
      {1, 36, 60, 2, 8, 19, 3, 5},
      {2, 61, 120, 5, 10, 29, 5, 9},
      {3, 151, 300, 7, 14, 31, 10, 14},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    Harness h;
    own_eight(h);
    auto& g = h.boot();
    const auto owned = g.box_opening.open_skirmers;
    h.scripted.push(c.coins_hi);
    for (std::size_t i = 0; i < c.owned_drawn; ++i) h.scripted.push({0, c.points_lo});
    h.scripted.push({3, c.gems_hi});
    generate(h, c.kind, 1);

    const auto& d = h.scripted.draws();
    ASSERT_EQ(d.size(), 2 * c.owned_drawn + 3);
    EXPECT_TRUE(same_range(d[0], c.coins_lo, c.coins_hi));
    for (std::size_t i = 0; i < c.owned_drawn; ++i) {
      // Each drawn character leaves the pool, so the index range shrinks by one.
      EXPECT_TRUE(same_range(d[1 + 2 * i], 0, static_cast<std::int32_t>(owned.size() - 1 - i)));
      EXPECT_TRUE(same_range(d[2 + 2 * i], c.points_lo, c.points_hi));
    }
    EXPECT_TRUE(same_range(d[d.size() - 2], 0, 4));
    EXPECT_TRUE(same_range(d.back(), c.gems_lo, c.gems_hi));

    const auto& b = g.box_opening;
    EXPECT_EQ(b.item_counter, static_cast<std::int32_t>(c.owned_drawn) + 2);
    EXPECT_EQ(b.drop_name[0], "coins");
    EXPECT_EQ(b.drop_int[0], c.coins_hi);
    for (std::size_t i = 0; i < c.owned_drawn; ++i) {
      EXPECT_EQ(b.drop_name[1 + i], owned[i]);
      EXPECT_EQ(b.drop_int[1 + i], c.points_lo);
      // Every kind, the simple box too, credits the points at generation.
      EXPECT_EQ(h.store.get_int(owned[i]), c.points_lo) << owned[i];
    }
    EXPECT_EQ(b.drop_name[c.owned_drawn + 1], "gems");
    EXPECT_EQ(h.store.get_int("coins"), c.coins_hi);
    EXPECT_EQ(h.store.get_int("gems"), c.gems_hi);
  }
}

TEST(DropGeneration, FewerOwnedThanTheKindDrawsGivesEveryOwnedOneOnce) {
  Harness h;
  own(h, {"Olst", "Siv"});
  auto& g = h.boot();
  h.scripted.push({151, 2, 14, 1, 14, 0, 14, 0});  // three owned; the advert box would draw seven
  generate(h, 3, 1);
  // Owned in roster order: Olst, Siv, Kerra. Indices 2, 1, 0 take Kerra, Siv, Olst.
  EXPECT_EQ(filled_names(g.box_opening), (std::vector<std::string>{"coins", "Kerra", "Siv", "Olst"}));
  EXPECT_EQ(g.box_opening.item_counter, 4);
}

TEST(DropGeneration, GemChanceIsTwoOutOfFiveDraws) {
  for (std::int32_t u = 0; u <= 4; ++u) {
    SCOPED_TRACE(u);
    Harness h;
    auto& g = h.boot();
    h.scripted.push({24, 0, 4, u});
    if (u >= 3) h.scripted.push(2);
    generate(h, 0, 1);
    EXPECT_EQ(g.box_opening.item_counter, u >= 3 ? 3 : 2);
    EXPECT_EQ(h.store.get_int("gems"), u >= 3 ? 2 : 0);
    EXPECT_EQ(h.scripted.left(), 0u);
  }
}

TEST(DropGeneration, UltimateBoxGivesSevenOrEveryOwnedCharacterItsPoints) {
  struct Case {
    std::size_t owned;  // Kerra and the first others of own_eight
    std::size_t drawn;
    std::int32_t points_lo, points_hi;
  };
  // Seven owned is the first count that takes the rule of seven or more.
  const Case cases[] = {{8, 7, 40, 59}, {7, 7, 40, 59}, {6, 6, 50, 74}, {1, 1, 50, 74}};
  const char* others[] = {"Olst", "Siv", "Tebb", "Oz Mandro", "Hubo", "Ardle", "Munt"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.owned);
    Harness h;
    for (std::size_t i = 0; i + 1 < c.owned; ++i) h.store.set_int(arena::keys::level(others[i]), 1);
    auto& g = h.boot();
    ASSERT_EQ(g.box_opening.open_skirmers.size(), c.owned);
    h.scripted.push(399);
    for (std::size_t i = 0; i < c.drawn; ++i) h.scripted.push({0, c.points_hi});
    h.scripted.push(2);  // no extra item
    generate(h, -1, 1);
    const auto& d = h.scripted.draws();
    ASSERT_EQ(d.size(), 2 * c.drawn + 2);
    EXPECT_TRUE(same_range(d[0], 200, 399));
    EXPECT_TRUE(same_range(d[2], c.points_lo, c.points_hi));
    EXPECT_EQ(g.box_opening.item_counter, static_cast<std::int32_t>(c.drawn) + 1);
    EXPECT_EQ(h.store.get_int(g.box_opening.drop_name[1]), c.points_hi);
    EXPECT_EQ(h.store.get_int("coins"), 399);
  }
}

TEST(DropGeneration, AStoredKindOutsideZeroToThreeGeneratesNothing) {
  for (int kind : {-1, 4, 99}) {
    SCOPED_TRACE(kind);
    Harness h;
    auto& g = h.boot();
    const auto before = h.store.entries();
    h.store.set_int("box", kind);
    g.box_opening.generate();
    EXPECT_EQ(g.box_opening.item_counter, 0);
    EXPECT_TRUE(filled_names(g.box_opening).empty());
    h.store.erase("box");
    EXPECT_EQ(h.store.entries(), before);
  }
}

TEST(DropGeneration, ForcedLegendaryComesOnTheThirdBoxOrTheFourthSimpleBox) {
  struct Case {
    int kind, number;
    bool legendary;
  };
  const Case cases[] = {{1, 3, true}, {2, 3, true}, {3, 3, true}, {0, 3, false},
                        {0, 4, true}, {1, 4, false}, {1, 2, false}, {0, 5, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " box " << c.number);
    Harness h;
    auto& g = h.boot();
    h.scripted.fall_back_to_low(true);  // lowest amounts, and no gems from the plain chance
    generate(h, c.kind, c.number);
    const auto names = filled_names(g.box_opening);
    ASSERT_EQ(names.size(), c.legendary ? 3u : 2u);
    if (c.legendary) {
      EXPECT_EQ(names[2], "Ulvra");
      EXPECT_EQ(g.box_opening.drop_int[2], -1);
      EXPECT_EQ(h.store.get_int("Ulvralvl"), 1);
      EXPECT_EQ(g.box_opening.open_skirmers.back(), "Ulvra");
      EXPECT_EQ(g.box_opening.closed_legendary_skirmers.size(), 4u);
    }
  }
}

TEST(DropGeneration, TheTwentyFourthBoxOfEveryKindBringsTheLastLockedChromatic) {
  struct Case {
    int kind;
    std::size_t slot;  // right after the power points
  };
  // Three owned characters: one, two or all three of them get points.
  const Case cases[] = {{0, 2}, {1, 3}, {2, 4}, {3, 4}, {-1, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    Harness h;
    own(h, {"Olst", "Siv"});
    auto& g = h.boot();
    const auto before = h.store.entries();
    h.scripted.fall_back_to_low(true);
    generate(h, c.kind, 24);
    const auto& b = g.box_opening;
    EXPECT_EQ(b.item_counter, static_cast<std::int32_t>(c.slot) + 1);
    EXPECT_EQ(b.drop_name[c.slot], "Warden Hobb");
    EXPECT_EQ(b.drop_int[c.slot], -1);
    EXPECT_EQ(b.closed_hromatic_skirmers, (std::vector<std::string>{"Orvin", "Kalla", "Wrenna", "Tamsk"}));
    // No other character's level moved.
    for (const auto& [key, value] : h.store.entries()) {
      if (key.ends_with("lvl") && key != "Warden Hobblvl") {
        EXPECT_EQ(value, before.at(key)) << key;
      }
    }
    EXPECT_EQ(h.store.get_int("Warden Hobblvl"), 1);
  }
}

TEST(DropGeneration, AForcedDropWithItsRarityAllOwnedAddsNoItem) {
  struct Case {
    int kind, number;
    std::vector<std::string_view> owned;
  };
  const std::vector<std::string_view> legendary{"Zuli", "Ferrow", "Ishka", "Dask", "Ulvra"};
  const std::vector<std::string_view> chromatic{"Orvin", "Kalla", "Wrenna", "Tamsk", "Warden Hobb"};
  const Case cases[] = {{1, 3, legendary}, {0, 4, legendary}, {0, 24, chromatic}, {2, 24, chromatic}, {-1, 24, chromatic}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " box " << c.number);
    Harness h;
    for (auto id : c.owned) h.store.set_int(arena::keys::level(id), 1);
    auto& g = h.boot();
    const auto owned_before = g.box_opening.open_skirmers;
    h.scripted.fall_back_to_low(true);
    generate(h, c.kind, c.number);
    const auto& b = g.box_opening;
    const auto filled = filled_names(b);
    EXPECT_EQ(b.item_counter, static_cast<std::int32_t>(filled.size()));
    for (const auto& n : filled) EXPECT_TRUE(n == "coins" || h.store.get_int(arena::keys::level(n)) == 1) << n;
    EXPECT_EQ(b.open_skirmers, owned_before);
    // A forced box draws nothing after the points: its slot simply stays empty.
    EXPECT_EQ(h.scripted.draws().size(), 1 + 2 * (filled.size() - 1));
  }
}

// The lowest amounts of each kind and how many owned characters it draws.
struct Kind {
  std::int32_t coins, points;
  std::size_t drawn;
};
constexpr Kind kinds[] = {{24, 4, 1}, {36, 8, 2}, {61, 10, 5}, {151, 14, 7}};

// A box rolled for a character on box 7: the lowest coins and points, then the roll.
struct Roll {
  Harness h;
  arena::box_opening* b = nullptr;
  explicit Roll(std::initializer_list<std::string_view> owned = {}) {
    own(h, owned);
    b = &h.boot().box_opening;
  }
  void roll(std::int32_t r, std::initializer_list<std::int32_t> after, int kind = 1) {
    const Kind& k = kinds[kind];
    h.scripted.push(k.coins);
    for (std::size_t i = 0; i < std::min(k.drawn, b->open_skirmers.size()); ++i) h.scripted.push({0, k.points});
    h.scripted.push(r);
    h.scripted.push(after);
    generate(h, kind, 7);
    EXPECT_EQ(h.scripted.left(), 0u);
  }
  const std::string& extra() const { return b->drop_name[static_cast<std::size_t>(b->item_counter - 1)]; }
};

TEST(CharacterRoll, EachRangeOfTheRollTriesItsRarityFirst) {
  struct Case {
    std::int32_t r;
    int rarity;
    std::int32_t index_hi;  // the index range into the full locked list
  };
  // Five chromatic characters are locked: the last one is kept, so the index runs to 3.
  const Case cases[] = {{0, rarity::chromatic, 3},   {4, rarity::chromatic, 3},   {5, rarity::legendary, 4},
                        {14, rarity::legendary, 4},  {15, rarity::mythic, 6},     {29, rarity::mythic, 6},
                        {30, rarity::epic, 6},       {49, rarity::epic, 6},       {50, rarity::super_rare, 4},
                        {69, rarity::super_rare, 4}, {70, rarity::rare, 3},       {99, rarity::rare, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.r);
    Roll roll;
    roll.roll(c.r, {c.index_hi});
    const auto& d = roll.h.scripted.draws();
    EXPECT_TRUE(same_range(d[d.size() - 2], 0, 99));
    EXPECT_TRUE(same_range(d.back(), 0, c.index_hi));
    EXPECT_EQ(arena::rarity_of(roll.extra()), c.rarity) << roll.extra();
    EXPECT_EQ(roll.b->drop_int[2], -1);
    EXPECT_EQ(roll.b->item_counter, 3);  // slot 2, right after Kerra's points
    EXPECT_EQ(roll.h.store.get_int(arena::keys::level(roll.extra())), 1);
    const auto* locked = roll.b->locked_list(c.rarity);
    EXPECT_EQ(std::count(locked->begin(), locked->end(), roll.extra()), 0);
  }
  // The index picks from the locked list in roster order.
  Roll last;
  last.roll(4, {3});
  EXPECT_EQ(last.extra(), "Tamsk");
}

TEST(CharacterRoll, FallsDownToTheFirstRarityWithALockedCharacter) {
  // Chromatic and legendary all owned: a chromatic roll lands on a mythic.
  Roll down({"Orvin", "Kalla", "Wrenna", "Tamsk", "Warden Hobb", "Zuli", "Ferrow", "Ishka", "Dask", "Ulvra"});
  down.roll(0, {6}, 0);
  EXPECT_EQ(arena::rarity_of(down.extra()), rarity::mythic);
  EXPECT_EQ(down.extra(), "Quarro");
}

TEST(CharacterRoll, ASingleLockedChromaticIsDrawn) {
  Roll one({"Orvin", "Kalla", "Wrenna", "Tamsk"});
  one.roll(2, {0});
  EXPECT_TRUE(same_range(one.h.scripted.draws().back(), 0, 0));
  EXPECT_EQ(one.extra(), "Warden Hobb");
}

// Two chromatic characters locked: the roll draws the first, and box 24's one stays locked.
TEST(CharacterRoll, WithTwoChromaticsLockedTheLastIsKeptForTheTwentyFourthBox) {
  Roll two({"Orvin", "Kalla", "Wrenna"});
  two.roll(0, {0});
  EXPECT_TRUE(same_range(two.h.scripted.draws().back(), 0, 0));
  EXPECT_EQ(two.extra(), "Tamsk");
  EXPECT_EQ(two.b->closed_hromatic_skirmers, (std::vector<std::string>{"Warden Hobb"}));
}

TEST(CharacterRoll, EveryListFromTheRolledRarityDownEmptyGivesTheKindsRollGems) {
  struct Case {
    int kind;
    std::int32_t lo, hi;
  };
  // The advert box's roll gems (2 to 4) are fewer than its plain chance (10 to 14).
  const Case cases[] = {{0, 1, 2}, {1, 3, 5}, {2, 5, 9}, {3, 2, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    Roll rare_owned({"Olst", "Siv", "Tebb", "Oz Mandro"});  // epic characters are still locked
    rare_owned.roll(70, {c.hi}, c.kind);
    EXPECT_EQ(rare_owned.extra(), "gems");
    EXPECT_TRUE(same_range(rare_owned.h.scripted.draws().back(), c.lo, c.hi));
    EXPECT_EQ(rare_owned.h.store.get_int("gems"), c.hi);
  }
}

TEST(UltimateBox, ItsThresholdLadderScalesWithTheLockedChromatics) {
  struct Case {
    const char* what;
    std::vector<std::string_view> owned;
    std::int32_t v;
    int rarity;  // -1: gems
  };
  const std::vector<std::string_view> none;
  const std::vector<std::string_view> four_chromatic{"Orvin", "Kalla", "Wrenna", "Tamsk"};
  const std::vector<std::string_view> three_chromatic_and_legendary{"Orvin", "Kalla", "Wrenna", "Zuli", "Ferrow",
                                                                    "Ishka", "Dask", "Ulvra"};
  const std::vector<std::string_view> every_chromatic{"Orvin", "Kalla", "Wrenna", "Tamsk", "Warden Hobb"};
  const Case cases[] = {
      {"5 locked, under 150", none, 149, rarity::chromatic},
      {"5 locked, 150", none, 150, rarity::legendary},
      {"5 locked, under 1000", none, 999, rarity::super_rare},
      {"5 locked, 1000", none, 1000, rarity::rare},
      {"1 locked, 259", four_chromatic, 259, rarity::rare},
      {"1 locked, 260", four_chromatic, 260, -1},
      {"1 locked, 0", four_chromatic, 0, rarity::chromatic},
      {"2 locked, legendary empty passes on", three_chromatic_and_legendary, 100, rarity::mythic},
      {"none locked", every_chromatic, 0, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h;
    for (auto id : c.owned) h.store.set_int(arena::keys::level(id), 1);
    auto& g = h.boot();
    h.scripted.fall_back_to_low(true);
    const std::size_t owned = g.box_opening.open_skirmers.size();
    h.scripted.push(200);
    for (std::size_t i = 0; i < std::min<std::size_t>(7, owned); ++i) h.scripted.push({0, owned >= 7 ? 40 : 50});
    h.scripted.push({3, c.v});
    generate(h, -1, 1);
    auto& b = g.box_opening;
    const auto& extra = b.drop_name[static_cast<std::size_t>(b.item_counter - 1)];
    if (c.rarity < 0) {
      EXPECT_EQ(extra, "gems");
      EXPECT_TRUE(same_range(h.scripted.draws().back(), 20, 24));
    } else {
      EXPECT_EQ(arena::rarity_of(extra), c.rarity) << extra;
      // The whole list is drawn from, its last character included: the list has one fewer now.
      EXPECT_TRUE(same_range(h.scripted.draws().back(), 0, static_cast<std::int32_t>(b.locked_list(c.rarity)->size())));
    }
  }
}

TEST(UltimateBox, ThreeDrawsInFiveGiveNoExtraItem) {
  for (std::int32_t u = 0; u <= 4; ++u) {
    SCOPED_TRACE(u);
    Harness h;
    auto& g = h.boot();
    h.scripted.fall_back_to_low(true);
    h.scripted.push({200, 0, 50, u});
    generate(h, -1, 1);
    EXPECT_EQ(g.box_opening.item_counter, u <= 2 ? 2 : 3);
  }
}

}  // namespace
