// The script reader: each line becomes one step of the session driver, and a
// line that is not a command stops the script before anything is played.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "app/script.hpp"
#include "harness.hpp"
#include "temp_dir.hpp"

namespace {

using arena::app::parse_script;
using arena::app::ScriptStep;
using testing::HasSubstr;

// Uses EXPECT because gtest's ASSERT macros return without a value and so cannot stand in a
// function that returns one. After a failed parse the test goes on with whatever steps there are,
// so callers check the size before they index.
std::vector<ScriptStep> steps_of(const std::string& text) {
  std::vector<ScriptStep> steps;
  std::string error;
  EXPECT_TRUE(parse_script(text, "s.txt", steps, error)) << error;
  return steps;
}

// The operation ends at the first blank and the rest of the line is one argument: Free box stays
// whole with or without quotes, and the quotes are not part of it. Blanks around the argument and
// before the command are dropped, so "   3  " gives "3".
TEST(Script, PressOpTakesAnOperationAndAnOptionalArgument) {
  struct Case {
    const char* line;
    const char* operation;
    const char* arg;  // nullptr: none
  };
  const Case cases[] = {
      {"press-op skirmers.skirmers_button_clicked", "skirmers.skirmers_button_clicked", nullptr},
      {"press-op box_opening.pressed_main_menu_box Free box", "box_opening.pressed_main_menu_box", "Free box"},
      {"press-op box_opening.pressed_main_menu_box \"Free box\"", "box_opening.pressed_main_menu_box", "Free box"},
      {"  press-op rate_game.change_stars_collor   3  ", "rate_game.change_stars_collor", "3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const auto steps = steps_of(c.line);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].verb, ScriptStep::Verb::press_op);
    EXPECT_EQ(steps[0].text, c.operation);
    EXPECT_EQ(steps[0].arg.has_value(), c.arg != nullptr);
    // A null pointer cannot be compared as text, so a missing argument becomes "(none)" on both
    // sides.
    EXPECT_EQ(steps[0].arg.value_or("(none)"), c.arg ? c.arg : "(none)");
  }
}

// Both kinds of key parse to the same sort of step, and window_key tells them apart: F11 sets it,
// Escape and Return do not.
TEST(Script, KeysAreTheGamesOrTheWindows) {
  const auto steps = steps_of("key Escape\nkey Return\nkey F11\n");
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_FALSE(steps[0].window_key);
  EXPECT_FALSE(steps[1].window_key);
  EXPECT_TRUE(steps[2].window_key);
}

TEST(Script, LinesThatAreNoCommandsAreRefusedWithTheirPlace) {
  struct Case {
    const char* text;
    const char* says;
  };
  const Case cases[] = {
      {"wait 1\njump", "s.txt:2: unknown command \"jump\" (the commands are press, press-op,"},
      {"press-op", "s.txt:1: press-op needs an operation"},
      {"key Insert", "s.txt:1: key: no key is named \"Insert\""},
      {"drag 1 2 3", "s.txt:1: drag wants four design coordinates"},
      {"await x -1", "s.txt:1: await wants a limit from 0 to 86400 seconds"},
      // A limit this long once counted its frames past what a long holds.
      {"await x 1e18", "s.txt:1: await wants a limit from 0 to 86400 seconds"},
      {"await x 86400.5", "s.txt:1: await wants a limit from 0 to 86400 seconds"},
      {"wait 1e18", "s.txt:1: wait wants seconds"},
      // Only a file's very first bytes may be a byte-order mark.
      {"wait 1\n\xEF\xBB\xBFwait 1", "s.txt:2: unknown command \"\xEF\xBB\xBFwait\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Steps and error are new for each case, so a message left from the case before cannot satisfy
    // the check.
    std::vector<ScriptStep> steps;
    std::string error;
    EXPECT_FALSE(parse_script(c.text, "s.txt", steps, error));
    EXPECT_THAT(error, HasSubstr(c.says));
  }
}

TEST(Script, AwaitTakesALimitOfUpToADay) {
  // The element name holds a blank itself, so the limit is the last word and all before it is the
  // name. Both ends of the range are allowed: 0, and 86400, which is 24 * 60 * 60 seconds.
  const auto steps = steps_of("await main_scene/box_buttons/Free box 86400\nawait main_scene/box_buttons/Free box 0\n");
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].text, "main_scene/box_buttons/Free box");
  EXPECT_EQ(steps[0].x, 86400.f);
  EXPECT_EQ(steps[1].x, 0.f);
}

TEST(Script, AByteOrderMarkBeforeTheFirstLineIsPassedOver) {
  for (const char* text : {"\xEF\xBB\xBFwait 1\n", "\xEF\xBB\xBF# made on Windows\r\nwait 1\r\n"}) {
    const auto steps = steps_of(text);
    ASSERT_EQ(steps.size(), 1u) << text;
    EXPECT_EQ(steps[0].verb, ScriptStep::Verb::wait);
    EXPECT_EQ(steps[0].line, text[3] == '#' ? 2 : 1);
  }
}

TEST(Script, AFileThatIsNoScriptIsRefusedByName) {
  arena::testing::TempDir dir;
  std::vector<ScriptStep> steps;
  std::string error;
  EXPECT_FALSE(arena::app::read_script(dir.path().string(), steps, error));
  EXPECT_EQ(error, dir.path().string() + ": is a folder, not a script file");
  EXPECT_FALSE(arena::app::read_script(dir.file("missing.txt"), steps, error));
  EXPECT_EQ(error, dir.file("missing.txt") + ": there is no such script file");
}

// A script is a regular file of bounded size: a pipe with no writer is refused at once,
// not waited on, and a file past the limit is not read into memory.
TEST(Script, OnlyARegularFileOfBoundedSizeIsRead) {
  arena::testing::TempDir dir;
  std::vector<ScriptStep> steps;
  std::string error;
  const std::string fifo = dir.file("pipe");
  // Nothing ever opens the other end, so a reader that did a plain blocking open would hang the
  // test here instead of failing it.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(arena::app::read_script(fifo, steps, error));
  EXPECT_EQ(error, fifo + ": is not a regular file, so not a script file");

  // Nine bytes with its newline. The loop adds whole lines while they fit, and bare newlines fill
  // the remainder, so the file is exactly at the limit. Blank lines give no steps, hence the count
  // expected below is the limit divided by nine, rounded down.
  const std::string line = "wait 0.1\n";
  std::string at_limit;
  while (at_limit.size() + line.size() <= arena::app::max_script_bytes) at_limit += line;
  at_limit.append(arena::app::max_script_bytes - at_limit.size(), '\n');
  arena::testing::write_file(dir / "full.txt", at_limit);
  EXPECT_TRUE(arena::app::read_script(dir.file("full.txt"), steps, error)) << error;
  EXPECT_EQ(steps.size(), arena::app::max_script_bytes / line.size());

  // One byte more than the file just accepted, and only a blank line, so nothing but the length
  // can be the reason for the refusal.
  arena::testing::write_file(dir / "long.txt", at_limit + "\n");
  // The read before this one filled the list; without the clear, the check that it is empty would
  // fail whatever the refused read did.
  steps.clear();
  EXPECT_FALSE(arena::app::read_script(dir.file("long.txt"), steps, error));
  EXPECT_THAT(error, HasSubstr("long.txt: is longer than a script may be"));
  EXPECT_TRUE(steps.empty());
}

TEST(Script, StepsArePlayedThroughTheSessionDriver) {
  arena::testing::Harness h;
  h.store.set_int("agree", 2);  // past the consent screen
  h.boot();
  const auto steps = steps_of(
      "press-op skirmers.skirmers_button_clicked\n"
      "expect skirmer_scene/count_of_skirmers_text 1/46\n"
      "expect \"skirmer_scene/coin_text\" \"0\"\n"
      "key Escape\n");
  for (const auto& s : steps) {
    // Each step acts on the state the one before it left: the press brings up the screen whose
    // texts are then checked, and Escape has to lead back to main_scene. The result tests as true
    // on success and carries the reason otherwise.
    const auto done = arena::app::play_step(h.session(), s);
    EXPECT_TRUE(done) << s.line << ": " << done.error;
  }
  EXPECT_TRUE(h.at("main_scene").in_front());
  const auto wrong = arena::app::play_step(h.session(), steps_of("expect main_scene/coins_panel/main_menu_coins_text 5")[0]);
  EXPECT_THAT(wrong.error, HasSubstr("shows \"0\", not \"5\""));
  // This line parses, since the parser does not know which elements exist. The name is looked up
  // only when the step is played, and as names may hold blanks the message quotes the whole rest
  // of the line.
  const auto nobody = arena::app::play_step(h.session(), steps_of("expect nowhere at all 5")[0]);
  EXPECT_THAT(nobody.error, HasSubstr("expect: no element is named at the start of \"nowhere at all 5\""));
}

}  // namespace

