// A refused press says why in one short line near its button, which fades by itself;
// a press that acts says nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "collection/collection_session.hpp"
#include "engine/hints.hpp"
#include "platform/layout.hpp"

namespace {

using namespace arena::testing;
using arena::Hints;

// One element serves the whole table: the main menu, the shop, the pass and the upgrade screen all
// look for their hint at this path.
constexpr const char* line = "hint/line";

// One row of the table below. The order matters: prepare fills the store, then the game boots,
// open walks to the right screen, and only then is the button pressed.
struct Refusal {
  const char* what;
  std::function<void(Harness&)> prepare;  // the profile, before boot
  std::function<void(Harness&)> open;     // from the main menu to the button
  const char* button;
  const char* says;                       // empty: the press acts and says nothing
};

void details_of_kerra(Harness& h) { open_details(h, "Kerra"); }
// A failed assertion in here returns from this helper alone, so the calling test still goes on to
// press its button.
void shop(Harness& h) {
  h.scripted.push({0, 12});  // Kerra, 12 points for 24 coins
  ASSERT_TRUE(h.press("main_scene/side_buttons/shop_button"));
}

TEST(Hints, ARefusedPressSaysWhyNearItsButtonAndFades) {
  // The upgrade rows sit on both sides of their limits. With 4 points the line asks for 16 more
  // and with 19 for 1 more, in the singular, so 20 are needed; with those 20 in hand, 19 coins are
  // refused and 20 go through.
  const Refusal cases[] = {
      {"points short", [](Harness& h) { h.store.set_int("coins", 500); own(h, "Kerra", 1, 4); }, details_of_kerra,
       "upgrade_skirmers/upgrade_btn", "16 more power points"},
      {"one point short", [](Harness& h) { h.store.set_int("coins", 500); own(h, "Kerra", 1, 19); }, details_of_kerra,
       "upgrade_skirmers/upgrade_btn", "1 more power point"},
      {"coins short", [](Harness& h) { h.store.set_int("coins", 19); own(h, "Kerra", 1, 20); }, details_of_kerra,
       "upgrade_skirmers/upgrade_btn", "Not enough coins"},
      {"an upgrade that goes through", [](Harness& h) { h.store.set_int("coins", 20); own(h, "Kerra", 1, 20); },
       details_of_kerra, "upgrade_skirmers/upgrade_btn", ""},
      {"the middle box", [](Harness& h) { h.store.set_int("coins", 199); }, [](Harness&) {},
       "main_scene/box_buttons/Mid box", "Not enough coins"},
      {"the mega box", [](Harness& h) { h.store.set_int("gems", 48); }, [](Harness&) {},
       "main_scene/box_buttons/Mega box", "Not enough gems"},
      {"the shop's mega box", [](Harness& h) { h.store.set_int("gems", 48); }, shop, "ShopScene/Shop Mega Box",
       "Not enough gems"},
      {"a shop offer", [](Harness& h) { h.store.set_int("coins", 24); }, shop, "ShopScene/offers/item_0/buy",
       "Not enough coins"},
      {"the pass unlock", [](Harness& h) { h.store.set_int("gems", 169); },
       [](Harness& h) { ASSERT_TRUE(h.press("main_scene/pass_panel/pass_button")); }, "PassScene/locks/unlock",
       "Not enough gems"},
      {"the video box without a video", [](Harness& h) { h.ad_service.rewarded = false; }, [](Harness&) {},
       "main_scene/box_buttons/Add box", "No video right now"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new harness for each row, so no coins, open screen or line still showing carries over from
    // the row before.
    Harness h;
    c.prepare(h);
    h.boot();
    c.open(h);
    ASSERT_TRUE(h.press(c.button));
    // A press that acts has no line to measure or to wait for, so the row ends here.
    if (*c.says == '\0') {
      EXPECT_FALSE(h.shown(line)) << h.at(line).text();
      continue;
    }
    ASSERT_TRUE(h.shown(line));
    EXPECT_EQ(h.at(line).text(), c.says);
    EXPECT_EQ(h.at(line).playing(), "say");

    // Next to the button: over it or under it, across its middle.
    const arena::Layout layout(h.game().tree());
    const arena::Rect b = layout.find(h.at(c.button))->rect, l = layout.find(h.at(line))->rect;
    // Either edge may miss by 24 units, as a gap or an overlap. For a button from y 400 to 520,
    // the line's bottom must lie within 376 to 424, or its top within 496 to 544.
    EXPECT_TRUE(std::abs(l.bottom() - b.y) <= 24 || std::abs(l.y - b.bottom()) <= 24)
        << "the line at y " << l.y << ", the button from " << b.y << " to " << b.bottom();
    EXPECT_TRUE(l.x <= b.x + b.w / 2 && l.right() >= b.x + b.w / 2) << "across the button's middle";

    // The two waits bracket the end of the showing time: the first check falls 0.2 s before it,
    // the second 0.1 s after.
    h.run_for(Hints::shown_seconds - 0.2);
    EXPECT_TRUE(h.shown(line)) << "it stays long enough to read";
    h.run_for(0.3);
    EXPECT_FALSE(h.shown(line)) << "and goes by itself";
  }
}

TEST(Hints, TheNextPressTakesTheLineAway) {
  Harness h;
  h.store.set_int("coins", 199);
  h.boot();
  ASSERT_TRUE(h.press("main_scene/box_buttons/Mid box"));
  ASSERT_TRUE(h.shown(line));
  // No time is run between the two presses, so it is this press, not the fading, that has to clear
  // the line.
  ASSERT_TRUE(h.press("main_scene/skirmers_button"));
  EXPECT_FALSE(h.shown(line)) << "what was said of the last button does not follow the player";
}

}  // namespace
