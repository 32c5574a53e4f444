// Choosing the shown character for battle: the store, the main menu, the play
// screen, and what a restart shows.
#include <gtest/gtest.h>

#include "collection_session.hpp"

namespace {

using namespace arena::testing;

// Drives selection through the details screen and reads the result back from the store, the menu
// corner, the play screen and the list. A press on select writes the character's name and brings
// the main menu to the front, with the play screen already filled in. The seeded 185 cups give
// rank 12 and a slider running from 180 to 220. Later tests boot the same harness twice, which
// keeps the store and so stands for a restart: the character survives it, the skin does not.
TEST(CollectionSelect, TheShownCharacterGoesToTheMainMenuAndThePlayScreen) {
  Harness h;
  own(h, "Pexa", 4, 0, 185);
  h.boot();
  open_details(h, "Pexa");
  ASSERT_TRUE(h.press(select_button));

  EXPECT_EQ(h.store.get_text("choosen_skirmer"), "Pexa");
  EXPECT_TRUE(h.at("main_scene").in_front());
  EXPECT_FALSE(h.at(details).in_front());
  EXPECT_FALSE(h.at("skirmer_scene").in_front());

  EXPECT_EQ(h.at(in_corner("Skirmer/choosen_skirmer_img")).picture(), "skin/Pexa/0");
  EXPECT_EQ(h.at(in_corner("power_panel/power")).text(), "4");
  EXPECT_EQ(h.at(in_corner("cup_slider/slider_text")).text(), "185");
  EXPECT_EQ(h.at(in_corner("cup_slider/power_points_slider_image/Rank_text")).text(), "12");
  EXPECT_EQ(h.at(in_corner("cup_slider")).min(), 180);
  EXPECT_EQ(h.at(in_corner("cup_slider")).max(), 220);
  EXPECT_EQ(h.at(in_corner("cup_slider")).value(), 185);

  EXPECT_EQ(h.at("play_scene/chosen/play_choosen_skirmer_img").picture(), "skin/Pexa/0");
  EXPECT_EQ(h.at("play_scene/chosen/play_power").text(), "4");
  EXPECT_EQ(h.at("play_scene/chosen/cup_slider/slider_text").text(), "185");
  EXPECT_EQ(h.at("play_scene/chosen/cup_slider/power_points_slider_image/Rank_text").text(), "12");
  EXPECT_EQ(h.at("play_scene/chosen/cup_slider").min(), 180);
  EXPECT_EQ(h.at("play_scene/chosen/cup_slider").max(), 220);
  EXPECT_EQ(h.at("play_scene/chosen/cup_slider").value(), 185);
}

TEST(CollectionSelect, AnOwnedSkinIsShownUntilTheNextStart) {
  Harness h;
  // A skin's key is the character's id followed by the skin number, so this one unlocks skin 2 of
  // Kerra and leaves skin 1 locked.
  h.store.set_int("Kerra2", 1);  // a video unlocked it earlier
  h.boot();
  open_details(h, "Kerra");
  // Two presses go from skin 0 past the locked skin 1 to the owned skin 2.
  ASSERT_TRUE(h.press(right_arrow));
  ASSERT_TRUE(h.press(right_arrow));
  ASSERT_TRUE(h.shown(select_button));
  ASSERT_TRUE(h.press(select_button));
  EXPECT_EQ(h.at(in_corner("Skirmer/choosen_skirmer_img")).picture(), "skin/Kerra/2");

  h.boot();  // the same profile, a new run
  EXPECT_EQ(h.store.get_text("choosen_skirmer"), "Kerra");
  // The store keeps the character's name but not the skin picked, so the new run falls back to
  // skin 0.
  EXPECT_EQ(h.at(in_corner("Skirmer/choosen_skirmer_img")).picture(), "skin/Kerra/0");
}

TEST(CollectionSelect, ALockedSkinOffersNoSelection) {
  Harness h;
  h.boot();
  open_details(h, "Kerra");
  ASSERT_TRUE(h.press(right_arrow));
  // Skin 1 has no key in this fresh profile, so the button is hidden and the press below has to
  // report failure.
  EXPECT_FALSE(h.shown(select_button));
  EXPECT_FALSE(h.press(select_button));
  // Nothing was selected in this test: Kerra is the choice a new profile starts with.
  EXPECT_EQ(h.store.get_text("choosen_skirmer"), "Kerra");
}

TEST(CollectionSelect, TheLastSelectionIsTheOneKept) {
  Harness h;
  own(h, "Ferrow", 2, 0, 12);
  h.boot();
  open_details(h, "Ferrow");
  ASSERT_TRUE(h.press(select_button));
  open_details(h, "Kerra");
  // Two steps back, from the details to the list and from the list to the menu. Neither may store
  // the character that was merely looked at.
  ASSERT_TRUE(h.press("upgrade_skirmers/back_button"));
  ASSERT_TRUE(h.press("skirmer_scene/back_button"));  // looked, did not choose
  EXPECT_EQ(h.store.get_text("choosen_skirmer"), "Ferrow");

  h.boot();
  // After a start the clicked name follows the stored choice, not Kerra, the last one opened in
  // the previous run.
  EXPECT_EQ(h.game().skirmers.clicked_name, "Ferrow");
  EXPECT_EQ(h.at(in_corner("Skirmer/choosen_skirmer_img")).picture(), "skin/Ferrow/0");
  EXPECT_EQ(h.at(in_corner("power_panel/power")).text(), "2");
  // 12 cups give rank 2.
  EXPECT_EQ(h.at(in_corner("cup_slider/power_points_slider_image/Rank_text")).text(), "2");
}

// The chosen character is marked in the list, and its details say SELECTED where a press
// would change nothing (it still leads back to the main menu); another skin of it, or another
// character, says SELECT.
TEST(CollectionSelect, TheChosenOneIsMarkedAndItsDetailsSaySelected) {
  const auto marked = [](Harness& h, const char* id) { return h.shown(entry(id, "chosen_mark")); };
  // Besides giving the answer, it checks that exactly one of the two words shows. Call it while
  // the select button is visible, since a hidden button would show neither.
  const auto says_selected = [](Harness& h) {
    const bool selected = h.shown(std::string(select_button) + "/selected_text");
    EXPECT_NE(selected, h.shown(std::string(select_button) + "/selct_text")) << "one word at a time";
    return selected;
  };
  Harness h;
  h.store.set_int("Kerra2", 1);
  own(h, "Ferrow", 2);
  h.boot();
  ASSERT_TRUE(h.press(collection_button_path));
  // Marked without any selection made, because the starting choice counts as chosen.
  EXPECT_TRUE(marked(h, "Kerra"));
  EXPECT_FALSE(marked(h, "Ferrow"));
  ASSERT_TRUE(h.press("skirmer_scene/back_button"));

  open_details(h, "Kerra");
  EXPECT_TRUE(says_selected(h));
  ASSERT_TRUE(h.press(right_arrow));
  ASSERT_TRUE(h.press(right_arrow));  // skin 2, owned
  EXPECT_FALSE(says_selected(h)) << "another skin can be chosen";
  ASSERT_TRUE(h.press(left_arrow));
  // The button itself is checked here, as a locked skin offers no word to read.
  EXPECT_FALSE(h.shown(select_button)) << "skin 1 is locked";
  ASSERT_TRUE(h.press(left_arrow));
  // Back on skin 0, the one in use, so the word returns to SELECTED after having changed for skin
  // 2.
  EXPECT_TRUE(says_selected(h));
  ASSERT_TRUE(h.press("upgrade_skirmers/back_button"));
  ASSERT_TRUE(h.press("skirmer_scene/back_button"));

  open_details(h, "Ferrow");
  EXPECT_FALSE(says_selected(h));
  ASSERT_TRUE(h.press(select_button));
  ASSERT_TRUE(h.press(collection_button_path));
  EXPECT_TRUE(marked(h, "Ferrow"));
  // The mark has to move: the old character loses it when the new one gains it.
  EXPECT_FALSE(marked(h, "Kerra"));
  // The list is already in front, so the entry is pressed directly; the details need one frame to
  // come up.
  ASSERT_TRUE(h.press(entry("Ferrow")));
  h.frames(1);
  EXPECT_TRUE(says_selected(h));
}

}  // namespace

