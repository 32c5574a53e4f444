// Roster lookups, rarity layout, descriptions and the progression tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/roster.hpp"

namespace {

using arena::roster_size;

// The two extremes show that clamping compares levels without overflowing on the way.
constexpr std::int32_t int_max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t int_min = std::numeric_limits<std::int32_t>::min();

// Quotes make a leading, trailing or doubled blank visible in a failure message, which matters for
// ids such as "Oz Mandro ".
std::string label(std::string_view s) { return "\"" + std::string(s) + "\""; }

// The descriptions are matched to characters by position, so both tables must have the same
// length; adding a character means extending both and this count.
TEST(Roster, HoldsExactlyFortySixCharacters) {
  EXPECT_EQ(roster_size, 46);
  EXPECT_EQ(arena::roster().size(), 46u);
  EXPECT_EQ(arena::descriptions().size(), 46u);
}

// Index to id and back must be a round trip for the whole table. Two equal ids would break it,
// since a lookup by text can return only one of their indices.
TEST(Roster, IdAtAndFindIndexAgreeForEveryCharacter) {
  std::set<std::string_view> seen;
  for (int i = 0; i < roster_size; ++i) {
    const std::string_view id = arena::id_at(i);
    SCOPED_TRACE("index " + std::to_string(i) + " id " + label(id));
    EXPECT_FALSE(id.empty());
    EXPECT_EQ(id, arena::roster()[static_cast<std::size_t>(i)].id);
    EXPECT_EQ(arena::find_index(id), i);
    EXPECT_EQ(arena::index_of(id), i);
    EXPECT_TRUE(seen.insert(id).second) << "duplicate id";
  }
}

// The positions are pinned as numbers, so a character inserted in the middle of the table fails
// here, as every later index moves by one.
TEST(Roster, IdsWithBlankDotOrHyphenAreFoundExactly) {
  struct Case {
    std::string_view id;
    int index;
  };
  const std::vector<Case> cases{
      {"Oz Mandro", 31}, {"Warden Hobb", 43}, {"Dr.K", 12}, {"4-Pod", 41},
      // First and last of the table, the starting character and the two upper-case display names.
      {"Orvin", 0},      {"Kerra", 32},       {"Pim", 44},  {"Orra", 45},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(label(c.id));
    EXPECT_EQ(arena::find_index(c.id), c.index);
    EXPECT_EQ(arena::id_at(c.index), c.id);
  }
  EXPECT_EQ(arena::starting_character, "Kerra");
  // Looked up through the constant, so the starting character must remain a real entry of the
  // roster.
  EXPECT_EQ(arena::find_index(arena::starting_character), 32);
}

// The lookup must neither trim, fold case nor match prefixes: "Orr" and "Orras" both miss "Orra".
TEST(Roster, NearMissIdsAreNotFound) {
  // Ids are profile key stems, so any change in case, spacing or punctuation is a different text.
  const std::vector<std::string_view> misses{
      "",          "oz mandro",   "OZ MANDRO",   "OzMandro",   "Oz  Mandro", " Oz Mandro", "Oz Mandro ",
      "Oz_Mandro", "warden hobb", "WardenHobb",  "Warden",     "Hobb",       "Warden Hobb\n",
      "dr.k",      "Dr.k",        "DrK",         "Dr. K",      "Dr",         "4-pod",
      "4Pod",      "4 Pod",       "4_Pod",       "-Pod",       "kerra",      "Kerra ",
      " Kerra",    "KERRA",       "PIM",         "ORRA",       "Orr",        "Orras",
  };
  for (const auto id : misses) {
    SCOPED_TRACE(label(id));
    EXPECT_EQ(arena::find_index(id), std::nullopt);
  }
  // A text that only starts like an id is not the id.
  const std::string embedded("Dr.K\0x", 6);
  // The explicit length of 6 keeps the zero byte and the x in the string. A comparison that
  // stopped at the zero byte would see "Dr.K" and wrongly match.
  EXPECT_EQ(arena::find_index(embedded), std::nullopt);
}

TEST(Roster, UnknownIdFromTheGameItselfFailsLoudly) {
#ifdef NDEBUG
  // In a build without assertions an unknown id falls back to index 0, the first character, so the
  // result is still a valid index.
  EXPECT_EQ(arena::index_of("nobody"), 0);
#else
  // With assertions on, the call ends the process; the death test runs it in a child, so the other
  // tests go on.
  EXPECT_DEATH(arena::index_of("nobody"), "");
#endif
}

// The codes do not form unbroken blocks: index 43 is chromatic while its neighbours 42 and 44 are
// trophy road. A rarity therefore has to be read from the entry and cannot be worked out from an
// index range.
TEST(Roster, RarityCodesSitAtTheirIndices) {
  struct Case {
    int code;
    std::vector<int> indices;
  };
  const std::vector<Case> cases{
      {arena::rarity::chromatic, {0, 1, 2, 3, 43}},
      {arena::rarity::legendary, {4, 5, 6, 7, 8}},
      {arena::rarity::mythic, {9, 10, 11, 12, 13, 14, 15}},
      {arena::rarity::epic, {16, 17, 18, 19, 20, 21, 22}},
      {arena::rarity::super_rare, {23, 24, 25, 26, 27}},
      {arena::rarity::rare, {28, 29, 30, 31}},
      {arena::rarity::trophy_road, {32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 44}},
      {arena::rarity::season_pass, {45}},
  };
  // Adds up the list sizes: 5 + 5 + 7 + 7 + 5 + 4 + 12 + 1 = 46. As each list must match its code
  // exactly, reaching the roster's size proves that no character is left over with some other
  // code.
  std::size_t covered = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE("rarity " + std::to_string(c.code));
    std::vector<int> found;
    for (int i = 0; i < roster_size; ++i) {
      if (arena::roster()[static_cast<std::size_t>(i)].rarity == c.code) found.push_back(i);
    }
    // The scan collects indices in ascending order, so the expected lists must be written in
    // ascending order too.
    EXPECT_EQ(found, c.indices);
    for (const int i : c.indices) EXPECT_EQ(arena::rarity_of(arena::id_at(i)), c.code);
    covered += c.indices.size();
  }
  // No character carries an unused code 7 to 9 or anything else.
  EXPECT_EQ(covered, static_cast<std::size_t>(roster_size));
}

