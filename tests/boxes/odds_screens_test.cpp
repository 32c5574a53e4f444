// The odds and history screens as a player meets them: from the box badges, with the
// box counter in words, the luck against the odds, and the history a page at a time.
#include <gtest/gtest.h>

#include "box_session.hpp"

namespace {

using arena::testing::Harness;
using arena::testing::tap_until_closed;

std::string text(Harness& h, const std::string& path) { return h.at(path).text(); }

// A fresh profile stands at box 1, so the roll at box 7 is 7 - 1 = 6 boxes away. The tabs share
// that one counter but read it by the rule of their own kind, so the forced and roll lines change
// when only the tab does.
TEST(OddsScreen, FromTheMenuBadgesWithTheCounterInWords) {
  Harness h;
  h.boot();
  ASSERT_TRUE(h.press("main_scene/box_buttons/Mid box odds"));
  EXPECT_TRUE(h.shown("odds_scene"));
  EXPECT_FALSE(h.shown("main_scene"));
  // The badge pressed picks the tab, here 1 for the middle box. Tab 0 is checked as well, so that
  // a first tab left selected beside it would show.
  EXPECT_TRUE(h.at("odds_scene/tab_1/selected").active());
  EXPECT_FALSE(h.at("odds_scene/tab_0/selected").active());
  EXPECT_EQ(text(h, "odds_scene/counter/box_number"), "THIS WILL BE BOX 1 OF YOUR HISTORY");
  EXPECT_EQ(text(h, "odds_scene/counter/forced"), "A FORCED LEGENDARY COMES AT BOX 3: ULVRA");
  EXPECT_EQ(text(h, "odds_scene/counter/roll"), "A CHARACTER ROLL EVERY SEVENTH BOX: IN 6 BOXES, AT BOX 7");
  EXPECT_EQ(text(h, "odds_scene/contents/coins/value"), "36 – 60");
  EXPECT_EQ(text(h, "odds_scene/contents/gems/label"), "GEMS 3 – 5");
  EXPECT_EQ(text(h, "odds_scene/contents/gems/value"), "40%");
  EXPECT_EQ(text(h, "odds_scene/contents/nothing/value"), "60%");
  EXPECT_EQ(text(h, "odds_scene/luck/all"), "OPEN A BOX AND YOUR LUCK IS SHOWN HERE AGAINST THE ODDS");

  // The free box waits for box 4 for its legendary; the ultimate box tries every time.
  ASSERT_TRUE(h.press("odds_scene/tab_0"));
  EXPECT_EQ(text(h, "odds_scene/counter/forced"), "A FORCED LEGENDARY COMES AT BOX 4: ULVRA");
  ASSERT_TRUE(h.press("odds_scene/tab_4"));
  EXPECT_EQ(text(h, "odds_scene/counter/roll"), "THE ULTIMATE BOX TRIES FOR A CHARACTER EVERY TIME");
  // Two ultimate boxes in five reach the ladder, and with all five chromatics locked none of those
  // ends in gems, so the character chance is the full 2/5.
  EXPECT_EQ(text(h, "odds_scene/contents/character/value"), "40%");
  // Five locked chromatics take 150 of the ladder's 1001 values: 2/5 x 150/1001 = 5.994%, shown as
  // 5.99%. A fifth of that, 1.199%, is shown as 1.2% with no trailing zero.
  EXPECT_EQ(text(h, "odds_scene/contents/rarity_0/value"), "5.99% · EACH 1.2%");

  ASSERT_TRUE(h.press("odds_scene/back"));
  EXPECT_FALSE(h.shown("odds_scene"));
  EXPECT_TRUE(h.shown("main_scene"));
}

TEST(OddsScreen, TheForcedAndRolledBoxesByTheCounter) {
  struct Case {
    std::int32_t time;
    const char* forced;
    const char* roll;
    const char* chromatic;
  };
  // Box 24 is forced and multiples of seven roll. From 23 the next roll is 28, 5 away, while 21 is
  // itself a multiple and rolls now. Its 5% is split among four chromatics, 1.25% each, because
  // Warden Hobb is held back for box 24. Boxes 23 and 25 neither roll nor force, hence 0%.
  const Case cases[] = {
      {23, "THE NEXT FORCED CHARACTER COMES AT BOX 24: WARDEN HOBB", "A CHARACTER ROLL EVERY SEVENTH BOX: IN 5 BOXES, AT BOX 28", "0%"},
      {24, "THIS BOX BRINGS WARDEN HOBB FOR SURE", "A CHARACTER ROLL EVERY SEVENTH BOX: IN 4 BOXES, AT BOX 28", "100% · WARDEN HOBB"},
      {21, "THE NEXT FORCED CHARACTER COMES AT BOX 24: WARDEN HOBB", "THIS BOX ROLLS FOR A CHARACTER", "5% · EACH 1.25%"},
      {25, "NO FORCED CHARACTER IS LEFT TO COME", "A CHARACTER ROLL EVERY SEVENTH BOX: IN 3 BOXES, AT BOX 28", "0%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    Harness h;
    // Stored before boot, so that the game starts at this box as it would for a returning player.
    h.store.set_int("time", c.time);
    h.boot();
    ASSERT_TRUE(h.press("main_scene/box_buttons/Mid box odds"));
    EXPECT_EQ(text(h, "odds_scene/counter/forced"), c.forced);
    EXPECT_EQ(text(h, "odds_scene/counter/roll"), c.roll);
    EXPECT_EQ(text(h, "odds_scene/contents/rarity_0/value"), c.chromatic);
    // The forced character's own row belongs to the forced box alone; at 21 and 23 the promise
    // stays in the counter text.
    EXPECT_EQ(h.at("odds_scene/contents/forced").active(), c.time == 24);
  }
}

TEST(OddsScreen, FromTheShopItGoesBackToTheShop) {
  Harness h;
  h.boot();
  // The screens are switched by hand to put the player in the shop. Back has to restore the shop
  // and leave the menu hidden, unlike the way back from a menu badge.
  h.at("main_scene").set_active(false);
  h.at("ShopScene").set_active(true);
  ASSERT_TRUE(h.press("ShopScene/UltimateBox odds"));
  EXPECT_TRUE(h.at("odds_scene/tab_4/selected").active());
  ASSERT_TRUE(h.press("odds_scene/back"));
  EXPECT_TRUE(h.shown("ShopScene"));
  EXPECT_FALSE(h.shown("main_scene"));
}

TEST(OddsScreen, TheLuckCountsTheCharactersFoundAgainstTheChancesKept) {
  Harness h;
  h.store.set_int("time", 3);
  // Enough for two middle boxes at 200 each.
  h.store.set_int("coins", 400);
  h.boot();
  h.scripted.fall_back_to_low(true);
  // Box 3 as a middle box brings Ulvra for sure; box 4 as a middle box has no character to give.
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(h.tap(arena::testing::mid_box));
    ASSERT_GT(tap_until_closed(h), 0);
  }
  ASSERT_TRUE(h.press("main_scene/box_buttons/Mid box odds"));
  EXPECT_EQ(text(h, "odds_scene/luck/all"), "2 BOXES OPENED, 1 NEW CHARACTERS FROM THEM");
  // The expected figure sums the chance each box had when it was opened: 1 for box 3 and 0 for box
  // 4. One character found against 1.0 gives the neutral verdict.
  EXPECT_EQ(text(h, "odds_scene/luck/expected"), "THE ODDS EXPECTED 1.0");
  EXPECT_EQ(text(h, "odds_scene/luck/kind"), "MIDDLE BOX: 2 OPENED, 1 WITH A CHARACTER, 1.0 EXPECTED");
  EXPECT_EQ(text(h, "odds_scene/luck/verdict"), "JUST AS THE ODDS SAID");
  ASSERT_TRUE(h.press("odds_scene/tab_0"));
  // The kind line follows the selected tab, so the two middle boxes don't count here.
  EXPECT_EQ(text(h, "odds_scene/luck/kind"), "FREE BOX: 0 OPENED, 0 WITH A CHARACTER, 0.0 EXPECTED");
}

TEST(HistoryScreen, NewestFirstAPageAtATimeWithItsTotals) {
  Harness h;
  h.boot();
  h.scripted.fall_back_to_low(true);
  ASSERT_TRUE(h.press("main_scene/box_buttons/Free box odds"));
  ASSERT_TRUE(h.press("odds_scene/history"));
  // With nothing opened, the empty note takes the place of the page range.
  EXPECT_TRUE(h.shown("history_scene/empty"));
  EXPECT_FALSE(h.at("history_scene/page").active());
  ASSERT_TRUE(h.press("history_scene/back"));
  ASSERT_TRUE(h.press("odds_scene/back"));

  for (int i = 0; i < 12; ++i) {
    ASSERT_TRUE(h.tap(arena::testing::free_box)) << i;
    ASSERT_GT(tap_until_closed(h), 0);
    // The fifth and tenth counted openings bring up the advert card, which is hidden by hand so
    // that it doesn't stay over the menu.
    for (const char* overlay : {"RewardScene"}) h.at(overlay).set_active(false);  // the adverts in between
  }
  ASSERT_TRUE(h.press("main_scene/box_buttons/Free box odds"));
  ASSERT_TRUE(h.press("odds_scene/history"));
  EXPECT_FALSE(h.shown("history_scene/empty"));
  // Box 4 brought Ulvra, box 7 the roll's lowest draw: a chromatic, Orvin.
  EXPECT_EQ(text(h, "history_scene/totals"), "12 BOXES, 1 LEGENDARY, 1 CHROMATIC");
  EXPECT_EQ(text(h, "history_scene/kinds"), "FREE 12");
  EXPECT_EQ(text(h, "history_scene/list/row_1/number"), "BOX 12");
  EXPECT_EQ(text(h, "history_scene/list/row_1/source"), "MAIN MENU");
  EXPECT_EQ(text(h, "history_scene/list/row_1/when"), "2026-12-23 12:00:00");
  // A page holds ten rows, newest first: boxes 12 down to 3 here, boxes 2 and 1 on the next page.
  EXPECT_EQ(text(h, "history_scene/page"), "1 – 10 OF 12");
  // A refused press is how the end of the list shows: no newer page from the first, no older one
  // from the last.
  EXPECT_FALSE(h.press("history_scene/newer"));
  ASSERT_TRUE(h.press("history_scene/older"));
  EXPECT_EQ(text(h, "history_scene/page"), "11 – 12 OF 12");
  EXPECT_EQ(text(h, "history_scene/list/row_1/number"), "BOX 2");
  EXPECT_EQ(text(h, "history_scene/list/row_2/gave"), "COINS 24  ·  POWER POINTS +4");
  EXPECT_FALSE(h.at("history_scene/list/row_3").active());
  EXPECT_FALSE(h.press("history_scene/older"));
  ASSERT_TRUE(h.press("history_scene/newer"));
  // Row 9 of the first page is box 12 - 8 = 4, the one with the forced legendary.
  EXPECT_EQ(text(h, "history_scene/list/row_9/gave"), "COINS 24  ·  POWER POINTS +4  ·  NEW: ULVRA");
  ASSERT_TRUE(h.press("history_scene/back"));
  EXPECT_TRUE(h.shown("odds_scene"));
}

}  // namespace
