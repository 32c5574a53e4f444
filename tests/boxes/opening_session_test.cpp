// A player's sessions with boxes: the buttons and their prices, the adverts every
// fifth counted opening, the taps through a box to its result and back, and the
// boxes other screens give.
#include <gtest/gtest.h>

#include "box_session.hpp"
#include "core/roster.hpp"

namespace {

using namespace arena::testing;

constexpr const char* gems_text = "main_scene/gems_panel/main_menu_gems_text";
constexpr const char* coins_text = "main_scene/coins_panel/main_menu_coins_text";
constexpr const char* reward_close = "RewardScene/card/close";

// Each free box counts one opening. The fifth shows the advert, pays 5 gems and puts the counter
// back to 0, so box 6 leaves it at 1. The lowest draws give no gems, which makes the stored 5 the
// advert's alone.
TEST(BoxSession, EveryFifthFreeBoxShowsTheAdvertAndItsFiveGems) {
  Harness h;
  auto& g = h.boot();
  // Lowest amounts and no gems; box 4, a simple box, brings Ulvra, who then shares the points draws.
  h.scripted.fall_back_to_low(true);
  for (int box = 1; box <= 6; ++box) {
    SCOPED_TRACE(box);
    ASSERT_TRUE(h.press(free_box));
    EXPECT_EQ(h.shown("RewardScene"), box == 5);
    EXPECT_EQ(h.store.get_int("gems"), box >= 5 ? 5 : 0);
    EXPECT_EQ(g.play.ads_counter, box == 5 ? 0 : box % 5);
    if (box == 5) {
      EXPECT_EQ(h.at(gems_text).text(), "5");
      ASSERT_TRUE(h.press(reward_close));
      EXPECT_FALSE(h.shown("RewardScene"));
    }
    ASSERT_GT(tap_until_closed(h), 0);
  }
  // A new character joins the end of the owned list, after the starting Kerra.
  EXPECT_EQ(g.box_opening.open_skirmers, (std::vector<std::string>{"Kerra", "Ulvra"}));
}

TEST(BoxSession, ASimpleBoxOfThreeItemsTakesFiveTaps) {
  Harness h;
  auto& g = h.boot();
  // The draws are used in this order: 30 coins, owned index 0 (Kerra) with 9 points, then 4 on the
  // gem chance, which wins, and 2 as the gem amount.
  h.scripted.push({30, 0, 9, 4, 2});  // coins, Kerra's points, gems
  ASSERT_TRUE(h.press(free_box));
  EXPECT_FALSE(h.shown("main_scene"));
  EXPECT_FALSE(h.shown("skirmer_upgrade_scene"));
  EXPECT_TRUE(h.shown("box_scene"));
  EXPECT_EQ(h.store.get_int("box"), 0);
  EXPECT_EQ(h.at("box_scene/box_appearance/open_box_image").picture(), "box/0");
  EXPECT_EQ(h.at("box_scene/background_obj/items_left/item_left_counter").text(), "3");

  // The intro: the box comes up, then the surface takes taps, then the hint.
  EXPECT_TRUE(h.shown("box_scene/box_appearance"));
  EXPECT_FALSE(h.shown("box_scene/box_appearance/open_box_image"));
  // During the intro the surface refuses a press, so an early tap can't use up an item.
  EXPECT_FALSE(h.game().press(h.at(tap_panel)));
  h.run_for(0.3);
  EXPECT_TRUE(h.shown("box_scene/box_appearance/open_box_image"));
  EXPECT_EQ(h.at("box_scene/box_appearance/open_box_image").playing(), "box");
  h.run_for(0.3);
  EXPECT_TRUE(can_press(h.at(tap_panel)));
  EXPECT_FALSE(h.shown("box_scene/tap_tap_text"));
  h.run_for(1);
  EXPECT_TRUE(h.shown("box_scene/tap_tap_text"));
  EXPECT_EQ(h.at("box_scene/tap_tap_text").playing(), "tap");

  // Three taps show the three items, the fourth the result and the fifth closes. The counter goes
  // down with each tap, so it passes zero on the last two.
  const char* left_after[] = {"2", "1", "0", "-1", "-2"};
  for (int tap = 1; tap <= 5; ++tap) {
    SCOPED_TRACE(tap);
    ASSERT_TRUE(h.tap(tap_panel));
    EXPECT_EQ(h.at("box_scene/background_obj/items_left/item_left_counter").text(), left_after[tap - 1]);
    // The number in memory moves from 1 to 2 only with the closing tap, while the stored one is
    // ahead from the opening. Code that reads the counter during a box has to know which of the
    // two it wants.
    EXPECT_EQ(h.game().rate_game.time, tap == 5 ? 2 : 1);
    EXPECT_EQ(h.store.get_int("time"), 2);  // the credited box counts from its opening on
    if (tap == 4) {
      EXPECT_TRUE(h.shown("skirmer_upgrade_scene"));
      // Entries are fixed by type, not by slot: 0 is for coins, points start at 1, and gems go to
      // 9 although they were the third item here.
      for (int i = 0; i <= 10; ++i) EXPECT_EQ(h.shown(result_item(i)), i == 0 || i == 1 || i == 9) << i;
      EXPECT_EQ(h.at(result_item(0, "coin_counter")).text(), "30");
      EXPECT_EQ(h.at(result_item(1, "Text (TMP)")).text(), "9");
      EXPECT_EQ(h.at(result_item(1, "ico")).picture(), "icon/Kerra");
      EXPECT_EQ(h.at(result_item(9, "gems_counter")).text(), "2");
      EXPECT_FALSE(h.shown("box_scene/background_obj"));
      EXPECT_FALSE(h.shown("box_scene/box_is_opening"));
    }
  }
  EXPECT_TRUE(h.shown("main_scene"));
  EXPECT_FALSE(h.shown("box_scene"));
  EXPECT_FALSE(h.shown("skirmer_upgrade_scene"));
  EXPECT_FALSE(h.shown("ShopScene"));
  // The close also resets the box screen: the surface is off, the hint stops and the tap count is
  // 0, so the next box starts its own intro and count from the beginning.
  EXPECT_FALSE(can_press(h.at(tap_panel)));
  EXPECT_FALSE(h.at("box_scene/tap_tap_text").animation_enabled());
  EXPECT_EQ(g.box_opening.counter_of_taps, 0);
  EXPECT_EQ(h.at(coins_text).text(), "30");
}

TEST(BoxSession, MidBoxCostsTwoHundredCoins) {
  Harness h;
  h.store.set_int("coins", 199);
  h.boot();
  // The press itself succeeds, since the button is live at any balance. The price is tested behind
  // it, and a refused purchase takes no coins and doesn't count towards the advert.
  EXPECT_TRUE(h.press(mid_box));
  EXPECT_FALSE(h.shown("box_scene"));
  EXPECT_EQ(h.store.get_int("coins"), 199);
  EXPECT_EQ(h.game().play.ads_counter, 0);

  h.store.set_int("coins", 200);
  // The closing 0 loses the gem chance, so no gem amount is drawn after it.
  h.scripted.push({36, 0, 8, 0});
  ASSERT_TRUE(h.press(mid_box));
  EXPECT_TRUE(h.shown("box_scene"));
  // The menu text holds the balance just after paying, 200 - 200 = 0, although the box's coins are
  // already in the store.
  EXPECT_EQ(h.at(coins_text).text(), "0");
  EXPECT_EQ(h.store.get_int("coins"), 36);  // 200 paid, then the box's own coins
  EXPECT_EQ(h.store.get_int("box"), 1);
  EXPECT_EQ(h.at("box_scene/box_appearance/open_box_image").picture(), "box/1");
  EXPECT_EQ(h.game().play.ads_counter, 1);
}

TEST(BoxSession, MegaBoxTestsTheAdvertBeforeItsPriceAndCountsAfter) {
  struct Case {
    std::int32_t counter_before;
    bool advert;
    std::int32_t gems_after, counter_after;
  };
  // The price is 49 gems. At 4 the test fails first and the count then goes to 5, with no advert.
  // At 5 the advert shows, the counter drops to 0 and this opening makes it 1, and the gems end at
  // 49 - 49 + 5 = 5.
  const Case cases[] = {{0, false, 0, 1}, {4, false, 0, 5}, {5, true, 5, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.counter_before);
    Harness h;
    h.store.set_int("gems", 49);
    auto& g = h.boot();
    g.play.ads_counter = c.counter_before;
    h.scripted.push({61, 0, 10, 0});
    ASSERT_TRUE(h.press(mega_box));
    ASSERT_TRUE(h.press(confirm_yes));
    EXPECT_TRUE(h.shown("box_scene"));
    EXPECT_EQ(h.shown("RewardScene"), c.advert);
    EXPECT_EQ(h.store.get_int("gems"), c.gems_after);
    EXPECT_EQ(h.at(gems_text).text(), std::to_string(c.gems_after));
    EXPECT_EQ(g.play.ads_counter, c.counter_after);
    EXPECT_EQ(h.at("box_scene/box_appearance/open_box_image").picture(), "box/2");
  }
  // One gem short with the advert due: the press must show neither box nor advert. Were the 5 gems
  // paid here, 48 + 5 = 53 would cover the price.
  Harness poor;
  poor.store.set_int("gems", 48);
  poor.boot().play.ads_counter = 5;
  EXPECT_TRUE(poor.press(mega_box));
  EXPECT_FALSE(poor.shown("box_scene"));
  EXPECT_FALSE(poor.shown("RewardScene"));
  EXPECT_EQ(poor.store.get_int("gems"), 48);
}

TEST(BoxSession, AddBoxOnlyAsksForAVideo) {
  Harness h;
  auto& g = h.boot();
  // The flags are set beforehand so that their clearing by the button can be seen.
  g.box_opening.isShopBox = g.box_opening.isPassBox = true;
  // A copy of the whole store: asking for a video must not write anything to it.
  const auto profile = h.store.entries();
  EXPECT_TRUE(h.press(add_box));
  EXPECT_FALSE(h.shown("box_scene"));
  EXPECT_FALSE(g.box_opening.isShopBox);
  EXPECT_FALSE(g.box_opening.isPassBox);
  EXPECT_EQ(g.play.ads_counter, 0);
  EXPECT_EQ(h.store.entries(), profile);
}

TEST(BoxSession, ShopBoxesReturnToTheShop) {
  struct Case {
    std::string_view button;
    bool counted;
  };
  const Case cases[] = {{shop_free_box, true}, {shop_mega_box, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    Harness h;
    h.store.set_int("gems", 50);
    auto& g = h.boot();
    h.at("ShopScene").set_active(true);
    h.at("main_scene").set_active(false);
    // With the counter at 5, the counted free box shows the advert and resets it, while the shop's
    // mega box, which isn't counted, leaves it at 5.
    g.play.ads_counter = 5;
    h.scripted.fall_back_to_low(true);
    ASSERT_TRUE(h.press(c.button));
    if (c.button == shop_mega_box) {
      ASSERT_TRUE(h.press(confirm_yes));
    }
    EXPECT_FALSE(h.shown("ShopScene"));
    EXPECT_TRUE(h.shown("box_scene"));
    EXPECT_EQ(h.shown("RewardScene"), c.counted);
    EXPECT_EQ(g.play.ads_counter, c.counted ? 0 : 5);
    if (!c.counted) {
      // 50 - 49 = 1, read from the shop's own gem text.
      EXPECT_EQ(h.at("ShopScene/gems_panel/ShopGemsText").text(), "1");
    }
    ASSERT_GT(tap_until_closed(h), 0);
    EXPECT_TRUE(h.shown("ShopScene"));
    // The menu is active again as well as the shop; the close adds the origin screen to it and
    // doesn't choose between them.
    EXPECT_TRUE(h.shown("main_scene"));
    EXPECT_FALSE(g.box_opening.isShopBox);
  }
}

TEST(BoxSession, BackButtonsAndThePopupClose) {
  Harness h;
  h.boot();
  for (const char* screen : {"ShopScene", "PassScene", "RoadScene"}) {
    SCOPED_TRACE(screen);
    h.at(screen).set_active(true);
    h.at("main_scene").set_active(false);
    const std::string back = std::string(screen) + "/back";
    EXPECT_EQ(h.at(back).tag(), "back");
    ASSERT_TRUE(h.press(back));
    EXPECT_FALSE(h.shown(screen));
    EXPECT_TRUE(h.shown("main_scene"));
  }
  // The popup is opened alone, because its close hides the card and has no screen to bring back.
  h.at("RewardScene").set_active(true);
  EXPECT_EQ(h.at(reward_close).tag(), "back");
  ASSERT_TRUE(h.press(reward_close));
  EXPECT_FALSE(h.shown("RewardScene"));
}

TEST(BoxSources, EachCountsShowsItsPictureAndReturnsWhereItCameFrom) {
  for (const auto& s : sources()) {
    SCOPED_TRACE(s.name);
    Harness h;
    h.store.set_int("coins", 200);
    h.store.set_int("gems", 49);
    // 7 is a marker that is no box kind. A source with a negative kind writes none, so the marker
    // must still be there after the opening.
    h.store.set_int("box", 7);
    auto& g = h.boot();
    h.at("box_scene/box_appearance/open_box_image").set_picture("box/1");  // left by an earlier box
    // Four counted openings so far: a counted one shows the advert now.
    g.play.ads_counter = 4;
    open_from_origin(h, s);

    ASSERT_TRUE(h.shown("box_scene"));
    // From 4, a counted box goes to 5, shows the advert and ends at 0. The mega box tests while
    // still at 4, shows none and ends at 5. A source that isn't counted stays at 4.
    EXPECT_EQ(h.shown("RewardScene"), s.counted && s.kind != 2);  // the mega box counts after its test
    EXPECT_EQ(g.play.ads_counter, s.counted ? (s.kind == 2 ? 5 : 0) : 4);
    EXPECT_EQ(h.at("box_scene/box_appearance/open_box_image").picture(), s.picture);
    EXPECT_EQ(h.store.get_int("box"), s.kind < 0 ? 7 : s.kind);
    for (const char* screen : {"main_scene", "ShopScene", "PassScene", "RoadScene", "skirmer_upgrade_scene"})
      EXPECT_FALSE(h.shown(screen)) << screen;

    ASSERT_GT(tap_until_closed(h), 0);
    EXPECT_TRUE(h.shown("main_scene"));
    // A source without an origin returns to the menu alone; the others bring back just their own
    // screen beside it.
    for (const char* screen : {"ShopScene", "PassScene", "RoadScene"})
      EXPECT_EQ(h.shown(screen), s.origin != nullptr && std::string_view(screen) == s.origin) << screen;
    // All three return flags must be down after the close, whichever source set one.
    EXPECT_FALSE(g.box_opening.isShopBox || g.box_opening.isPassBox || g.box_opening.isRoadScene);
    // Every source moves the box number on, even those that don't count towards the advert.
    EXPECT_EQ(h.store.get_int("time"), 2);
  }
}

TEST(BoxSession, TheThirdBoxAsAMiddleBoxBringsUlvra) {
  Harness h;
  h.store.set_int("time", 3);
  h.store.set_int("coins", 200);
  h.boot();
  // Three draws are enough: coins, owned index and points. The forced legendary takes the extra
  // item's place, so there is no gem draw.
  h.scripted.push({36, 0, 8});
  ASSERT_TRUE(h.press(mid_box));
  // The character is stored at level 1 by the opening, before the first tap reveals it.
  EXPECT_EQ(h.store.get_int("Ulvralvl"), 1);
  // Coins, points, Ulvra, the result and the close make five taps.
  ASSERT_EQ(tap_until_closed(h), 5);
  EXPECT_TRUE(h.at("skirmer_scene/list/containter/owned/Ulvra").active());
}

TEST(BoxSession, TheTwentyFourthBoxBringsWardenHobbFromEverySource) {
  for (const auto& s : sources()) {
    SCOPED_TRACE(s.name);
    Harness h;
    h.store.set_int("time", 24);
    h.store.set_int("coins", 200);
    h.store.set_int("gems", 49);
    h.boot();
    open_from_origin(h, s);
    ASSERT_TRUE(h.shown("box_scene"));
    // The surface takes taps only after the intro, and the exact count below depends on none being
    // lost.
    ASSERT_TRUE(h.wait_until_pressable(tap_panel));
    // Coins, Kerra's points, the character, then the result.
    for (int tap = 1; tap <= 4; ++tap) ASSERT_TRUE(h.tap(tap_panel)) << tap;
    EXPECT_TRUE(h.shown(result_item(10)));
    EXPECT_EQ(h.at(result_item(10, "name")).text(), "Warden Hobb");
    EXPECT_EQ(h.at(result_item(10, "Image/icon_img")).picture(), "icon/Warden Hobb");
    ASSERT_TRUE(h.tap(tap_panel));
    EXPECT_TRUE(h.shown("rate_us_scene"));  // the close takes the box counter to 25
    EXPECT_EQ(h.store.get_int("Warden Hobblvl"), 1);
  }
}

TEST(BoxSession, ResultListShowsEachSlotOnItsEntry) {
  Harness h;
  own(h, {"Olst", "Siv", "Tebb", "Oz Mandro"});
  h.store.set_int("gems", 49);
  // A multiple of seven, so the extra item is a character roll.
  h.store.set_int("time", 14);
  auto& g = h.boot();
  // After the 61 coins come pairs of owned index and points. The third pair, 2 and 12, fills slot
  // 3, which is Tebb with 12 points.
  h.scripted.push({61, 4, 10, 3, 11, 2, 12, 1, 13, 0, 14});  // five owned, drawn last to first
  // Chromatic, legendary and mythic take the first 5 + 10 + 15 = 30 values and epic the next 20,
  // so 40 is an epic; 6 is the index in the locked epics.
  h.scripted.push({40, 6});                                     // an epic: Zomm
  ASSERT_TRUE(h.press(mega_box));
  ASSERT_TRUE(h.press(confirm_yes));
  const auto& b = g.box_opening;
  // Coins, five points items and the character; one tap for each and one more bring up the result,
  // hence eight below.
  ASSERT_EQ(b.item_counter, 7);
  for (int tap = 1; tap <= 8; ++tap) ASSERT_TRUE(h.tap(tap_panel)) << tap;
  ASSERT_TRUE(h.shown("skirmer_upgrade_scene"));
  // The character sits in slot 6 but shows on entry 10, its fixed place, and entries 6 to 9 stay
  // hidden.
  for (int i = 0; i <= 10; ++i) EXPECT_EQ(h.shown(result_item(i)), i <= 5 || i == 10) << i;
  for (int i = 1; i <= 5; ++i) {
    const auto& id = b.drop_name[static_cast<std::size_t>(i)];
    EXPECT_EQ(h.at(result_item(i, "Text (TMP)")).text(), std::to_string(b.drop_int[static_cast<std::size_t>(i)]));
    EXPECT_EQ(h.at(result_item(i, "ico")).picture(), "icon/" + id);
  }
  EXPECT_EQ(b.drop_name[3], "Tebb");
  EXPECT_EQ(h.at(result_item(3, "Text (TMP)")).text(), "12");
  EXPECT_EQ(h.at(result_item(10, "name")).text(), "Zomm");
  EXPECT_EQ(h.at(result_item(0, "coin_counter")).text(), "61");
}

}  // namespace