// A rarity code is the position of its label, so the order of the labels matters as much as their
// wording. Orra's code is past the end, so code that turns a rarity into a label must handle it
// before indexing.
TEST(Roster, RarityLabelsCoverCodesZeroToSix) {
  const std::array<std::string_view, 7> expected{"CHROMATIC", "LEGENDARY",  "MYTHIC",
                                                 "EPIC",      "DUPER RARE", "RARE",
                                                 "TROPHY ROAD REWARD"};
  EXPECT_EQ(arena::rarity_labels(), expected);
  // The season-pass character's code lies past the label table.
  EXPECT_GE(arena::rarity_of("Orra"), static_cast<int>(arena::rarity_labels().size()));
}

TEST(Roster, DisplayNamesEqualIdsExceptPimAndOrra) {
  for (int i = 0; i < roster_size; ++i) {
    const std::string_view id = arena::id_at(i);
    SCOPED_TRACE(label(id));
    // The display name is separate from the id: "PIM" and "ORRA" are only shown, and looking them
    // up as ids finds nothing.
    std::string_view expected = id;
    if (id == "Pim") expected = "PIM";
    if (id == "Orra") expected = "ORRA";
    EXPECT_EQ(arena::display_name_of(id), expected);
    EXPECT_EQ(arena::roster()[static_cast<std::size_t>(i)].display_name, expected);
  }
}

// Only the types listed here are pinned, 18 characters in all; the others are not checked by this
// test.
TEST(Roster, TypeLabelsKeepTheirOddSpellings) {
  struct Case {
    std::string_view type;
    std::vector<int> indices;
  };
  // The labels are display texts taken as they stand; a "fixed" spelling would break translations.
  const std::vector<Case> cases{
      {"SHARPDHOOTER", {5, 12, 16, 22, 23, 24, 34, 37, 41}},
      {"SHARPSHOOTER", {45}},
      {"Support", {3}},
      {"ASSASIN", {21}},
      {"FIREBREATHER", {4}},
      {"BATTER", {19}},
      {"THROWER", {28, 38, 40}},
      {"ACTION ASSASSIN", {44}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(label(c.type));
    std::vector<int> found;
    for (int i = 0; i < roster_size; ++i) {
      if (arena::type_of(arena::id_at(i)) == c.type) found.push_back(i);
    }
    // Comparing the whole list keeps near-equal spellings apart: index 45 must appear under
    // "SHARPSHOOTER" and not among the nine of "SHARPDHOOTER".
    EXPECT_EQ(found, c.indices);
  }
}

TEST(Roster, EveryDescriptionFitsItsTextBox) {
  std::set<std::string_view> seen;
  for (int i = 0; i < roster_size; ++i) {
    const std::string_view id = arena::id_at(i);
    const std::string_view text = arena::descriptions()[static_cast<std::size_t>(i)];
    SCOPED_TRACE(label(id));
    // The size counts bytes. It equals the number of characters shown only because the check below
    // admits nothing but single-byte printable text, without tabs or line breaks.
    EXPECT_GE(text.size(), 59u);
    EXPECT_LE(text.size(), 209u);
    EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char ch) { return ch >= ' ' && ch <= '~'; }))
        << "not plain printable ASCII";
    EXPECT_NE(text.front(), ' ');
    EXPECT_NE(text.back(), ' ');
    EXPECT_EQ(arena::description_of(id), text);
    // Catches a paragraph copied to a second character, which the length and character checks
    // would let through.
    EXPECT_TRUE(seen.insert(text).second) << "same paragraph as another character";
  }
}

