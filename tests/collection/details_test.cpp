// The collection's start, the details screen of one character, and the way back.
#include <gtest/gtest.h>

#include "collection/skirmers.hpp"
#include "collection_session.hpp"

namespace {

using namespace arena::testing;

// Boots the game on prepared profiles and checks what the main menu's corner, the collection list
// and the details screen show for them. Values go into the store before the boot; then a test
// either reads the corner at once or walks through the list to the details, which open a frame
// after the click. Tests with a table of cases build a new harness for each profile, so no case
// sees what another left behind.
TEST(CollectionStart, AFreshProfileHoldsCoinsGemsAndTheStartingCharacter) {
  Harness h;
  h.boot();
  // Presence is checked apart from the values, so a stored 0 is told from a key that was never
  // written.
  EXPECT_TRUE(h.store.has("coins"));
  EXPECT_TRUE(h.store.has("gems"));
  EXPECT_TRUE(h.store.has("choosen_skirmer"));
  EXPECT_EQ(h.store.get_int("coins"), 0);
  EXPECT_EQ(h.store.get_int("gems"), 0);
  EXPECT_EQ(h.store.get_text("choosen_skirmer"), "Kerra");
  EXPECT_EQ(h.game().skirmers.clicked_name, "Kerra");
  EXPECT_EQ(h.at(in_corner("Skirmer/choosen_skirmer_img")).picture(), "skin/Kerra/0");
  EXPECT_EQ(h.at(in_corner("power_panel/power")).text(), "1");
  EXPECT_EQ(h.at(in_corner("cup_slider/slider_text")).text(), "0");
}

TEST(CollectionStart, AStoredChoiceAndBalancesAreKept) {
  Harness h;
  h.store.set_int("coins", 70);
  h.store.set_int("gems", 3);
  h.store.set_text("choosen_skirmer", "Yarro");
  own(h, "Yarro", 3, 0, 45);
  h.boot();
  EXPECT_EQ(h.store.get_int("coins"), 70);
  EXPECT_EQ(h.store.get_int("gems"), 3);
  EXPECT_EQ(h.store.get_text("choosen_skirmer"), "Yarro");
  EXPECT_EQ(h.at(in_corner("Skirmer/choosen_skirmer_img")).picture(), "skin/Yarro/0");
  EXPECT_EQ(h.at(in_corner("power_panel/power")).text(), "3");
  const auto& bar = h.at(in_corner("cup_slider"));
  // 45 cups lie in the band from 40 to 60, which is rank 5. The bar takes the band's limits as its
  // own and the cups unchanged as its value.
  EXPECT_EQ(h.at(in_corner("cup_slider/power_points_slider_image/Rank_text")).text(), "5");
  EXPECT_EQ(bar.min(), 40);
  EXPECT_EQ(bar.max(), 60);
  EXPECT_EQ(bar.value(), 45);
  EXPECT_EQ(h.at(in_corner("cup_slider/slider_text")).text(), "45");
}

TEST(CollectionStart, AChosenIdOutsideTheRosterShowsTheStartingCharacter) {
  Harness h;
  // Ids must match exactly: the small first letter and the trailing space each keep this from
  // being Kerra's id, so the start falls back instead of looking up a picture that does not exist.
  h.store.set_text("choosen_skirmer", "kerra ");  // hand-edited
  h.boot();
  EXPECT_EQ(h.game().skirmers.clicked_name, "Kerra");
  EXPECT_EQ(h.at(in_corner("Skirmer/choosen_skirmer_img")).picture(), "skin/Kerra/0");
}

TEST(CollectionDetails, OpensAFrameLaterWithThePortraitThenBackGoesToTheList) {
  Harness h;
  h.store.set_int("coins", 33);
  h.boot();
  ASSERT_TRUE(h.press(collection_button_path));
  ASSERT_TRUE(h.press(entry("Kerra")));
  // The click shows skin 0; the details come to the front only once both sequences ran.
  EXPECT_EQ(h.at(details_picture).picture(), "skin/Kerra/0");
  EXPECT_FALSE(h.at(details).in_front());
  EXPECT_TRUE(h.at("skirmer_scene").in_front());
  // This one frame changes two things together: the details come to the front, and the portrait
  // replaces the skin picture that the click had set.
  h.frames(1);
  EXPECT_TRUE(h.at(details).in_front());
  EXPECT_FALSE(h.at("skirmer_scene").in_front());
  EXPECT_EQ(h.at(details_picture).picture(), "portrait/Kerra");
  EXPECT_EQ(h.at("upgrade_skirmers/info/name_background/name_text").text(), "Kerra");
  EXPECT_EQ(h.at("upgrade_skirmers/info/skirmer_type_text").text(), "FIGHTER");
  EXPECT_EQ(h.at("upgrade_skirmers/info/reraryty_text").text(), "TROPHY ROAD REWARD");
  EXPECT_FALSE(h.at("upgrade_skirmers/info/description_text").text().empty());
  EXPECT_EQ(h.at("upgrade_skirmers/coin_text").text(), "33");
  EXPECT_EQ(h.at(level_text).text(), "1");
  EXPECT_EQ(h.at(cost_text).text(), "20");

  ASSERT_TRUE(h.press("upgrade_skirmers/back_button"));
  EXPECT_FALSE(h.at(details).in_front());
  // Back goes up one screen at a time, so the list comes first and the main menu needs a second
  // press.
  EXPECT_TRUE(h.at("skirmer_scene").in_front());
  EXPECT_FALSE(h.at("main_scene").in_front());

  // Changed behind the game's back, so the menu can show 40 only if the way back reads the balance
  // from the store again.
  h.store.set_int("coins", 40);
  ASSERT_TRUE(h.press("skirmer_scene/back_button"));
  EXPECT_TRUE(h.at("main_scene").in_front());
  EXPECT_FALSE(h.at(details).in_front());
  EXPECT_EQ(h.at("main_scene/coins_panel/main_menu_coins_text").text(), "40");
}

TEST(CollectionDetails, ALockedEntryShowsItIsLockedAndOpensItsCardNotTheDetails) {
  Harness h;
  h.boot();
  ASSERT_TRUE(h.press(collection_button_path));
  EXPECT_TRUE(h.shown(locked_entry("Orvin")));
  EXPECT_FALSE(h.shown(entry("Orvin")));
  EXPECT_EQ(h.at(locked_entry("Orvin") + "/silhouette").picture(), "locked/Orvin");
  // The press itself must succeed: a locked entry is not dead, it just leads to a card.
  EXPECT_TRUE(h.press(locked_entry("Orvin")));
  // Two frames more than an owned character's details need, so a details screen that opened late
  // would still be caught.
  h.frames(3);
  EXPECT_FALSE(h.at(details).in_front());
  EXPECT_TRUE(h.at("skirmer_scene").in_front());
  EXPECT_TRUE(h.shown("skirmer_scene/locked_card"));
}

// Codes 0 to 5 keep their own label and 10 joins 0. The other codes tried, below and above the
// range included, end at label 6, so an unknown code still gets a text and a colour.
TEST(CollectionDetails, DisplayRarityByCode) {
  struct Case {
    int code;
    int label;
    arena::Color colour;
  };
  const arena::Color chromatic{0.20f, 0.86f, 0.65f, 1}, road{0.58f, 0.84f, 0.96f, 1};
  const Case cases[] = {
      {0, 0, chromatic},  {1, 1, {1.00f, 0.95f, 0.13f, 1}}, {2, 2, {1.00f, 0.00f, 0.12f, 1}},
      {3, 3, {0.69f, 0.08f, 0.93f, 1}}, {4, 4, {0.00f, 0.53f, 1.00f, 1}}, {5, 5, {0.18f, 0.87f, 0.10f, 1}},
      {6, 6, road}, {7, 6, road}, {9, 6, road}, {10, 0, chromatic}, {11, 6, road}, {-1, 6, road},
  };
  for (const auto& c : cases) {
    const auto r = arena::skirmers::display_rarity(c.code);
    EXPECT_EQ(r.label, c.label) << c.code;
    EXPECT_TRUE(same(r.colour, c.colour)) << c.code;
  }
}

TEST(CollectionDetails, NameLabelAndBackgroundFollowTheRarity) {
  struct Case {
    const char* id;
    // The shown name is not simply the id: Orra is written in capitals, Pexa as the id has it.
    const char* name;
    const char* label;
    arena::Color colour;
  };
  const Case cases[] = {
      {"Orra", "ORRA", "CHROMATIC", {0.20f, 0.86f, 0.65f, 1}},     // season pass shows as chromatic
      {"Pexa", "Pexa", "MYTHIC", {1.00f, 0.00f, 0.12f, 1}},
      {"Hubo", "Hubo", "DUPER RARE", {0.00f, 0.53f, 1.00f, 1}},
      {"Pim", "PIM", "TROPHY ROAD REWARD", {0.58f, 0.84f, 0.96f, 1}},
  };
  for (const auto& c : cases) {
    Harness h;
    own(h, c.id, 1);
    h.boot();
    open_details(h, c.id);
    EXPECT_EQ(h.at("upgrade_skirmers/info/name_background/name_text").text(), c.name) << c.id;
    EXPECT_EQ(h.at("upgrade_skirmers/info/reraryty_text").text(), c.label) << c.id;
    EXPECT_TRUE(same(h.at("upgrade_skirmers/info/reraryty_text").text_color(), c.colour)) << c.id;
    // The label's text and the panel behind the name take the same colour, so one expected value
    // serves both checks.
    EXPECT_TRUE(same(h.at("upgrade_skirmers/info/name_background").tint(), c.colour)) << c.id;
  }
}

TEST(CollectionDetails, PowerBarAndButtonPictureAtTheEdgeOfTheNextLevel) {
  struct Case {
    std::int32_t points;
    const char* text;
    arena::Color fill;
    const char* button;
  };
  // Level 2 needs 30 points.
  const Case cases[] = {{30, "30/30", pure_green, "upgrade/green"}, {29, "29/30", purple, "upgrade/blue"},
                        {31, "31/30", pure_green, "upgrade/green"}};
  // Reaching the need is enough: 30 of 30 turns both the fill and the button green, 29 leaves them
  // purple and blue. The text is not capped, so 31 points read 31/30 although the bar's maximum
  // stays 30.
  for (const auto& c : cases) {
    Harness h;
    own(h, "Kerra", 2, c.points);
    h.boot();
    open_details(h, "Kerra");
    EXPECT_EQ(h.at(power_bar_text).text(), c.text);
    EXPECT_EQ(h.at(power_bar).max(), 30);
    EXPECT_TRUE(same(h.at(power_bar_fill).tint(), c.fill)) << c.points;
    EXPECT_EQ(h.at("upgrade_skirmers/upgrade_btn/upgrade_img").picture(), c.button);
  }
}

TEST(CollectionDetails, CostTextRedAtCoinsEqualToTheCostWhiteAtOneMoreGreyWhilePointsAreShort) {
  struct Case {
    std::int32_t points, coins;
    arena::Color colour;
  };
  // Level 1: 20 points and 20 coins.
  const Case cases[] = {{20, 20, cost_red}, {20, 21, cost_white}, {20, 0, cost_red}, {19, 500, cost_grey}};
  // Points are judged before coins: 19 of 20 points give grey even with 500 coins. Once the points
  // suffice, the colour depends on the coins alone, and white needs more than the cost, 21 and not
  // 20.
  for (const auto& c : cases) {
    Harness h;
    h.store.set_int("coins", c.coins);
    own(h, "Kerra", 1, c.points);
    h.boot();
    open_details(h, "Kerra");
    // The amount stays readable in each state; only its colour tells whether the upgrade can be
    // had.
    EXPECT_EQ(h.at(cost_text).text(), "20");
    EXPECT_TRUE(same(h.at(cost_text).text_color(), c.colour)) << c.points << " points, " << c.coins << " coins";
  }
}

TEST(CollectionDetails, TrophyBarShowsTheRankBand) {
  Harness h;
  own(h, "Kerra", 1, 0, 45);
  h.boot();
  open_details(h, "Kerra");
  const auto& bar = h.at(details_cups);
  EXPECT_EQ(h.at(std::string(details_cups) + "/power_points_slider_image/Rank_text").text(), "5");
  EXPECT_EQ(bar.min(), 40);
  EXPECT_EQ(bar.max(), 60);
  // The bar holds the cups themselves, 45, and not the 5 gained within the band; its minimum of 40
  // does the shifting.
  EXPECT_EQ(bar.value(), 45);
  EXPECT_EQ(h.at(std::string(details_cups) + "/slider_text").text(), "45");
}

TEST(CollectionDetails, ArrowsOnlyForCharactersWithMoreThanOneSkin) {
  Harness h;
  // Only Wrenna has to be given: Kerra is owned on a fresh profile as the starting character.
  own(h, "Wrenna", 1);
  h.boot();
  open_details(h, "Kerra");
  EXPECT_TRUE(h.shown(left_arrow));
  EXPECT_TRUE(h.shown(right_arrow));
  ASSERT_TRUE(h.press("upgrade_skirmers/back_button"));
  // open_details would not work here, since it begins at the main menu and the back button has led
  // to the list. Staying in one session also means the arrows shown for Kerra have to be hidden
  // again.
  ASSERT_TRUE(h.press(entry("Wrenna")));
  h.frames(1);
  // A value of 0 goes with a character that has a single skin, so there is nothing for the arrows
  // to step to.
  EXPECT_EQ(h.game().skirmers.NumOfSkins, 0);
  EXPECT_FALSE(h.shown(left_arrow));
  EXPECT_FALSE(h.shown(right_arrow));
}

}  // namespace
