// The reveal of each kind of slot, tap by tap: what it shows, how long it locks
// the tap surface, and that it writes nothing to the profile.
#include <gtest/gtest.h>

#include "box_session.hpp"
#include "core/roster.hpp"

namespace {

using arena::testing::collection_button;
using arena::testing::free_box;
using arena::testing::Harness;
using arena::testing::tap_panel;

// Opens boxes with scripted rolls and taps through them slot by slot, checking texts, pictures and
// how long the tap surface stays locked. The opening has already credited the drops, so the coin,
// gem and character tests copy the profile before the reveal and compare it again at the end. Lock
// times are read from the game's clock, which moves in frames, hence the tolerance of one frame.
// The last two tests use no box: they call box_opening directly and look at the character's button
// in the collection.
constexpr const char* reveal_bar = "box_scene/box_is_opening/Power_points_app/power_points_drop_slider";

std::string bar_count(Harness& h) { return h.at(std::string(reveal_bar) + "/count").text(); }
// An exact comparison: the fill has to carry the bar_full constant itself, not a similar green.
bool bar_green(Harness& h) { return h.at(std::string(reveal_bar) + "/Fill Area/Fill").tint() == arena::bar_full; }

// Seconds from a tap until the tap surface takes taps again.
double locked_for(Harness& h) {
  // Read before the press, so the surface must already be free when this is called; callers wait
  // for that first. The checks are EXPECT because ASSERT cannot be used in a function that returns
  // a value.
  const double from = h.game().clock().now();
  EXPECT_TRUE(h.press(tap_panel));
  EXPECT_TRUE(h.wait_until_pressable(tap_panel));
  return h.game().clock().now() - from;
}

// Follows one points slot from the credited total back to the count on screen: the bar starts one
// above the old points and climbs by one a frame to the stored sum.
TEST(PowerPointsReveal, BarCountsUpFromThePointsBeforeThisBox) {
  struct Case {
    std::int32_t level, before, points;
    const char* collection_text;
    bool collection_green;
    // The need is read from the level before the box; the points of this box do not raise the
    // level, even when they pass it.
    std::int32_t need;
  };
  // With 15 + 8 the steps run 16/20 to 23/20 and reach the need at the fifth; with 12 + 8 they end
  // on 20/20; with 5 + 8 they stop at 13/20.
  const Case cases[] = {
      {1, 15, 8, "UPGRADE", true, 20},   // passes the need on the fifth step
      {1, 12, 8, "UPGRADE", true, 20},   // lands exactly on it
      {1, 5, 8, "13/20", false, 20},
      {12, 15, 8, "23/100000", false, 100000},  // a level beyond the table is read as the last one
      {-3, 15, 8, "UPGRADE", true, 0},          // and one below it as level 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", " << c.before << " + " << c.points);
    Harness h;
    h.store.set_int("Kerralvl", c.level);
    h.store.set_int("Kerra", c.before);
    h.boot();
    // 24 coins, pick 0, which is Kerra as the only character owned, then her points; the last 0
    // brings no further drop.
    h.scripted.push({24, 0, c.points, 0});
    ASSERT_TRUE(h.press(free_box));
    const std::int32_t after = c.before + c.points;
    EXPECT_EQ(h.store.get_int("Kerra"), after);  // credited before any tap
    ASSERT_TRUE(h.tap(tap_panel));               // coins
    ASSERT_TRUE(h.tap(tap_panel));               // Kerra's points

    const std::string need = std::to_string(c.need);
    // Fixed at 8 because each case drops 8 points; a case with another amount needs its own text
    // here.
    EXPECT_EQ(h.at("box_scene/box_is_opening/Power_points_app/text_power_points/power_points_drop_counter").text(), "8");
    EXPECT_EQ(h.at("box_scene/box_is_opening/Power_points_app/power_points_skirmer_name").text(), "Kerra");
    EXPECT_EQ(h.at("box_scene/box_is_opening/Power_points_app/frame/skirmer_icon").picture(), "icon/Kerra");
    EXPECT_EQ(h.at("box_scene/background_obj/background").picture(), "background/power_points");
    EXPECT_TRUE(h.shown("box_scene/box_is_opening/Power_points_app"));
    EXPECT_FALSE(h.shown("box_scene/box_is_opening/Coins_gems_app"));
    // The collection already shows the final total while the reveal's bar is still on its first
    // step, such as 13/20 against 6/20.
    EXPECT_EQ(h.at(collection_button("Kerra", "Power_points_slider/slider_text")).text(), c.collection_text);
    EXPECT_EQ(h.at(collection_button("Kerra", "Power_points_slider/Fill Area/Fill")).tint() == arena::bar_full,
              c.collection_green);

    // One step a frame: the first runs inside the tap.
    std::vector<std::string> steps{bar_count(h)};
    std::vector<bool> green{bar_green(h)};
    // Four frames more than there are points, so the last samples show that the count stops at the
    // total and does not run past it.
    for (int f = 0; f < c.points + 4; ++f) {
      h.frames(1);
      steps.push_back(bar_count(h));
      green.push_back(bar_green(h));
    }
    // From 15 points, sample 4 reads 20/20 but is not green yet, since 15 + 4 is below 20; sample
    // 5 is. From 12, the loop ends before green is due. With a need of 0, sample 0 is green
    // already.
    for (int i = 0; i < c.points; ++i) {
      EXPECT_EQ(steps[static_cast<std::size_t>(i)], std::to_string(c.before + 1 + i) + "/" + need) << i;
      // Green from the frame after the step that reached the need.
      EXPECT_EQ(green[static_cast<std::size_t>(i)], c.before + i >= c.need) << i;
    }
    EXPECT_EQ(steps.back(), std::to_string(after) + "/" + need);
    EXPECT_EQ(h.store.get_int("Kerra"), after);  // the reveal wrote nothing
    EXPECT_TRUE(h.wait_until_pressable(tap_panel, 0.2));
  }
}

TEST(Reveal, CoinsAndGemsLockForAMomentAndShowTheStoredTotals) {
  Harness h;
  h.store.set_int("coins", 100);
  h.store.set_int("gems", 7);
  h.boot();
  // 30 coins, pick 0 for Kerra, 4 points for her, then a roll of 3 that leads to a gem slot, and 2
  // gems.
  h.scripted.push({30, 0, 4, 3, 2});
  ASSERT_TRUE(h.press(free_box));
  // The store holds 130 by now, but the menu text stays at 100 until the coin slot is revealed;
  // updating it earlier would give the drop away.
  EXPECT_EQ(h.at("main_scene/coins_panel/main_menu_coins_text").text(), "100");
  ASSERT_TRUE(h.wait_until_pressable(tap_panel));
  const auto profile = h.store.entries();

  EXPECT_NEAR(locked_for(h), 0.05, 1.0 / 60);
  EXPECT_EQ(h.at("box_scene/box_is_opening/Coins_gems_app/coins_drop_text").text(), "30");
  EXPECT_EQ(h.at("box_scene/box_is_opening/Coins_gems_app/coins_gems_localization").text(), "COINS");
  EXPECT_EQ(h.at("box_scene/box_is_opening/Coins_gems_app/coins_app/coins_gems_img").picture(), "coins");
  EXPECT_EQ(h.at("box_scene/background_obj/background").picture(), "background/coin");
  EXPECT_EQ(h.at("main_scene/coins_panel/main_menu_coins_text").text(), "130");
  EXPECT_TRUE(h.shown("box_scene/box_is_opening/Coins_gems_app"));
  EXPECT_FALSE(h.shown("box_scene/box_appearance"));

  ASSERT_TRUE(h.tap(tap_panel));  // Kerra's points
  // The points slot has its own, longer lock. It must be over before the next measurement, or the
  // press inside locked_for would be refused.
  ASSERT_TRUE(h.wait_until_pressable(tap_panel));
  EXPECT_NEAR(locked_for(h), 0.05, 1.0 / 60);
  EXPECT_EQ(h.at("box_scene/box_is_opening/Coins_gems_app/coins_drop_text").text(), "2");
  EXPECT_EQ(h.at("box_scene/box_is_opening/Coins_gems_app/coins_gems_localization").text(), "GEMS");
  EXPECT_EQ(h.at("box_scene/box_is_opening/Coins_gems_app/coins_app/coins_gems_img").picture(), "gems");
  EXPECT_EQ(h.at("main_scene/gems_panel/main_menu_gems_text").text(), "9");
  EXPECT_TRUE(h.shown("box_scene/box_is_opening/Coins_gems_app"));
  EXPECT_FALSE(h.shown("box_scene/box_is_opening/Power_points_app"));
  EXPECT_EQ(h.store.entries(), profile);
}

TEST(Reveal, ANewCharacterLocksTapsForFiveSecondsWhileItAppears) {
  Harness h;
  h.boot();
  // Set in memory after the boot, not in the store: the box picks its forced drop by the running
  // game's counter.
  h.game().rate_game.time = 4;  // a simple box's forced legendary
  // Coins, pick and points only; the legendary follows from the counter, so no roll is scripted
  // for it.
  h.scripted.push({24, 0, 4});
  ASSERT_TRUE(h.press(free_box));
  ASSERT_TRUE(h.tap(tap_panel));
  ASSERT_TRUE(h.tap(tap_panel));
  ASSERT_TRUE(h.wait_until_pressable(tap_panel));
  const auto profile = h.store.entries();

  const std::string app = "box_scene/box_is_opening/Skirmer_drop_app/";
  const double from = h.game().clock().now();
  // The first two taps showed the coins and Kerra's points; this third one starts the character
  // and the five seconds measured below.
  ASSERT_TRUE(h.press(tap_panel));
  EXPECT_EQ(h.at(app + "skirmer_drop_box_name").text(), "Ulvra");
  EXPECT_EQ(h.at(app + "skirmer_drop_box_description").text(), arena::description_of("Ulvra"));
  EXPECT_EQ(h.at(app + "Skirmer/skirmer_image").picture(), "blue/Ulvra");
  EXPECT_EQ(h.at("box_scene/background_obj/background").picture(), "background/skirmer_drop");
  EXPECT_TRUE(h.shown(app + "Skirmer"));
  EXPECT_FALSE(h.shown("box_scene/box_is_opening/Power_points_app"));
  EXPECT_EQ(h.at(app + "Skirmer").playing(), "Skirmer_appearance");

  h.run_for(2.6);  // the second figure takes over
  EXPECT_FALSE(h.shown(app + "Skirmer"));
  EXPECT_TRUE(h.shown(app + "assist"));
  EXPECT_EQ(h.at(app + "assist").picture(), "simple/Ulvra");
  // 3.8 seconds after the press the first figure is back, now with the "simple" picture instead of
  // the "blue" one it appeared with. The box stays hidden until the lock ends.
  h.run_for(1.2);
  EXPECT_TRUE(h.shown(app + "Skirmer"));
  EXPECT_FALSE(h.shown(app + "assist"));
  EXPECT_EQ(h.at(app + "Skirmer/skirmer_image").picture(), "simple/Ulvra");
  EXPECT_FALSE(h.shown("box_scene/box_is_opening/box"));

  ASSERT_TRUE(h.wait_until_pressable(tap_panel));
  // Counted from the press, so the 2.6 and 1.2 seconds run above are part of the five.
  EXPECT_NEAR(h.game().clock().now() - from, 5.0, 1.0 / 60);
  EXPECT_TRUE(h.shown("box_scene/box_is_opening/box"));
  EXPECT_EQ(h.store.entries(), profile);
}

TEST(CollectionButton, ANewPersonShowsItsButtonWithAnEmptyBarAndCounts) {
  Harness h;
  auto& g = h.boot();
  g.box_opening.open_new_person("Wolle");  // as the trophy road hands it over
  EXPECT_TRUE(h.at("skirmer_scene/list/containter/owned/Wolle").active());
  EXPECT_FALSE(h.at("skirmer_scene/list/containter/closed_skirmers_container/Wolle").active());
  EXPECT_EQ(h.at(collection_button("Wolle", "Power_points_slider/slider_text")).text(), "0/20");
  EXPECT_FLOAT_EQ(h.at(collection_button("Wolle", "Power_points_slider")).max(), 20);
  EXPECT_EQ(h.at("skirmer_scene/count_of_skirmers_text").text(), "2/46");
  // The counter and the name list part here: the call raises the counter to 2 but leaves
  // open_skirmers with one name, so a caller that forgets to add the name leaves them out of step.
  EXPECT_EQ(g.box_opening.counter_of_open, 2);
  EXPECT_EQ(g.box_opening.open_skirmers, std::vector<std::string>{"Kerra"});  // the caller's task
  for (int i = 0; i < 2; ++i) g.box_opening.open_new_person(arena::id_at(i));
  EXPECT_EQ(h.at("skirmer_scene/list/containter/black_line").local_position().y, -450);  // a second row
}

// A pure display call: rank, cups and band limits come from the arguments, and the stored cups
// stay at 0. With 40 cups in a band from 40 to 60 the bar sits at its lower end.
TEST(CollectionButton, UpdateCupWritesTheBandItIsGiven) {
  Harness h;
  auto& g = h.boot();
  g.box_opening.update_cup("Kerra", 5, 40, 40, 60);
  const auto& bar = h.at(collection_button("Kerra", "cup_slider"));
  EXPECT_EQ(h.at(collection_button("Kerra", "rank_text")).text(), "5");
  EXPECT_EQ(h.at(collection_button("Kerra", "cup_counter_text")).text(), "40");
  EXPECT_FLOAT_EQ(bar.min(), 40);
  EXPECT_FLOAT_EQ(bar.max(), 60);
  EXPECT_FLOAT_EQ(bar.value(), bar.min());  // an empty bar
  EXPECT_EQ(h.store.get_int("Kerracups"), 0);
}

}  // namespace