// Both tables are indexed by the level itself, so entry 0 is a zero filler for a character not yet
// at level 1. The cost table ends at level 9, whose step leads to 10, while the points table goes
// on to 11.
TEST(Progression, TablesHaveTheirLengthsAndKnownSteps) {
  const auto& points = arena::default_lvls_to_points;
  const auto& cost = arena::default_upgrade_cost;
  // These two stop the test on a wrong length, because the fixed indices below, up to 11, would
  // otherwise read past the end.
  ASSERT_EQ(points.size(), 12u);
  ASSERT_EQ(cost.size(), 10u);

  struct Case {
    std::size_t level;
    std::int32_t points;
    std::int32_t coins;
  };
  const std::vector<Case> cases{
      {0, 0, 0},
      {1, 20, 20},
      {9, 1000, 100000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    EXPECT_EQ(points[c.level], c.points);
    EXPECT_EQ(cost[c.level], c.coins);
  }
  EXPECT_EQ(points[10], 1410);
  EXPECT_EQ(points[11], 100000);
  EXPECT_EQ(arena::default_upgrade_word, "UPGRADE");
}

TEST(Progression, EachLevelAsksMoreThanTheOneBefore) {
  const auto& points = arena::default_lvls_to_points;
  const auto& cost = arena::default_upgrade_cost;
  // Starting at 1 keeps l - 1 from wrapping round, as the index is unsigned. The comparison is
  // strict, so two levels with the same need would fail.
  for (std::size_t l = 1; l < points.size(); ++l) {
    SCOPED_TRACE("points level " + std::to_string(l));
    EXPECT_LT(points[l - 1], points[l]);
  }
  for (std::size_t l = 1; l < cost.size(); ++l) {
    SCOPED_TRACE("cost level " + std::to_string(l));
    EXPECT_LT(cost[l - 1], cost[l]);
  }
}

// Negative levels go to 0 and levels past the end to size - 1, so level 12 in a table of 12 gives
// 11.
TEST(Progression, ClampLevelStaysInsideTheTable) {
  struct Case {
    std::int32_t level;
    // The size is unsigned while the level is signed. Compared without care, -3 would turn into a
    // huge number and clamp to 11 instead of 0.
    std::size_t size;
    int expected;
  };
  // For an empty table the answer is 0, which is not a valid index there; a caller has to check
  // for emptiness itself before reading.
  const std::vector<Case> cases{
      // Points table, 12 entries.
      {-3, 12, 0},
      {0, 12, 0},
      {1, 12, 1},
      {11, 12, 11},
      {12, 12, 11},
      {int_max, 12, 11},
      {int_min, 12, 0},
      // Cost table, 10 entries: level 10 and 11 have no entry of their own.
      {9, 10, 9},
      {10, 10, 9},
      {11, 10, 9},
      {12, 10, 9},
      {-3, 10, 0},
      {int_max, 10, 9},
      {int_min, 10, 0},
      // Degenerate tables a screen could set.
      {5, 1, 0},
      {int_max, 1, 0},
      {-3, 0, 0},
      {7, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " size " + std::to_string(c.size));
    EXPECT_EQ(arena::clamp_level(c.level, c.size), c.expected);
  }
}

TEST(Progression, PointsNeededReadsTheClampedEntry) {
  // Copied into a vector so that rows with the default table and rows with shorter ones share one
  // type.
  const std::vector<std::int32_t> defaults(arena::default_lvls_to_points.begin(),
                                           arena::default_lvls_to_points.end());
  struct Case {
    std::vector<std::int32_t> table;
    std::int32_t level;
    std::int32_t expected;
  };
  // Level 11 in {5, 6, 7} clamps to index 2 and needs 7 points, and level -1 clamps to index 0 and
  // needs 5. An empty table has no entry to read and gives 0.
  const std::vector<Case> cases{
      {defaults, -3, 0},       {defaults, 0, 0},           {defaults, 1, 20},      {defaults, 9, 1000},
      {defaults, 10, 1410},    {defaults, 11, 100000},     {defaults, 12, 100000}, {defaults, int_max, 100000},
      {defaults, int_min, 0},
      // Content may set a shorter table; the last entry still caps it.
      {{5, 6, 7}, 1, 6},       {{5, 6, 7}, 11, 7},         {{5, 6, 7}, -1, 5},     {{42}, int_max, 42},
      {{}, 3, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("table size " + std::to_string(c.table.size()) + " level " + std::to_string(c.level));
    EXPECT_EQ(arena::points_needed(c.table, c.level), c.expected);
  }
}

}  // namespace
