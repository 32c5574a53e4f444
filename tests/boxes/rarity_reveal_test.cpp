// A character revealed from a box: its rarity named in its colour, the one the details
// screen gives it, clear of the portrait while it appears.
#include <gtest/gtest.h>

#include <string>

#include "collection/skirmers.hpp"
#include "core/roster.hpp"
#include "harness.hpp"

namespace {

using arena::testing::Harness;

constexpr const char* tap_panel = "box_scene/tap_panel";
const std::string app = "box_scene/box_is_opening/Skirmer_drop_app/";

TEST(RarityReveal, TheNewCharacterShowsItsRarityInItsColour) {
  struct Case {
    const char* what;
    std::int32_t time;  // the box counter that forces the character
    const char* id;
    const char* word;
  };
  const Case cases[] = {
      {"the simple box's forced legendary", 4, "Ulvra", "LEGENDARY"},
      {"the 24th box's chromatic", 24, "Warden Hobb", "CHROMATIC"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h;
    h.store.set_int("time", c.time);
    h.boot();
    h.scripted.fall_back_to_low(true);
    h.game().box_opening.PassSimpleBox();
    for (int taps = 0; taps < 4 && !h.shown(app + "skirmer_drop_box_name"); ++taps) ASSERT_TRUE(h.tap(tap_panel));
    ASSERT_TRUE(h.shown(app + "skirmer_drop_box_name"));
    ASSERT_EQ(h.at(app + "skirmer_drop_box_name").text(), c.id);

    const arena::Element& rarity = h.at(app + "skirmer_drop_rarity");
    EXPECT_TRUE(rarity.active_in_tree());
    EXPECT_EQ(rarity.text(), c.word);
    EXPECT_EQ(rarity.text_color(), arena::skirmers::display_rarity(arena::rarity_of(c.id)).colour);

    // The portrait grows as it appears: never over the rarity.
    for (int frames = 0; frames < 300 && !arena::can_press(h.at(tap_panel)); ++frames) {
      h.frames(1);
      const arena::Layout layout(h.game().tree());
      for (const char* card : {"Skirmer", "assist"}) {
        const arena::Element& figure = h.at(app + card);
        if (!figure.active_in_tree()) continue;
        const arena::Rect overlap = layout.rect(figure).intersect(layout.rect(rarity));
        EXPECT_TRUE(overlap.empty()) << card << " over the rarity: " << overlap.w << "x" << overlap.h;
      }
    }
  }
}

}  // namespace
