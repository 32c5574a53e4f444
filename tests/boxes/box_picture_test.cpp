// The box screen shows the box being opened: the box that comes up and the closed
// one in the corner, from every source, whatever box was opened before it.
#include <gtest/gtest.h>

#include "box_session.hpp"

namespace {

using namespace arena::testing;

constexpr std::string_view open_box_image = "box_scene/box_appearance/open_box_image";
constexpr std::string_view closed_box = "box_scene/box_is_opening/box";

TEST(BoxPicture, EverySourceShowsItsOwnBoxFromStartToEnd) {
  for (const auto& s : sources()) {
    {
      // Left there by an earlier box of another kind.
      const std::string before = std::string_view(s.picture) == "box/4" ? "box/1" : "box/4";
      SCOPED_TRACE(std::string(s.name) + " after " + before);
      Harness h;
      h.store.set_int("coins", 200);
      h.store.set_int("gems", 49);
      h.store.set_int("time", 24);  // the 24th box brings a character, so the closed box comes up
      h.boot();
      h.at(open_box_image).set_picture(before);
      h.at(closed_box).set_picture(before);
      open_from_origin(h, s);
      ASSERT_TRUE(h.shown("box_scene"));
      EXPECT_EQ(h.at(open_box_image).picture(), s.picture);
      EXPECT_EQ(h.at(closed_box).picture(), s.picture);
      bool seen_closed = false;
      for (int taps = 0; h.shown("box_scene") && taps < 20; ++taps) {
        ASSERT_TRUE(h.wait_until_pressable(tap_panel));
        if (h.shown(closed_box)) {
          seen_closed = true;
          EXPECT_EQ(h.at(closed_box).picture(), s.picture) << "tap " << taps;
        }
        ASSERT_TRUE(h.tap(tap_panel));
      }
      EXPECT_FALSE(h.shown("box_scene"));
      EXPECT_TRUE(seen_closed) << "the closed box never came up";
    }
  }
}

}  // namespace
