// Where the chosen character's figure and shadow stand on the main menu.
#include <gtest/gtest.h>

#include "collection/MainScenePossitions.hpp"
#include "collection_session.hpp"
#include "core/roster.hpp"

namespace {

using namespace arena::testing;
using arena::MainScenePossitions;

// Compares the placement numbers with a table of expected values first, then checks their effect
// on the scene. The later tests go through the harness: characters are granted before the boot,
// details are opened and the select button is pressed, after which the corner's figure and shadow
// nodes are read. Table values are not whole positions: the figure's y is 6 in the cases below,
// and the shadow's y counts from -127.
struct Row {
  const char* id;
  int figure;  // 999: no figure entry
  int shadow_x, shadow_y;
  // Applied to the shadow's x and y alike, while z stays 1.
  float scale;
};

// The placement of every character, in roster order.
const Row rows[] = {
    {"Orvin", -32, 20, 0, 1},      {"Kalla", 10, -1, 3, 1.75f},   {"Wrenna", 0, -10, 0, 1},
    {"Tamsk", -4, -1, 4, 1.25f},   {"Zuli", 18, -18, 0, 1},       {"Ferrow", -3, 6, 4, 1.5f},
    {"Ishka", 17, -10, 0, 1},      {"Dask", 0, 2, 1, 1},          {"Ulvra", 5, 0, 0, 1},
    {"Pexa", 7, 4, 2, 1.25f},      {"Harl", 4, 4, 3, 1.25f},      {"Tirro", 7, 4, 2, 1},
    {"Dr.K", 4, 6, 3, 1.5f},       {"Nubb", 0, 0, 0, 1},          {"Vosk", 10, -8, 0, 1},
    {"Quarro", 7, -5, 0, 1},       {"Lunde", 3, 0, 0, 1.5f},      {"Rix", 5, 25, 0, 1},
    {"Oggo", 0, -6, 0, 1},         {"Tevi", 0, 5, 1, 1},          {"Yurl", 5, 0, 0, 1},
    {"Kiv", 0, 10, 3, 1},          {"Zomm", 0, 0, 0, 1},          {"Hubo", -3, 0, 0, 1.25f},
    {"Ardle", 16, 10, 0, 1},       {"Munt", 25, -16, 0, 1.25f},   {"Pell", -22, 4, 3, 1.25f},
    {"Gurrin", -9, 10, 3, 1},      {"Olst", 0, 0, 4, 1},          {"Siv", 0, 10, 0, 1},
    {"Tebb", -3, 0, 0, 1},         {"Oz Mandro", 36, -27, 0, 1.25f}, {"Kerra", -3, 6, 0, 1},
    {"Wolle", 6, 25, 0, 1.25f},    {"Yarro", 0, 7, 0, 1},         {"Drom", -4, -2, 1, 1.1f},
    {"Lyrr", 12, -14, 1, 1},       {"Fenn", 0, -8, 1, 1},         {"Quabbo", 0, 10, 3, 1},
    {"Ix", 0, -2, 0, 1.25f},       {"Marl", 0, -8, 0, 1},         {"4-Pod", 10, -6, -2, 1},
    {"Ulke", 10, 2, 0, 1},         {"Warden Hobb", -9, 4, 0, 1.25f}, {"Pim", 0, 4, 0, 1},
    {"Orra", 999, 0, 0, 1},
};

TEST(CollectionPlacement, TheFourTablesHoldEveryCharacter) {
  // Has to stop the test on a mismatch, since the loop below indexes rows by roster position and a
  // shorter table would be read past its end.
  ASSERT_EQ(std::size(rows), static_cast<std::size_t>(arena::roster_size));
  // One fewer than the shadow tables because Orra has no figure entry. Together with the lookups
  // below, the exact sizes also rule out entries for names outside the roster.
  EXPECT_EQ(MainScenePossitions::SkirmersPossitions().size(), 45u);
  EXPECT_EQ(MainScenePossitions::ShadowPossitionsx().size(), 46u);
  EXPECT_EQ(MainScenePossitions::ShadowPossitionsy().size(), 46u);
  EXPECT_EQ(MainScenePossitions::ShadowScale().size(), 46u);
  for (int i = 0; i < arena::roster_size; ++i) {
    const Row& r = rows[i];
    ASSERT_EQ(arena::id_at(i), r.id);
    const auto figure = MainScenePossitions::SkirmersPossitions().find(r.id);
    if (r.figure == 999) {
      // find and end come from separate calls, so the comparison means something only while the
      // accessor hands back the same container each time rather than a copy.
      EXPECT_EQ(figure, MainScenePossitions::SkirmersPossitions().end()) << r.id;
    } else {
      ASSERT_NE(figure, MainScenePossitions::SkirmersPossitions().end()) << r.id;
      EXPECT_EQ(figure->second, r.figure) << r.id;
    }
    EXPECT_EQ(MainScenePossitions::ShadowPossitionsx().at(r.id), r.shadow_x) << r.id;
    EXPECT_EQ(MainScenePossitions::ShadowPossitionsy().at(r.id), r.shadow_y) << r.id;
    EXPECT_EQ(MainScenePossitions::ShadowScale().at(r.id), r.scale) << r.id;
  }
}

TEST(CollectionPlacement, SelectingPlacesTheFigureAndTheShadow) {
  struct Case {
    const char* id;
    arena::Vec3 figure, shadow, scale;
  };
  // Shadow y is -127 plus the row's offset: 3 for Kalla gives -124, and -2 for 4-Pod gives -129.
  const Case cases[] = {
      {"Kerra", {-3, 6, 0}, {6, -127, 0}, {1, 1, 1}},
      {"4-Pod", {10, 6, 0}, {-6, -129, 0}, {1, 1, 1}},
      {"Kalla", {10, 6, 0}, {-1, -124, 0}, {1.75f, 1.75f, 1}},
      {"Oz Mandro", {36, 6, 0}, {-27, -127, 0}, {1.25f, 1.25f, 1}},
  };
  for (const auto& c : cases) {
    // A new harness per case keeps the placement of the previous character from passing for this
    // one's.
    Harness h;
    own(h, c.id, 1);
    h.boot();
    open_details(h, c.id);
    ASSERT_TRUE(h.press(select_button));
    EXPECT_EQ(h.at(in_corner("Skirmer")).local_position(), c.figure) << c.id;
    EXPECT_EQ(h.at(in_corner("Shadow")).local_position(), c.shadow) << c.id;
    EXPECT_EQ(h.at(in_corner("Shadow")).local_scale(), c.scale) << c.id;
  }
}

// With no figure entry for the selected character the shadow stays put too, although Orra has
// shadow values of its own. Applying them would give a shadow at 0, -127 with scale 1 instead of
// Kalla's -1, -124 and 1.75.
TEST(CollectionPlacement, OrraLeavesTheFigureWhereTheLastSelectionPutIt) {
  Harness h;
  own(h, "Kalla", 1);
  own(h, "Orra", 1);
  h.boot();
  open_details(h, "Kalla");
  ASSERT_TRUE(h.press(select_button));
  open_details(h, "Orra");
  ASSERT_TRUE(h.press(select_button));
  EXPECT_EQ(h.store.get_text("choosen_skirmer"), "Orra");
  // The picture does change, so the selection took effect and just the placement was skipped.
  EXPECT_EQ(h.at(in_corner("Skirmer/choosen_skirmer_img")).picture(), "skin/Orra/0");
  EXPECT_EQ(h.at(in_corner("Skirmer")).local_position(), (arena::Vec3{10, 6, 0}));
  EXPECT_EQ(h.at(in_corner("Shadow")).local_position(), (arena::Vec3{-1, -124, 0}));
  EXPECT_EQ(h.at(in_corner("Shadow")).local_scale(), (arena::Vec3{1.75f, 1.75f, 1}));
}

// The stored choice is not placed on boot: Kalla's row would put the figure at x 10, yet it stays
// at -3, which happens to equal Kerra's row.
TEST(CollectionPlacement, AStartLeavesTheDesignedPlacement) {
  Harness h;
  own(h, "Kalla", 1);
  h.store.set_text("choosen_skirmer", "Kalla");
  h.boot();
  // Past the figure table, or below it, nothing moves whatever the name.
  h.game().MainScenePossitions.setPossitions(45, "Kalla");
  // The figure table has 45 entries, so 45 is the first index past it and -1 the first below.
  // Kalla is a name with values in all four tables, so a lookup by name alone would move the
  // nodes.
  h.game().MainScenePossitions.setPossitions(-1, "Kalla");
  EXPECT_EQ(h.at(in_corner("Skirmer")).local_position(), (arena::Vec3{-3, 6, 0}));
  EXPECT_EQ(h.at(in_corner("Shadow")).local_position(), (arena::Vec3{6, -127, 0}));
  EXPECT_EQ(h.at(in_corner("Shadow")).local_scale(), (arena::Vec3{1, 1, 1}));
}

}  // namespace
