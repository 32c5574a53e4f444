// Spending gems asks first: the mega boxes and the pass unlock show the price and the
// balance after; CANCEL (or Back) spends nothing, CONFIRM spends once, and a press short
// of gems is refused as before, with nothing to confirm.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "boxes/box_session.hpp"
#include "harness.hpp"
#include "tracks/SkirmPass.hpp"

namespace {

using namespace arena::testing;

constexpr std::string_view confirm = "confirm";
constexpr std::string_view pass_button = "main_scene/pass_panel/pass_button";
constexpr std::string_view unlock = "PassScene/locks/unlock";

struct Spend {
  const char* what;
  std::int32_t gems;
  std::function<void(Harness&)> open;  // from the main menu to the button
  std::string_view button;
  const char* title;
  const char* line;
  std::int32_t left;
  std::function<bool(Harness&)> bought;
};

bool box_opened(Harness& h) { return h.shown("box_scene"); }
bool pass_unlocked(Harness& h) { return h.store.get_int("pass") == 1 && !h.shown("PassScene/locks"); }
void to_shop(Harness& h) { ASSERT_TRUE(h.press("main_scene/side_buttons/shop_button")); }
void to_pass(Harness& h) { ASSERT_TRUE(h.press(pass_button)); }

const Spend spends[] = {
    {"the main menu's mega box", 100, [](Harness&) {}, mega_box, "OPEN A MEGA BOX?", "49 gems \u00b7 you will have 51 left", 51,
     box_opened},
    {"the shop's mega box", 49, to_shop, shop_mega_box, "OPEN A MEGA BOX?", "49 gems \u00b7 you will have 0 left", 0, box_opened},
    {"the pass unlock", 170, to_pass, unlock, "UNLOCK THE TOP TRACK?", "169 gems \u00b7 you will have 1 left", 1, pass_unlocked},
};

TEST(Confirm, APressThatSpendsGemsShowsThePriceAndTheBalanceAfterAndSpendsOnlyOnConfirm) {
  for (const Spend& s : spends) {
    SCOPED_TRACE(s.what);
    Harness h;
    h.store.set_int("gems", s.gems);
    h.store.set_int("agree", 2);
    h.boot();
    h.scripted.fall_back_to_low(true);
    s.open(h);
    const auto before = h.store.entries();

    // CANCEL, then Back: nothing spent, nothing written, still on the same screen.
    for (const bool by_back : {false, true}) {
      ASSERT_TRUE(h.press(s.button));
      ASSERT_TRUE(h.shown(confirm));
      EXPECT_EQ(h.at("confirm/card/title").text(), s.title);
      EXPECT_EQ(h.at("confirm/card/price").text(), s.line);
      EXPECT_EQ(h.store.entries(), before) << "asking spends nothing";
      if (by_back) {
        h.game().back();
      } else {
        ASSERT_TRUE(h.press("confirm/card/no"));
      }
      h.frames(2);
      EXPECT_FALSE(h.shown(confirm));
      EXPECT_EQ(h.store.entries(), before);
      EXPECT_FALSE(s.bought(h));
    }

    // CONFIRM, pressed twice: spent once.
    ASSERT_TRUE(h.press(s.button));
    ASSERT_TRUE(h.press(confirm_yes));
    EXPECT_FALSE(h.shown(confirm));
    EXPECT_TRUE(s.bought(h));
    EXPECT_EQ(h.store.get_int("gems"), s.left);
    EXPECT_FALSE(h.press(confirm_yes));
    h.game().Confirm.yes();  // even reached by name
    EXPECT_EQ(h.store.get_int("gems"), s.left);
    EXPECT_EQ(h.history.records().size(), s.button == unlock ? 0u : 1u) << "one box";
  }
}

TEST(Confirm, AMegaBoxWithTheAdvertDueCountsItsGemsInTheBalanceAfter) {
  struct Case {
    std::string_view button;
    const char* line;
    std::int32_t left;
    bool advert;
  };
  // The main menu's mega box brings the advert's 5 gems before its price; the shop's never shows it.
  const Case cases[] = {{mega_box, "49 gems \u00b7 you will have 5 left", 5, true},
                        {shop_mega_box, "49 gems \u00b7 you will have 0 left", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Harness h;
    h.store.set_int("gems", 49);
    h.store.set_int("agree", 2);
    auto& g = h.boot();
    h.scripted.fall_back_to_low(true);
    if (c.button == shop_mega_box) to_shop(h);
    g.play.ads_counter = 5;
    ASSERT_TRUE(h.press(c.button));
    EXPECT_EQ(h.at("confirm/card/price").text(), c.line);
    ASSERT_TRUE(h.press(confirm_yes));
    EXPECT_EQ(h.store.get_int("gems"), c.left);
    EXPECT_EQ(h.shown("RewardScene"), c.advert);
  }
}

TEST(Confirm, ShortOfGemsThePressIsRefusedWithNothingToConfirm) {
  for (const Spend& s : spends) {
    SCOPED_TRACE(s.what);
    Harness h;
    // One gem short: 48 for a box, 169 for the unlock, whose price is 169 but needs 170 held.
    h.store.set_int("gems", s.gems - s.left - (s.button == unlock ? 0 : 1));
    h.store.set_int("agree", 2);
    h.boot();
    h.scripted.fall_back_to_low(true);
    s.open(h);
    const auto before = h.store.entries();
    ASSERT_TRUE(h.press(s.button));
    EXPECT_FALSE(h.shown(confirm));
    EXPECT_TRUE(h.shown("hint/line"));
    EXPECT_EQ(h.at("hint/line").text(), "Not enough gems");
    EXPECT_EQ(h.store.entries(), before);
    EXPECT_FALSE(s.bought(h));
  }
}

TEST(Confirm, AnOperationCalledByNameIsNotAsked) {
  Harness h;
  h.store.set_int("gems", 100);
  auto& g = h.boot();
  h.scripted.fall_back_to_low(true);
  g.box_opening.pressed_main_menu_box(&h.at(mega_box));
  EXPECT_FALSE(h.shown(confirm));
  EXPECT_EQ(h.store.get_int("gems"), 51);
  EXPECT_TRUE(h.shown("box_scene"));
}

// The pass says one price rule: the button's price is what is spent, the note adds what must be held.
TEST(Confirm, ThePassStatesOnePriceRule) {
  Harness h;
  h.boot();
  const std::string price = std::to_string(arena::SkirmPass::unlock_price);
  const std::string needs = std::to_string(arena::SkirmPass::unlock_needs);
  EXPECT_EQ(h.at("PassScene/locks/unlock/label").text(), "UNLOCK " + price);
  EXPECT_EQ(h.at("PassScene/locks/note").text(), "Costs " + price + " gems \u00b7 you must hold at least " + needs);
}

}  // namespace
