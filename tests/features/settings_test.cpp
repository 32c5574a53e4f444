// The settings screen: opened from the gear and by Escape on the main menu; each
// setting changes at once, is kept by the platform (never in the profile) and is
// there again after a restart; the reminders and reduced motion act on the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "boxes/box_session.hpp"
#include "features/SettingsMenu.hpp"
#include "platform/layout.hpp"

namespace {

using namespace arena::testing;
using arena::Preferences;

// Presses the controls of the settings card and checks each change where it takes effect: the
// audio volumes, the window, the scheduled reminders, the tree's stillness and the kept
// preferences. Most tests start from the Settings fixture, which boots a game and opens the
// screen; those that need something set before the boot use a bare Harness. Labels are read back
// as text, so the shown value and the stored one are checked separately. The last test plays a
// whole box and compares every running animation with its resting pose.
constexpr std::string_view card = "settings_scene/card/";
std::string at(std::string_view child) { return std::string(card) + std::string(child); }

struct Settings {
  Harness h;
  Settings() {
    h.store.set_int("agree", 2);  // no consent screen over the menu
    h.boot();
    // EXPECT and not ASSERT, because ASSERT returns from the function with a value and cannot be
    // used in a constructor.
    EXPECT_TRUE(h.press("main_scene/settings_button"));
  }
  std::string text(std::string_view child) { return h.at(at(child)).text(); }
  // Adds the card's path, so this reaches only elements on the card; anything else is pressed
  // through h.
  bool press(std::string_view child) { return h.press(at(child)); }
};

TEST(SettingsScreen, TheGearAndEscapeOnTheMainMenuOpenItAndBackOrEscapeCloseIt) {
  Harness h;
  h.store.set_int("agree", 2);
  h.boot();
  ASSERT_TRUE(h.press("main_scene/settings_button"));
  EXPECT_TRUE(h.shown("settings_scene"));
  ASSERT_TRUE(h.session().key("Escape"));
  EXPECT_FALSE(h.shown("settings_scene"));
  ASSERT_TRUE(h.session().key("Escape"));
  EXPECT_TRUE(h.shown("settings_scene")) << "Escape on the main menu opens the settings";
  ASSERT_TRUE(h.press(at("back")));
  EXPECT_FALSE(h.shown("settings_scene"));
  // Over another screen Escape goes back there, not to the settings.
  ASSERT_TRUE(h.press("main_scene/skirmers_button"));
  ASSERT_TRUE(h.session().key("Escape"));
  EXPECT_FALSE(h.shown("settings_scene"));
  EXPECT_TRUE(h.at("main_scene").in_front());
}

TEST(SettingsScreen, VolumesStepByTenthsWithinTheirEndsAndAreHeardAtOnce) {
  Settings s;
  EXPECT_EQ(s.text("sound/value"), "80%");
  EXPECT_EQ(s.text("music/value"), "25%") << "the loop is low by default";
  EXPECT_EQ(s.h.audio.volumes, arena::Volumes{}) << "applied at start";
  ASSERT_TRUE(s.press("sound/up"));
  ASSERT_TRUE(s.press("sound/up"));
  EXPECT_EQ(s.text("sound/value"), "100%");
  EXPECT_FLOAT_EQ(s.h.audio.volumes.sound, 1.f);
  EXPECT_FALSE(arena::can_press(s.h.at(at("sound/up")))) << "no further up";
  // Calls the operation directly, past the button that can no longer be pressed, to show that the
  // limit is kept by the operation itself and not only by the button.
  s.h.game().SettingsMenu.sound(1);  // as a script's press-op could reach it
  EXPECT_FLOAT_EQ(s.h.audio.volumes.sound, 1.f);
  // The 25% counts as three tenths when it is stepped, so the presses go through 20% and 10% to
  // 0%.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(s.press("music/down"));
  EXPECT_EQ(s.text("music/value"), "0%") << "from a quarter, three tenths down stop at nothing";
  EXPECT_FLOAT_EQ(s.h.audio.volumes.music, 0.f);
  EXPECT_FALSE(arena::can_press(s.h.at(at("music/down"))));
  EXPECT_TRUE(arena::can_press(s.h.at(at("music/up"))));
  // Muting is a flag beside the volume, so unmuting needs no remembered value.
  ASSERT_TRUE(s.press("sound/mute"));
  EXPECT_TRUE(s.h.audio.volumes.muted);
  EXPECT_EQ(s.text("sound/mute/label"), "MUTED");
  EXPECT_FLOAT_EQ(s.h.audio.volumes.sound, 1.f) << "mute keeps the volume";
  ASSERT_TRUE(s.press("sound/mute"));
  EXPECT_FALSE(s.h.audio.volumes.muted);
}

TEST(SettingsScreen, EverySettingSurvivesARestartAndNoneIsInTheProfile) {
  Settings s;
  // Taken before any control is pressed; if a setting were written to the profile, the comparison
  // below would differ.
  const auto profile = s.h.store.entries();
  ASSERT_TRUE(s.press("sound/down"));
  ASSERT_TRUE(s.press("music/up"));
  ASSERT_TRUE(s.press("sound/mute"));
  ASSERT_TRUE(s.press("language/next"));
  ASSERT_TRUE(s.press("language/next"));
  ASSERT_TRUE(s.press("fullscreen/toggle"));
  ASSERT_TRUE(s.press("reminders/toggle"));
  ASSERT_TRUE(s.press("reduce_motion/toggle"));
  EXPECT_TRUE(s.h.game().tree().still()) << "at once";
  EXPECT_EQ(s.h.store.entries(), profile) << "settings are kept apart from the profile";
  // A copy, so that the state after the restart is compared with what was kept before it.
  const Preferences kept = s.h.preferences.kept;
  EXPECT_FLOAT_EQ(kept.volumes.sound, 0.7f);
  EXPECT_FLOAT_EQ(kept.volumes.music, 0.4f);  // a quarter rounds to three tenths, then one up
  EXPECT_TRUE(kept.volumes.muted);
  // Two presses of next lead from entry 0, "system", to entry 2.
  EXPECT_EQ(kept.language, arena::SettingsMenu::languages()[2]);
  EXPECT_TRUE(kept.fullscreen);
  EXPECT_FALSE(kept.reminders);
  EXPECT_TRUE(kept.reduce_motion);

  // Puts the audio back to its defaults, so the kept volumes can be found there after the boot
  // only if the boot applied them.
  s.h.audio = {};
  s.h.boot();  // a restart on the same profile and settings
  EXPECT_EQ(s.h.audio.volumes, kept.volumes);
  EXPECT_TRUE(s.h.game().tree().still());
  EXPECT_TRUE(s.h.notifications.scheduled.empty());
  ASSERT_TRUE(s.h.press("main_scene/settings_button"));
  EXPECT_EQ(s.text("sound/value"), "70%");
  EXPECT_EQ(s.text("music/value"), "40%");
  EXPECT_EQ(s.text("sound/mute/label"), "MUTED");
  EXPECT_EQ(s.text("reminders/toggle/label"), "OFF");
  EXPECT_EQ(s.text("reduce_motion/toggle/label"), "ON");
  std::string upper = kept.language;
  // toupper is undefined for negative values, which a plain char can hold outside ASCII, hence the
  // cast to unsigned char.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(s.text("language/value"), upper);
}

TEST(SettingsScreen, TheLanguageGoesRoundTheTablesAndSaysItWaitsForTheNextStart) {
  const auto& all = arena::SettingsMenu::languages();
  // Guards the fixed indexes below, and entry 2 which the restart test uses.
  ASSERT_GE(all.size(), 3u);
  EXPECT_EQ(all[0], "system");
  EXPECT_EQ(all[1], "English");
  EXPECT_NE(std::find(all.begin(), all.end(), "Russian"), all.end());
  Settings s;
  EXPECT_TRUE(s.h.shown(at("language_note")));
  EXPECT_EQ(s.text("language_note"), "Takes effect at the next start");
  EXPECT_EQ(s.text("language/value"), "SYSTEM");
  ASSERT_TRUE(s.press("language/previous"));
  EXPECT_EQ(s.h.preferences.kept.language, all.back()) << "round from the first to the last";
  // The first press goes round from the last entry to "system", the second on to "English".
  ASSERT_TRUE(s.press("language/next"));
  ASSERT_TRUE(s.press("language/next"));
  EXPECT_EQ(s.h.preferences.kept.language, "English");
  EXPECT_EQ(s.h.game().Localization.table, nullptr) << "the words in force stay until the next start";
}

TEST(SettingsScreen, RemindersOffCancelsTheScheduledOnesAndOnSchedulesThemAgain) {
  Settings s;
  const std::size_t series = s.h.notifications.scheduled.size();
  // With an empty series the checks below would pass without proving anything.
  ASSERT_GT(series, 0u);
  ASSERT_TRUE(s.press("reminders/toggle"));
  EXPECT_TRUE(s.h.notifications.scheduled.empty());
  EXPECT_EQ(s.text("reminders/toggle/label"), "OFF");
  ASSERT_TRUE(s.press("reminders/toggle"));
  EXPECT_EQ(s.h.notifications.scheduled.size(), series);
}

TEST(SettingsScreen, FullScreenSwitchesTheWindowAndFollowsItsOwnKey) {
  Settings s;
  ASSERT_TRUE(s.press("fullscreen/toggle"));
  EXPECT_EQ(s.h.window.switches, std::vector<bool>{true});
  EXPECT_EQ(s.text("fullscreen/toggle/label"), "ON");
  ASSERT_TRUE(s.press("back"));
  // Changes the window without going through the setting. The label has to follow the window when
  // the screen is opened again, and the next press must ask for full screen once more: the
  // switches are true and true, where a remembered choice would have given true and false.
  s.h.window.is_fullscreen = false;  // F11 at the window
  ASSERT_TRUE(s.h.press("main_scene/settings_button"));
  EXPECT_EQ(s.text("fullscreen/toggle/label"), "OFF");
  ASSERT_TRUE(s.press("fullscreen/toggle"));
  EXPECT_EQ(s.h.window.switches, (std::vector<bool>{true, true}));
}

TEST(SettingsScreen, WhereThereIsNoFullScreenTheChoiceIsNotOffered) {
  Harness h;
  // Set before the boot, which the Settings fixture would already have done. The settings screen
  // stays closed here, so the row's own active flag is checked rather than whether it is shown.
  h.window.has_fullscreen = false;
  h.boot();
  EXPECT_FALSE(h.at(at("fullscreen")).active());
}

TEST(SettingsScreen, QuitAsksTheWindowToCloseAndTheProfileCardOpensOverTheSettings) {
  Settings s;
  ASSERT_TRUE(s.press("profile"));
  EXPECT_TRUE(s.h.shown("nickname_scene"));
  ASSERT_TRUE(s.h.press("nickname_scene/card/agree_button"));
  EXPECT_TRUE(s.h.shown("settings_scene")) << "back where the player was";
  ASSERT_TRUE(s.press("quit"));
  EXPECT_EQ(s.h.window.quits, 1);
}

// With reduced motion no animation shows movement: a looping one holds still, one
// that ends shows its end; the reveal bar shows its points at once.
TEST(ReduceMotion, NothingMovesThroughAWholeBox) {
  // The run without reduced motion is the control: it must find movement, which proves that the
  // comparison below can detect it.
  for (const bool still : {true, false}) {
    SCOPED_TRACE(still);
    Harness h;
    h.preferences.kept.reduce_motion = still;
    h.boot();
    h.scripted.push({30, 0, 9, 4, 2});  // coins, 9 of Kerra's points, gems
    ASSERT_TRUE(h.press(free_box));
    bool moved = false;
    // At most 600 frames, ten seconds at 60 a second, so a box that never ends fails the check
    // after the loop instead of hanging the test.
    for (int f = 0; f < 60 * 10 && h.shown("box_scene"); ++f) {
      for (const arena::Placed& p : h.game().layout().placed()) {
        if (!p.shown || p.element->playing().empty()) continue;
        const arena::Pose pose = arena::animation_pose(*p.element);
        const auto& def = p.element->animations().at(p.element->playing());
        // The resting pose: a looping animation has to hold the default pose, while one that ends
        // has to show its state at its full duration from the first frame.
        const arena::Pose end = def.loop ? arena::Pose{} : arena::evaluate(def, def.duration);
        if (pose.offset.x != end.offset.x || pose.offset.y != end.offset.y || pose.scale != end.scale ||
            pose.alpha != end.alpha || pose.rotation != end.rotation)
          moved = true;
      }
      // The panel is tapped whenever it accepts a press, and the count is read straight after the
      // tap, before another frame runs, so a bar that starts to count up would be caught short of
      // 9.
      if (arena::can_press(h.at(tap_panel))) {
        h.press(tap_panel);
        if (h.shown("box_scene/box_is_opening/Power_points_app")) {
          const std::string count =
              h.at("box_scene/box_is_opening/Power_points_app/power_points_drop_slider/count").text();
          if (still) {
            EXPECT_EQ(count, "9/20") << "no count-up";
          }
        }
      }
      h.frames(1);
    }
    EXPECT_FALSE(h.shown("box_scene"));
    EXPECT_EQ(moved, !still);
  }
}

}  // namespace