namespace {

TEST(Script, ShowAndHideAScreen) {
  arena::testing::Harness h;
  h.store.set_int("agree", 2);
  h.boot();
  // "hide nowhere" is a valid line: whether a screen exists is settled when the step is played,
  // while a hide with no name at all is refused by the parser further down.
  const auto steps = steps_of("show connection_scene\nhide connection_scene\nhide nowhere\n");
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_TRUE(arena::app::play_step(h.session(), steps[0]));
  EXPECT_TRUE(h.shown("connection_scene"));
  EXPECT_TRUE(arena::app::play_step(h.session(), steps[1]));
  EXPECT_FALSE(h.shown("connection_scene"));
  EXPECT_THAT(arena::app::play_step(h.session(), steps[2]).error, HasSubstr("hide: there is no screen \"nowhere\""));
  std::vector<ScriptStep> none;
  std::string error;
  EXPECT_FALSE(parse_script("hide", "s.txt", none, error));
  EXPECT_THAT(error, HasSubstr("s.txt:1: hide needs a screen name"));
}

}  // namespace

namespace {

// `point X Y` moves the pointer without a press, as a mouse hovering: the button under it
// is the one to light up, and nothing is pressed.
TEST(Script, PointHoversWithoutAPress) {
  const auto steps = steps_of("point 1700 330\n");
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].verb, ScriptStep::Verb::point);
  // The coordinates land in x and y; x is the same field that holds the limit of an await step.
  EXPECT_EQ(steps[0].x, 1700);
  EXPECT_EQ(steps[0].y, 330);
  std::vector<ScriptStep> bad;
  std::string error;
  EXPECT_FALSE(parse_script("point 1700", "s.txt", bad, error));
  EXPECT_THAT(error, HasSubstr("s.txt:1: point wants two design coordinates"));

  arena::testing::Harness h;
  h.store.set_int("agree", 2);
  h.boot();
  h.game().input().lay_out();
  ASSERT_TRUE(arena::app::play_step(h.session(), steps[0]));
  // Compares addresses, so the hovered element must be this very button and not another one with
  // the same look or text.
  EXPECT_EQ(h.game().input().hovered(), &h.at("main_scene/box_buttons/Free box"));
  EXPECT_FALSE(h.shown("box_scene")) << "nothing was pressed";
}

}  // namespace
