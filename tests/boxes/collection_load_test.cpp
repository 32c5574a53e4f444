// The collection load at start: first-run keys, owned and locked lists, the list
// buttons and the list layout, on fresh, prepared and damaged profiles.
#include <gtest/gtest.h>

#include "core/profile.hpp"
#include "core/roster.hpp"
#include "harness.hpp"

namespace {

using arena::testing::Harness;
namespace keys = arena::keys;

constexpr const char* list = "skirmer_scene/list/containter/";

std::string owned(std::string_view id, std::string_view child = "") {
  return std::string(list) + "owned/" + std::string(id) + (child.empty() ? "" : "/" + std::string(child));
}

TEST(CollectionLoad, FreshProfileGetsEveryCharacterKeyAndOnlyTheStarterOwned) {
  Harness h;
  auto& g = h.boot();
  for (const auto& c : arena::roster()) {
    SCOPED_TRACE(std::string(c.id));
    ASSERT_TRUE(h.store.has(keys::points(c.id)));
    ASSERT_TRUE(h.store.has(keys::trophies(c.id)));
    ASSERT_TRUE(h.store.has(keys::level(c.id)));
    EXPECT_EQ(h.store.get_int(keys::points(c.id)), 0);
    EXPECT_EQ(h.store.get_int(keys::trophies(c.id)), 0);
    EXPECT_EQ(h.store.get_int(keys::level(c.id)), c.id == "Kerra" ? 1 : 0);
  }
  // Nothing but the 138 character keys and the keys of the controllers that own others.
  for (const auto& [key, value] : h.store.entries()) {
    bool is_character_key = false;
    for (const auto& c : arena::roster())
      is_character_key |= key == keys::points(c.id) || key == keys::trophies(c.id) || key == keys::level(c.id);
    const bool owned_elsewhere = key == "coins" || key == "gems" || key == "choosen_skirmer" || key == "cups" ||
                                 key == "time" || key == "NextTropyhLvlToOPen" || key == "passPoints" ||
                                 key == "passLvl" || key == "topLvlMustBeUnlocked" || key == "botLvlMustBeUnlocked" ||
                                 key == "pass" || key == "botIsOpen" || key == "nextTopLvl" || key == "minPassLvlForOpen";
    EXPECT_TRUE(is_character_key || owned_elsewhere) << "unexpected key " << key;
  }

  const auto& box = g.box_opening;
  EXPECT_EQ(box.open_skirmers, std::vector<std::string>{"Kerra"});
  EXPECT_EQ(box.counter_of_open, 1);
  EXPECT_EQ(h.at("skirmer_scene/count_of_skirmers_text").text(), "1/46");
  EXPECT_EQ(box.closed_hromatic_skirmers, (std::vector<std::string>{"Orvin", "Kalla", "Wrenna", "Tamsk", "Warden Hobb"}));
  EXPECT_EQ(box.closed_legendary_skirmers.size(), 5u);
  EXPECT_EQ(box.closed_mythyc_skirmers.size(), 7u);
  EXPECT_EQ(box.closed_epic_skirmers.size(), 7u);
  EXPECT_EQ(box.closed_super_rare_skirmers.size(), 5u);
  EXPECT_EQ(box.closed_rare_skirmers, (std::vector<std::string>{"Olst", "Siv", "Tebb", "Oz Mandro"}));
  EXPECT_EQ(box.closed_legendary_skirmers.back(), "Ulvra");

  EXPECT_EQ(h.at(std::string(list) + "black_line").local_position().y, -275);
  EXPECT_EQ(h.at(std::string(list) + "closed_skirmers_container").size(), (arena::Vec2{500, 2320}));
  EXPECT_EQ(h.at("skirmer_scene/list/containter").size(), (arena::Vec2{550, 3000}));

  // The starter's button is shown with its bar; everyone else's locked button instead.
  EXPECT_TRUE(h.at(owned("Kerra")).active());
  EXPECT_FALSE(h.at(std::string(list) + "closed_skirmers_container/Kerra").active());
  EXPECT_FALSE(h.at(owned("Orra")).active());
  EXPECT_TRUE(h.at(std::string(list) + "closed_skirmers_container/Orra").active());
  EXPECT_EQ(h.at(owned("Kerra", "Power_points_slider/slider_text")).text(), "0/20");
  EXPECT_EQ(h.at(owned("Kerra", "power_text")).text(), "1");
  EXPECT_EQ(h.at(owned("Kerra", "rank_text")).text(), "1");
  EXPECT_EQ(h.at("main_scene/coins_panel/main_menu_coins_text").text(), "0");
  EXPECT_FALSE(h.at("box_scene/tap_panel").interactable());
}

TEST(CollectionLoad, SecondStartKeepsWhatTheProfileHolds) {
  Harness h;
  h.store.set_int("Kerralvl", 3);
  h.store.set_int("Kerra", 7);
  h.store.set_int("Zuli", 5);  // points key present, trophies key absent
  h.store.set_int("coins", 42);
  h.boot();
  EXPECT_EQ(h.store.get_int("Kerralvl"), 3);
  EXPECT_EQ(h.store.get_int("Kerra"), 7);
  EXPECT_FALSE(h.store.has("Zulicups"));  // left absent; it reads as 0
  EXPECT_EQ(h.at("skirmer_scene/coin_text").text(), "42");
  EXPECT_EQ(h.at("main_scene/coins_panel/main_menu_coins_text").text(), "42");
}

TEST(CollectionLoad, PowerBarTurnsGreenWithTheUpgradeWordAtTheNeed) {
  struct Case {
    int level, points;
    bool full;
    const char* text;
  };
  const Case cases[] = {{1, 20, true, "UPGRADE"}, {1, 19, false, "19/20"}, {2, 31, true, "UPGRADE"}, {9, 999, false, "999/1000"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Harness h;
    h.store.set_int("Kerralvl", c.level);
    h.store.set_int("Kerra", c.points);
    h.boot();
    const auto& fill = h.at(owned("Kerra", "Power_points_slider/Fill Area/Fill"));
    EXPECT_EQ(h.at(owned("Kerra", "Power_points_slider/slider_text")).text(), c.text);
    EXPECT_EQ(fill.tint() == arena::bar_full, c.full);
    const auto& bar = h.at(owned("Kerra", "Power_points_slider"));
    EXPECT_FLOAT_EQ(bar.max(), static_cast<float>(arena::default_lvls_to_points[static_cast<std::size_t>(c.level)]));
  }
}

TEST(CollectionLoad, RankBandOnTheButton) {
  Harness h;
  h.store.set_int("Kerra", 3);  // with the points key absent, first-run creation would zero the trophies
  h.store.set_int("Kerracups", 45);
  h.boot();
  const auto& bar = h.at(owned("Kerra", "cup_slider"));
  EXPECT_EQ(h.at(owned("Kerra", "rank_text")).text(), "5");
  EXPECT_EQ(h.at(owned("Kerra", "cup_counter_text")).text(), "45");
  EXPECT_FLOAT_EQ(bar.min(), 40);
  EXPECT_FLOAT_EQ(bar.max(), 60);
  EXPECT_FLOAT_EQ(bar.value(), 45);
}

TEST(CollectionLoad, LayoutFollowsTheOwnedCount) {
  struct Case {
    int owned;
    float line_y, locked_height;
  };
  // Rows of three, rounded up; with every character owned the height goes negative and is applied as it is.
  const Case cases[] = {{1, -275, 2320}, {3, -275, 2320}, {4, -450, 2145}, {46, -2900, -305}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.owned);
    Harness h;
    for (int i = 0; i < c.owned; ++i) {
      // Kerra (index 32) always counts; fill the rest in roster order.
      h.store.set_int(arena::keys::level(arena::id_at(i == 0 ? 32 : (i <= 32 ? i - 1 : i))), 1);
    }
    auto& g = h.boot();
    EXPECT_EQ(g.box_opening.counter_of_open, c.owned);
    EXPECT_EQ(h.at(std::string(list) + "black_line").local_position().y, c.line_y);
    EXPECT_EQ(h.at(std::string(list) + "closed_skirmers_container").size().y, c.locked_height);
  }
}

TEST(CollectionLoad, RoadAndPassCharactersAreInNoLockedList) {
  Harness h;
  auto& g = h.boot();
  std::size_t locked = 0;
  for (int r = 0; r <= 5; ++r) {
    for (const auto& id : *g.box_opening.locked_list(r)) {
      EXPECT_EQ(arena::rarity_of(id), r) << id;
      ++locked;
    }
  }
  EXPECT_EQ(locked, 33u);  // 46 minus 12 road characters and the pass character
  EXPECT_EQ(g.box_opening.locked_list(6), nullptr);
  EXPECT_EQ(g.box_opening.locked_list(10), nullptr);
}

// A damaged or hand-edited profile must never stop the game from starting.
TEST(CollectionLoad, DamagedProfileStillStarts) {
  Harness h;
  h.store.set_int("Kerralvl", 12);          // beyond the tables
  h.store.set_int("Zulilvl", -3);           // negative
  h.store.set_text("Ishkalvl", "seven");    // a text where an integer belongs
  h.store.set_int("Orralvl", 2147483647);
  h.store.set_text("Kerra", "lots");
  h.store.set_text("choosen_skirmer", "Nobody");
  h.store.set_text("coins", "many");
  ASSERT_NO_THROW(h.boot());
  auto& box = h.game().box_opening;
  // Stored values stay as they were; lookups use the level clamped into the table.
  EXPECT_EQ(h.store.get_int("Kerralvl"), 12);
  EXPECT_EQ(h.store.get_int("Zulilvl"), -3);
  EXPECT_FLOAT_EQ(h.at(owned("Kerra", "Power_points_slider")).max(), 100000);
  EXPECT_EQ(h.at(owned("Kerra", "power_text")).text(), "12");
  EXPECT_EQ(h.at(owned("Kerra", "Power_points_slider/slider_text")).text(), "0/100000");
  // A text level reads as 0: locked; -3 and the huge level count as owned.
  EXPECT_EQ(box.open_skirmers, (std::vector<std::string>{"Zuli", "Kerra", "Orra"}));
  EXPECT_EQ(h.at("main_scene/coins_panel/main_menu_coins_text").text(), "0");
  EXPECT_EQ(arena::chosen_character(h.store), "Kerra");
  EXPECT_EQ(h.store.get_text("choosen_skirmer"), "Nobody");
}

}  // namespace
