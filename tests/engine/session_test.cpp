// The session driver: the steps a player, a script or a bot takes, each saying
// plainly what went wrong when it cannot be taken.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "harness.hpp"

namespace {

using arena::testing::Harness;
using testing::HasSubstr;

// Each test boots its own game in a Harness, takes Session steps, and reads their effects back
// from the element tree, the profile store and the clock. A step's result converts to true when
// the step was taken; otherwise it is false and its error text names the step or the elements
// concerned. Refused steps are checked by parts of that text and, for press_op, by an unchanged
// store as well. The last test runs no game: it searches source text to keep the waiting and
// frame-making in one place.
const char* const free_box = "main_scene/box_buttons/Free box";

TEST(Session, PressByOperationFindsTheOneButtonThatCallsIt) {
  Harness h;
  h.boot();
  auto& s = h.session();
  ASSERT_TRUE(s.press_op("skirmers.skirmers_button_clicked")) << s.press_op("skirmers.skirmers_button_clicked").error;
  EXPECT_TRUE(h.at("skirmer_scene").in_front());
  ASSERT_TRUE(s.press_op("skirmers.back_to_main_menu"));
  EXPECT_TRUE(h.at("main_scene").in_front());

  // A button that passes itself is named by its name.
  h.scripted.fall_back_to_low(true);
  // The second argument narrows the choice to one button; without it this operation matches four
  // shown buttons on the main menu and press_op refuses. The fallback for draws has to be on
  // before the press, because opening a box draws numbers and none are scripted here.
  const auto opened = s.press_op("box_opening.pressed_main_menu_box", "Free box");
  ASSERT_TRUE(opened) << opened.error;
  EXPECT_TRUE(h.shown("box_scene"));
  EXPECT_EQ(h.store.get_int("box"), 0);
}

TEST(Session, PressByOperationNamesTheButtonsWhenItCannotChoose) {
  Harness h;
  h.boot();
  // A copy taken before any step, so that the comparisons below show that refused presses wrote
  // nothing to the profile.
  const auto profile = h.store.entries();
  const auto many = h.session().press_op("box_opening.pressed_main_menu_box");
  EXPECT_FALSE(many);
  // The four of the main menu can be pressed; the shop's two are named as not shown.
  for (const char* name : {"main_scene/box_buttons/Free box", "main_scene/box_buttons/Mid box",
                           "main_scene/box_buttons/Mega box", "main_scene/box_buttons/Add box",
                           "ShopScene/Shop Free Box", "ShopScene/Shop Mega Box"})
    EXPECT_THAT(many.error, HasSubstr(std::string("\"") + name + "\"")) << many.error;
  // The count covers the shown buttons only: six names appear in the message, but the two in the
  // shop do not add to the four.
  EXPECT_THAT(many.error, HasSubstr("4 shown buttons call box_opening.pressed_main_menu_box"));
  EXPECT_FALSE(h.shown("box_scene")) << "nothing was pressed";
  EXPECT_EQ(h.store.entries(), profile);

  struct Case {
    const char* operation;
    const char* arg;  // nullptr: none
    const char* says;
  };
  // The refusals differ by how far the search gets. An unknown operation or an argument that no
  // button passes gives "no button calls", while a match that exists only on a hidden screen gives
  // "no shown, pressable button" and lists it. So "Huge box" and "Shop Free Box" fail with
  // different texts, and "6" fails because the stars pass 1 to 5.
  const Case cases[] = {
      {"box_opening.no_such_thing", nullptr, "press-op: no button calls box_opening.no_such_thing"},
      {"box_opening.tap_panel_is_pressed", nullptr,
       "no shown, pressable button calls box_opening.tap_panel_is_pressed; not pressable now: \"box_scene/tap_panel\""},
      {"box_opening.pressed_main_menu_box", "Huge box", "no button calls box_opening.pressed_main_menu_box \"Huge box\""},
      {"box_opening.pressed_main_menu_box", "Shop Free Box",
       "no shown, pressable button calls box_opening.pressed_main_menu_box \"Shop Free Box\"; not pressable now: "
       "\"ShopScene/Shop Free Box\""},
      {"rate_game.change_stars_collor", "6", "no button calls rate_game.change_stars_collor \"6\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    // A null arg selects the call without an argument, so the null pointer is never handed on as
    // text.
    const auto o = c.arg ? h.session().press_op(c.operation, c.arg) : h.session().press_op(c.operation);
    EXPECT_FALSE(o);
    EXPECT_THAT(o.error, HasSubstr(c.says));
  }
  EXPECT_EQ(h.store.entries(), profile);
}

TEST(Session, PressByOperationMatchesNumbersAndTexts) {
  Harness h;
  h.boot();
  ASSERT_TRUE(h.session().show("rate_us_scene"));
  const auto o = h.session().press_op("rate_game.change_stars_collor", "3");
  ASSERT_TRUE(o) << o.error;
  // Choosing star 3 fills every star up to it: 1, 2 and 3 turn yellow, while 4 and 5 keep the
  // plain picture.
  for (int star = 1; star <= 5; ++star)
    EXPECT_EQ(h.at("rate_us_scene/card/stars/star " + std::to_string(star) + "/image").picture(),
              star <= 3 ? "star/yellow" : "star")
        << star;
  // Arguments that are numbers are compared by value, so "3.0" finds the button that passes 3.
  // "three" is no number and matches nothing.
  EXPECT_TRUE(h.session().press_op("rate_game.change_stars_collor", "3.0")) << "the same number written otherwise";
  EXPECT_FALSE(h.session().press_op("rate_game.change_stars_collor", "three"));
}

TEST(Session, StepsThatCannotBeTakenSayWhy) {
  struct Case {
    const char* what;
    // The step receives the session as a parameter because the game it acts on is booted only
    // inside the loop, after the table is built.
    std::function<arena::StepResult(arena::Session&)> step;
    const char* says;
  };
  const Case cases[] = {
      {"press nothing", [](arena::Session& s) { return s.press("main_scene/no such button"); },
       "press: there is no element \"main_scene/no such button\""},
      {"press hidden", [](arena::Session& s) { return s.press("box_scene/tap_panel"); },
       "press: \"box_scene/tap_panel\" cannot be pressed now (it is not shown)"},
      {"press a text", [](arena::Session& s) { return s.press("main_scene/coins_panel/main_menu_coins_text"); },
       "cannot be pressed now (it calls nothing)"},
      {"await too long", [](arena::Session& s) { return s.await("box_scene/tap_panel", 0.5); },
       "await: \"box_scene/tap_panel\" could not be pressed within 0.5 s"},
      {"tap-through hidden", [](arena::Session& s) { return s.tap_through("box_scene/tap_panel"); },
       "tap-through: \"box_scene/tap_panel\" is not shown"},
      {"type unfocused", [](arena::Session& s) { return s.type("hello"); }, "type: no input field has the focus"},
      {"unknown key", [](arena::Session& s) { return s.key("Hyperspace"); }, "key: no key is named \"Hyperspace\""},
      {"expect other text", [](arena::Session& s) { return s.expect("main_scene/coins_panel/main_menu_coins_text", "9"); },
       "expect: \"main_scene/coins_panel/main_menu_coins_text\" shows \"0\", not \"9\""},
      {"show unknown", [](arena::Session& s) { return s.show("nowhere"); }, "show: there is no screen \"nowhere\""},
      {"wait backwards", [](arena::Session& s) { return s.wait(-1); }, "wait: -1 is no time to wait"},
  };
  // Every case gets a fresh game, since a failing step can still change it: the await case lets
  // time run for up to half a second before it gives up.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h;
    h.boot();
    const auto o = c.step(h.session());
    EXPECT_FALSE(o);
    EXPECT_THAT(o.error, HasSubstr(c.says));
  }
}

TEST(Session, AwaitAndTapThroughPlayABoxToItsEnd) {
  Harness h;
  h.boot();
  h.scripted.fall_back_to_low(true);
  int frames = 0;
  // The hook is set before the first press so that it counts from the start. It also runs after
  // presses, so the count is not purely one of frames.
  h.session().after_each = [&] { ++frames; };
  ASSERT_TRUE(h.session().press(free_box));
  // The order matters: the press opens the box screen, await runs the game until the panel accepts
  // a press, and tap_through then presses on until the screen is gone. tap_through does not wait
  // for a hidden panel but refuses at once.
  const auto ready = h.session().await("box_scene/tap_panel");
  ASSERT_TRUE(ready) << ready.error;
  const auto through = h.session().tap_through("box_scene/tap_panel");
  ASSERT_TRUE(through) << through.error;
  EXPECT_FALSE(h.shown("box_scene"));
  EXPECT_TRUE(h.at("main_scene").in_front());
  // A fresh profile starts with 0 coins, so a positive amount can only have come from this box.
  EXPECT_GT(h.store.get_int("coins"), 0);
  EXPECT_GT(frames, 10) << "every press and frame is followed by after_each";
  // The box screen is gone: tapping through it again fails at once.
  EXPECT_FALSE(h.session().tap_through("box_scene/tap_panel"));
}

TEST(Session, WaitCountsWholeFrames) {
  // At 60 frames a second a part of a frame counts as a whole one: 0.51 s is 30.6 frames and
  // becomes 31. An exact multiple must not gain a frame through rounding error, so 1/60 s stays at
  // 1 and 0.5 s at 30.
  EXPECT_EQ(arena::Session::frames_for(0), 0);
  EXPECT_EQ(arena::Session::frames_for(1.0 / 60), 1);
  EXPECT_EQ(arena::Session::frames_for(0.5), 30);
  EXPECT_EQ(arena::Session::frames_for(0.51), 31);
  Harness h;
  h.boot();
  const double before = h.game().clock().now();
  ASSERT_TRUE(h.session().wait(0.5));
  // The clock adds up thirty steps of 1/60 s, which floating point does not sum to exactly 0.5,
  // hence the tolerance.
  EXPECT_NEAR(h.game().clock().now() - before, 0.5, 1e-9);
}

// Waiting for a button and tapping through a screen are written once, in the driver:
// the harness and the program's script mode only call it.
TEST(Session, IsTheOnlyDriverOfTheGame) {
  namespace fs = std::filesystem;
  const fs::path root(ARENA_SOURCE_DIR);
  std::vector<fs::path> files{root / "tests" / "harness.cpp", root / "tests" / "harness.hpp"};
  // The iterator does not descend into subfolders, and it throws if the folder is missing, so a
  // wrong source root cannot pass unnoticed.
  for (const auto& e : fs::directory_iterator(root / "src" / "app")) files.push_back(e.path());
  for (const auto& f : files) {
    std::ifstream in(f);
    // A file that failed to open would read as empty text and pass both searches, so opening it is
    // asserted first.
    ASSERT_TRUE(in) << f;
    std::stringstream text;
    text << in.rdbuf();
    // The window's own loop makes frames and translates the pointer; none of them waits on a button.
    EXPECT_EQ(text.str().find("can_press("), std::string::npos) << f.filename() << " waits on buttons itself";
    // Only the two harness files lie directly in a folder named tests. The application's files may
    // call frame, because the window loop has to. The search is plain text, so a mention inside a
    // comment would fail as well.
    if (f.parent_path().filename() == "tests") {
      EXPECT_EQ(text.str().find("->frame("), std::string::npos) << f.filename() << " makes frames itself";
    }
  }
}

}  // namespace
