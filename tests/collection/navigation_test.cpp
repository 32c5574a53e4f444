// Moving between the main menu and the character list.
#include <gtest/gtest.h>

#include "harness.hpp"

namespace {

TEST(CollectionNavigation, ListComesToTheFrontAndBackWithFreshCounters) {
  arena::testing::Harness h;
  h.boot();
  EXPECT_TRUE(h.at("main_scene").in_front());
  EXPECT_FALSE(h.at("skirmer_scene").in_front());

  h.store.set_int("coins", 250);  // earned since the list was last loaded
  ASSERT_TRUE(h.press("main_scene/skirmers_button"));
  EXPECT_FALSE(h.at("main_scene").in_front());
  EXPECT_TRUE(h.at("skirmer_scene").in_front());
  EXPECT_EQ(h.at("skirmer_scene/coin_text").text(), "250");
  EXPECT_FALSE(h.press("main_scene/skirmers_button"));  // the menu behind cannot be pressed

  h.store.set_int("gems", 12);
  ASSERT_TRUE(h.press("skirmer_scene/back_button"));
  EXPECT_TRUE(h.at("main_scene").in_front());
  EXPECT_FALSE(h.at("skirmer_scene").in_front());
  EXPECT_EQ(h.at("main_scene/coins_panel/main_menu_coins_text").text(), "250");
  EXPECT_EQ(h.at("main_scene/gems_panel/main_menu_gems_text").text(), "12");
}

}  // namespace
