// A new character's appearance: the growing, wobbling card never lies over its
// name or its description, at any frame of the reveal.
#include <gtest/gtest.h>

#include "box_session.hpp"
#include "platform/layout.hpp"

namespace {

using namespace arena::testing;

constexpr std::string_view app = "box_scene/box_is_opening/Skirmer_drop_app/";

TEST(Appearance, TheCardNeverCoversTheNameOrTheDescription) {
  Harness h;
  h.store.set_int("time", 24);  // the 24th box brings Warden Hobb
  h.boot();
  h.scripted.fall_back_to_low(true);
  h.game().box_opening.PassSimpleBox();
  ASSERT_TRUE(h.wait_until_pressable(tap_panel));
  ASSERT_TRUE(h.tap(tap_panel));  // coins
  ASSERT_TRUE(h.tap(tap_panel));  // Kerra's points
  ASSERT_TRUE(h.tap(tap_panel));  // the new character
  ASSERT_TRUE(h.shown(std::string(app) + "skirmer_drop_box_name"));
  int frames = 0;
  for (; frames < 600 && !arena::can_press(h.at(tap_panel)); ++frames) {
    h.frames(1);
    const arena::Layout layout(h.game().tree());
    for (const char* card : {"Skirmer", "assist"}) {
      const arena::Element& c = h.at(std::string(app) + card);
      if (!c.active_in_tree()) continue;
      for (const char* words : {"skirmer_drop_box_name", "skirmer_drop_box_description"}) {
        const arena::Element& w = h.at(std::string(app) + words);
        const arena::Rect overlap = layout.rect(c).intersect(layout.rect(w));
        EXPECT_TRUE(overlap.empty()) << card << " over " << words << " at " << h.game().clock().now() << ": "
                                     << overlap.w << "x" << overlap.h;
      }
    }
  }
  EXPECT_GT(frames, 60) << "the appearance takes its time";
  EXPECT_LT(frames, 600) << "and ends";
}

}  // namespace
