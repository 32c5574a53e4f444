// The real program, run off screen with scripts against temporary profiles.
#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "temp_dir.hpp"
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "desktop/sqlite_store.hpp"

// Runs the built program as a child process and judges it from outside: by exit status, captured
// output, screenshots, and the profile, settings and cache files it leaves. Scripted tests go
// through play or start_play, which write the script and call start; finish then waits and gathers
// the outcome, and run joins start and finish for a plain command line. Runs in one test share a
// temporary folder, where stdout.txt, stderr.txt and script.txt are overwritten by the next run,
// so an outcome has to be collected before another start. The profile carries state from run to
// run, and a test may open it only while no program holds it, since a second open is refused.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

using arena::testing::TempDir;
using arena::testing::write_file;
using arena::testing::read_file;

// Also stays at -1 when the program could not be started at all; err then holds the reason instead
// of the program's own output.
struct Outcome {
  int status = -1;  // the exit status, or -1 when it did not exit by itself
  std::string out, err;
};

// A stand-in service manager first on the program's PATH, so that its reminders never reach the
// real one: each call appends the program's name to service-manager.log in the test's folder.
std::string path_with_service_manager(const TempDir& dir, const char* path) {
  const fs::path bin = dir / "service-manager";
  fs::create_directories(bin);
  // Both names are covered because the program calls both: systemctl to stop the old series and
  // systemd-run for each timer.
  for (const char* name : {"systemd-run", "systemctl"}) {
    // The generated script ignores its arguments and only echoes its own name, so the log shows
    // which command was called and in what order, not with what. The single quotes keep a folder
    // name with spaces in one piece.
    write_file((bin / name).string(),
               std::string("#!/bin/sh\necho ") + name + " >> '" + dir.file("service-manager.log") + "'\n");
    ::chmod((bin / name).c_str(), 0755);
  }
  // With a path of "/usr/bin:/bin" this gives "PATH=<dir>/service-manager:/usr/bin:/bin", so the
  // folder's scripts win over installed ones. With no path the folder stands alone, without a
  // trailing colon, which a search would read as the current directory.
  return "PATH=" + bin.string() + (path != nullptr ? ":" + std::string(path) : "");
}

// A child that may still be running, with the files its output goes to. A negative pid means the
// start failed and error says why; finish relies on that and does not wait.
struct Started {
  pid_t pid = -1;
  std::string out_file, err_file, error;
};

// Starts the program with `args`, off screen unless `display` says otherwise;
// `unset` names variables to drop from its environment.
Started start(const TempDir& dir, std::vector<std::string> args, const std::vector<std::string>& unset = {},
              bool offscreen = true) {
  // Owns the text of the child's environment. It must be complete before pointers into it are
  // taken below, because a later push_back could move the strings and leave those pointers
  // dangling.
  std::vector<std::string> env_strings;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string kv = *e;
    // The name is what stands before the first '=', so a value that itself contains '=' does not
    // disturb the comparison.
    const std::string key = kv.substr(0, kv.find('='));
    // These four are dropped from the inherited environment whatever `unset` says, because the
    // lines below decide their values. Left in, they would appear twice, and which entry a reader
    // finds first would depend on the order.
    if (key == "SDL_VIDEODRIVER" || key == "PATH" || key == "XDG_CONFIG_HOME" || key == "XDG_CACHE_HOME" ||
        std::find(unset.begin(), unset.end(), key) != unset.end())
      continue;
    env_strings.push_back(kv);
  }
  // Pushed without looking at `unset`, so a run made through here has a PATH that begins with the
  // test's own folder.
  env_strings.push_back(path_with_service_manager(dir, std::getenv("PATH")));
  // The window's settings go to the test's folder, never to the user's.
  if (std::find(unset.begin(), unset.end(), "XDG_CONFIG_HOME") == unset.end())
    env_strings.push_back("XDG_CONFIG_HOME=" + dir.file("config"));
  // And its painted pictures.
  if (std::find(unset.begin(), unset.end(), "XDG_CACHE_HOME") == unset.end())
    env_strings.push_back("XDG_CACHE_HOME=" + dir.file("cache"));
  // With offscreen false the variable is missing altogether, since the inherited one was skipped
  // above; SDL then picks a video driver by itself.
  if (offscreen) env_strings.emplace_back("SDL_VIDEODRIVER=offscreen");
  env_strings.emplace_back("SDL_AUDIODRIVER=dummy");
  std::vector<char*> envp;
  for (auto& s : env_strings) envp.push_back(s.data());
  // posix_spawn takes no counts: both the environment and the argument array end at a null
  // pointer.
  envp.push_back(nullptr);

  // By convention argv[0] is the program itself. The insert has to come before the pointers are
  // collected, as it shifts the strings; `args` is this function's own copy, so the caller's list
  // is untouched.
  args.insert(args.begin(), ARENA_PROGRAM);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  // The same two file names serve each run in a folder, so two programs running at once in one
  // TempDir would write over each other's output.
  Started p{-1, dir.file("stdout.txt"), dir.file("stderr.txt"), {}};
  const std::string& out_file = p.out_file;
  const std::string& err_file = p.err_file;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Descriptors 1 and 2 are opened in the child before the program begins. O_TRUNC drops what an
  // earlier run left, so an outcome never mixes two runs. Files, unlike pipes, need no reader
  // while the program runs, so large output cannot block it.
  posix_spawn_file_actions_addopen(&actions, 1, out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // The result is an error number, not -1 with errno set, which is why it goes straight to
  // strerror below.
  const int rc = posix_spawn(&p.pid, ARENA_PROGRAM, &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    // After a failed spawn the pid's content is unspecified, so it is set back to the value finish
    // tests for.
    p.pid = -1;
    p.error = std::string("cannot start the program: ") + std::strerror(rc);
  }
  return p;
}

// Waits for a started program to end.
Outcome finish(const Started& p) {
  Outcome o;
  // The status stays -1 and the reason lands in err, so a test that prints err on failure shows
  // why nothing ran.
  if (p.pid < 0) {
    o.err = p.error;
    return o;
  }
  int status = 0;
  // Blocks without a limit, so a program that hangs hangs the test. It also reaps the child, so
  // finish may be called once for a Started. The output is read only after this, when the program
  // has written its last.
  waitpid(p.pid, &status, 0);
  // A program killed by a signal has no exit code; it gets -1, which no expected status here
  // equals.
  o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  o.out = read_file(p.out_file);
  o.err = read_file(p.err_file);
  return o;
}

// Passes the command line exactly as given and adds no profile or script, so a test that needs one
// names it in `args`. Returns after the program has ended.
Outcome run(const TempDir& dir, std::vector<std::string> args, const std::vector<std::string>& unset = {},
            bool offscreen = true) {
  return finish(start(dir, std::move(args), unset, offscreen));
}

// Writes a script of the given lines and starts it against `profile`.
Started start_play(const TempDir& dir, const std::string& profile, const std::vector<std::string>& lines,
                   std::vector<std::string> more = {}) {
  std::string text;
  // One list entry becomes one script line, so the second entry is what the program reports as
  // script.txt:2.
  for (const auto& l : lines) text += l + "\n";
  // A second call in the same folder overwrites this file, so the program of the first call should
  // have ended by then.
  const std::string script = dir.file("script.txt");
  write_file(script, text);
  // Extra options follow the profile and the script, so a test can add a seed, a network mode or
  // an assets folder without repeating these.
  std::vector<std::string> args{"--profile", profile, "--script", script};
  args.insert(args.end(), more.begin(), more.end());
  return start(dir, args);
}

// Writes a script of the given lines and runs it against `profile`.
Outcome play(const TempDir& dir, const std::string& profile, const std::vector<std::string>& lines,
             std::vector<std::string> more = {}) {
  return finish(start_play(dir, profile, lines, std::move(more)));
}

// Reads a number from the profile through the program's own store class. The store is held only
// for this call, but opening fails while a running copy has the profile, so call it after finish.
// A failed open throws, which ends the test with the store's message instead of returning a number
// that looks real.
std::int32_t stored_int(const std::string& profile, const char* key) {
  auto opened = arena::SqliteStore::open(profile);
  if (!opened.store) throw std::runtime_error(opened.error);
  return opened.store->get_int(key);
}

// Element paths as the script commands take them: the screen's name first, then the elements down
// to the target, joined by slashes.
const std::string coins_text = "main_scene/coins_panel/main_menu_coins_text";
const std::string free_box = "main_scene/box_buttons/Free box";

TEST(Program, HelpAndVersionExitAtOnce) {
  TempDir dir;
  const Outcome help = run(dir, {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_THAT(help.out, HasSubstr("Usage: crate-opener-arena"));
  // Only the option names are looked for, so the wording of the help may change freely while a
  // dropped option fails here.
  for (const char* option : {"--profile PATH", "--lang", "--network MODE", "--windowed", "--fullscreen", "--gpu", "--size WxH",
                             "--assets DIR", "--script FILE", "--seed N", "--frames N", "tap-through PATH", "shot FILE.png", "show SCREEN",
                             "press-op OP [ARG]"})
    EXPECT_THAT(help.out, HasSubstr(option));
  const Outcome version = run(dir, {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_THAT(version.out, testing::StartsWith("crate-opener-arena "));
  // The version run truncated the file when it started, so this speaks for that run alone, not for
  // the help run before it.
  EXPECT_TRUE(fs::is_empty(dir.path() / "stderr.txt"));
}

// Exit status 2 marks a command line that is refused; a script that fails while it runs gives 1
// instead. The message must also name the option at fault.
TEST(Program, RefusesABadCommandLine) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  // A value is tried both as the next argument and after '='. "10x10" has the right shape and is
  // still refused, with the same message as a word that is no size at all.
  const Case cases[] = {
      {{"--size", "banana"}, "--size wants WIDTHxHEIGHT"},
      {{"--size=10x10"}, "--size wants WIDTHxHEIGHT"},
      {{"--network", "maybe"}, "--network is auto, on or off"},
      {{"--lang", "klingon"}, "--lang: unknown language \"klingon\""},
      {{"--windowed", "--fullscreen"}, "cannot both"},
      {{"--profile"}, "--profile needs a value"},
      {{"--frobnicate"}, "unknown option \"--frobnicate\""},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    const Outcome o = run(dir, c.args);
    EXPECT_EQ(o.status, 2);
    EXPECT_THAT(o.err, HasSubstr(c.says));
  }
}

// Exit status 1 and the place of the failure are the contract here: file name, line number,
// command, reason.
TEST(Program, AScriptStopsAtItsFirstBadLine) {
  struct Case {
    std::vector<std::string> lines;
    const char* says;
  };
  const Case cases[] = {
      {{"wait 0.1", "jump main_scene"}, "script.txt:2: unknown command \"jump\""},
      {{"wait soon"}, "script.txt:1: wait wants seconds"},
      {{"tap 10"}, "script.txt:1: tap wants two design coordinates"},
      {{"# a comment", "", "key Hyperspace"}, "script.txt:3: key: no key is named \"Hyperspace\""},
      {{"press main_scene/no such button"}, "script.txt:1: press: there is no element \"main_scene/no such button\""},
      {{"press box_scene/tap_panel"}, "script.txt:1: press: \"box_scene/tap_panel\" cannot be pressed now (it is not shown)"},
      {{"expect " + coins_text + " 999999"}, "shows \"0\", not \"999999\""},
      {{"type hello"}, "type: no input field has the focus"},
      {{"await box_scene/tap_panel 0.5"}, "could not be pressed within"},
      {{"await box_scene/tap_panel 1e18"}, "script.txt:1: await wants a limit from 0 to 86400 seconds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    // A new folder for each case, so that neither a profile nor a picture from the previous case
    // can influence this one.
    TempDir dir;
    std::vector<std::string> lines = c.lines;
    // Works as a tripwire: if the program went on past the bad line, this picture would exist and
    // the last check would catch it.
    lines.push_back("shot " + dir.file("after.png"));  // never reached
    const Outcome o = play(dir, dir.file("profile.sqlite3"), lines);
    EXPECT_EQ(o.status, 1);
    EXPECT_THAT(o.err, HasSubstr(c.says));
    EXPECT_FALSE(fs::exists(dir.file("after.png")));
  }
}

TEST(Program, AScriptThatCannotBeReadStopsItBeforeTheProfileIsMade) {
  struct Case {
    const char* what;
    const char* script;  // in the test's folder; "" is the folder itself
    const char* says;
  };
  const Case cases[] = {
      {"a missing file", "missing.txt", ": there is no such script file"},
      {"a folder", "", ": is a folder, not a script file"},
      {"a bad line", "bad.txt", ":1: unknown command \"jump\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    // Written in each case, though only the last one points at it; the folder case thus has a real
    // file beside it.
    write_file(dir.file("bad.txt"), "jump\n");
    // An empty name selects the folder itself, which exists but cannot be read as a script.
    const std::string script = *c.script ? dir.file(c.script) : dir.path().string();
    const Outcome o = run(dir, {"--profile", dir.file("profile.sqlite3"), "--script", script});
    EXPECT_EQ(o.status, 1);
    // The message starts with the script's path as it was given, so the last case expects
    // "<dir>/bad.txt:1: unknown command "jump"".
    EXPECT_THAT(o.err, HasSubstr(script + c.says));
    // Matching by prefix also catches side files such as profile.sqlite3-wal, which SQLite would
    // leave if the profile had been opened and not closed.
    for (const auto& f : fs::directory_iterator(dir.path()))
      EXPECT_THAT(f.path().filename().string(), testing::Not(testing::StartsWith("profile"))) << "nothing of a profile is made";
  }
}

// A shot aimed at the profile, under its own name or the name of a link to it, writes nothing.
TEST(Program, AShotNeverReplacesTheProfile) {
  TempDir dir;
  const std::string profile = dir.file("profile.sqlite3");
  // Creates the real profile first, so that there is something to lose when the shots below aim at
  // it.
  ASSERT_EQ(play(dir, profile, {"wait 0.1"}).status, 0);
  fs::create_symlink(profile, dir.file("link.png"));
  // The link's target is the same file under a name that ends in .png, so a check of the name
  // alone would not protect it.
  for (const std::string& target : {profile, dir.file("link.png")}) {
    SCOPED_TRACE(target);
    const Outcome o = play(dir, profile, {"shot " + target});
    EXPECT_EQ(o.status, 1);
    EXPECT_THAT(o.err, HasSubstr("shot: cannot write " + target));
    // An SQLite file begins with these 16 bytes, the last of them a zero. The explicit length is
    // needed because a string built from the literal alone would stop before that zero and hold
    // 15.
    EXPECT_EQ(read_file(profile).substr(0, 16), std::string("SQLite format 3\0", 16));
    // Had the link been replaced by a new picture, the profile would be intact but this name would
    // now be a regular file.
    EXPECT_TRUE(fs::is_symlink(dir.file("link.png")));
  }
}

TEST(Program, AScriptMadeWithAByteOrderMarkPlays) {
  TempDir dir;
  // The literal is split after the mark because a hex escape takes as many hex digits as follow,
  // and the 'e' of "expect" is one. The "\r\n" endings are checked along with the mark: a '\r'
  // left on the line would become part of the expected text.
  write_file(dir.file("s.txt"), "\xEF\xBB\xBF" "expect " + coins_text + " 0\r\nwait 0.1\r\n");
  const Outcome o = run(dir, {"--profile", dir.file("profile.sqlite3"), "--script", dir.file("s.txt")});
  EXPECT_EQ(o.status, 0) << o.err;
}

TEST(Program, AScriptPressesButtonsByWhatTheyCall) {
  TempDir dir;
  const std::string profile = dir.file("profile.sqlite3");
  // Plays one line of buttons by operation name: into the list, back, then the free box. Two
  // buttons could share an operation, so the argument "Free box" picks one. The fixed seed keeps
  // the box's contents the same from run to run.
  const Outcome o = play(dir, profile,
                         {"press-op skirmers.skirmers_button_clicked", "expect skirmer_scene/count_of_skirmers_text 1/46",
                          "shot " + dir.file("list.png"), "press-op skirmers.back_to_main_menu",
                          "press-op box_opening.pressed_main_menu_box \"Free box\"", "await box_scene/tap_panel",
                          "tap-through box_scene/tap_panel"},
                         {"--seed", "7"});
  ASSERT_EQ(o.status, 0) << o.err;
  // The eight bytes with which a PNG file begins; enough to show that a picture was written, not
  // what it shows.
  EXPECT_EQ(read_file(dir.file("list.png")).substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_GT(stored_int(profile, "coins"), 0) << "the free box was opened to its end";

  // Six buttons call the box opening: the script stops, naming them.
  const Outcome many = play(dir, profile, {"press-op box_opening.pressed_main_menu_box", "shot " + dir.file("never.png")});
  EXPECT_EQ(many.status, 1);
  EXPECT_THAT(many.err, HasSubstr("script.txt:1: press-op: 4 shown buttons call box_opening.pressed_main_menu_box"));
  for (const char* name : {"main_scene/box_buttons/Free box", "main_scene/box_buttons/Mid box", "main_scene/box_buttons/Mega box",
                           "main_scene/box_buttons/Add box", "ShopScene/Shop Free Box", "ShopScene/Shop Mega Box"})
    EXPECT_THAT(many.err, HasSubstr(name));
  EXPECT_FALSE(fs::exists(dir.file("never.png")));

  // An operation is required, and its absence is found as a script error with a line number, not
  // as a bad command line.
  const Outcome bare = play(dir, profile, {"press-op"});
  EXPECT_EQ(bare.status, 1);
  EXPECT_THAT(bare.err, HasSubstr("script.txt:1: press-op needs an operation"));
}

TEST(Program, EscapePressesTheBackButtonOfTheScreenInFront) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    const char* says;  // the line that must fail, and why
  };
  // The reward popup lies over the shop; both have a button tagged "back".
  const Case cases[] = {
      {"the popup in front goes first",
       {"press-op ads.agree", "show ShopScene", "show RewardScene", "key Escape", "press ShopScene/back",
        "press RewardScene/card/close"},
       "script.txt:6: press: \"RewardScene/card/close\" cannot be pressed now (it is not shown)"},
      {"then the screen under it",
       {"press-op ads.agree", "show ShopScene", "show RewardScene", "key Escape", "key Escape", "press ShopScene/back"},
       "script.txt:6: press: \"ShopScene/back\" cannot be pressed now (it is not shown)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const Outcome o = play(dir, dir.file("profile.sqlite3"), c.lines);
    EXPECT_EQ(o.status, 1);
    EXPECT_THAT(o.err, HasSubstr(c.says));
  }
}

TEST(Program, TheCharacterListScrollsByDragging) {
  TempDir dir;
  // The first drag goes up by 600, from y 900 to 300. The second goes down by 700, 100 more than
  // needed, so the list returns exactly to its start only if it stops at the top. The last drag is
  // at x 1700, beside the list. "--network on" goes with the consent card pressed first.
  const Outcome o = play(dir, dir.file("profile.sqlite3"),
                         {"press nickname_scene/card/agree_button",  // a fresh profile asks for consent first
                          "show skirmer_scene", "shot " + dir.file("top.png"), "drag 960 900 960 300",
                          "shot " + dir.file("down.png"), "drag 960 300 960 1000", "shot " + dir.file("back.png"),
                          "drag 1700 900 1700 300", "shot " + dir.file("beside.png")},
                         {"--network", "on"});
  ASSERT_EQ(o.status, 0) << o.err;
  const std::string top = read_file(dir.file("top.png"));
  // Guards the equalities below: empty contents would compare equal and pass without any picture
  // having been taken.
  ASSERT_FALSE(top.empty());
  EXPECT_NE(read_file(dir.file("down.png")), top) << "dragging up moves the list";
  // Whole files are compared, so this holds only while the same screen is drawn and encoded to the
  // same bytes; anything moving on the screen would break it.
  EXPECT_EQ(read_file(dir.file("back.png")), top) << "dragging down stops at the top";
  EXPECT_EQ(read_file(dir.file("beside.png")), top) << "a drag beside the list moves nothing";
}

TEST(Program, AFreeBoxOpenedToTheEndKeepsItsCoinsForTheNextRun) {
  TempDir dir;
  const std::string profile = dir.file("profile.sqlite3");
  // Follows one box from the menu to the end, with a picture at each stage. The single press and
  // the wait show the box partly opened; tap-through then finishes it and the script is back at
  // the menu for the last picture.
  const Outcome first = play(dir, profile,
                             {"expect " + coins_text + " 0", "shot " + dir.file("menu.png"), "press " + free_box,
                              "await box_scene/tap_panel", "press box_scene/tap_panel", "wait 0.5",
                              "shot " + dir.file("reveal.png"), "tap-through box_scene/tap_panel",
                              "shot " + dir.file("back.png")});
  ASSERT_EQ(first.status, 0) << first.err;
  for (const char* shot : {"menu.png", "reveal.png", "back.png"}) {
    EXPECT_EQ(read_file(dir.file(shot)).substr(0, 8), "\x89PNG\r\n\x1a\n") << shot;
  }
  // Read from the file after the program has ended, so it shows what was saved, not what was
  // merely displayed.
  const std::int32_t coins = stored_int(profile, "coins");
  EXPECT_GT(coins, 0) << "a free box always brings coins";

  const std::string shown = std::to_string(coins);
  // The second run gets its number from the profile alone. Two screens are asked, since both show
  // the coins and must agree, although the script never shows skirmer_scene.
  const Outcome second = play(dir, profile, {"expect " + coins_text + " " + shown, "expect skirmer_scene/coin_text " + shown});
  EXPECT_EQ(second.status, 0) << second.err;
}

TEST(Program, EveryStartReplacesItsRemindersWithTheServiceManager) {
  TempDir dir;
  const std::string profile = dir.file("profile.sqlite3");
  // Grows with each round because the log is appended to and never cleared: 9 calls after the
  // first start, 18 after the second.
  std::vector<std::string> expected;
  for (int start = 1; start <= 2; ++start) {
    const Outcome o = play(dir, profile, {"expect " + coins_text + " 0"});
    ASSERT_EQ(o.status, 0) << o.err;
    // The stop of the old series first, then one timer per reminder: all asked for, and run in
    // order, those the program did not wait for at its end after it.
    expected.emplace_back("systemctl");
    // Eight reminders, so a start costs one systemctl call and eight systemd-run calls.
    for (int i = 0; i < 8; ++i) expected.emplace_back("systemd-run");
    std::vector<std::string> calls;
    // Some calls may run after the program has ended, so the log is polled: up to 400 rounds with
    // 25 ms between them, about ten seconds. The loop ends as soon as enough lines are there.
    for (int wait = 0; wait < 400 && calls.size() < expected.size(); ++wait) {
      if (wait > 0) std::this_thread::sleep_for(std::chrono::milliseconds(25));
      // The log is read from its beginning in each round, so lines gathered before must go or they
      // would be counted twice.
      calls.clear();
      std::istringstream log(read_file(dir.file("service-manager.log")));
      for (std::string line; std::getline(log, line);) calls.push_back(line);
    }
    // Compares the sequence, not just the number, so a timer set before the old series was stopped
    // fails the test.
    EXPECT_EQ(calls, expected) << start;
  }
}

// A player's start that ends at its first frame: the profile is closed as at any end, its
// log folded into the file, and the reminders the start held back are all handed on.
TEST(Program, AnEndAtTheFirstFrameClosesTheProfileAndHandsOnTheReminders) {
  TempDir dir;
  const std::string profile = dir.file("profile.sqlite3");
  // Total calls expected in the log so far; it runs on over both starts, as the log does.
  std::size_t asked = 0;
  // The same profile serves both rounds: the first creates it, the second finds it there.
  for (const char* start : {"fresh", "returning"}) {
    SCOPED_TRACE(start);
    // No script is given, because this is about a player's start; "--frames 1" is what makes the
    // program end by itself.
    const Outcome o = run(dir, {"--profile", profile, "--frames", "1", "--size", "640x360"});
    ASSERT_EQ(o.status, 0) << o.err;
    // SQLite folds the write-ahead log into the database and removes these two files when the last
    // connection closes in order, so a leftover shows that the profile was not closed.
    for (const char* end : {"-wal", "-shm"}) EXPECT_FALSE(fs::exists(profile + end)) << end;
    // The file alone holds what the start wrote.
    sqlite3* db = nullptr;
    // Opened read only, so that looking at the file cannot change or repair it.
    ASSERT_EQ(sqlite3_open_v2(profile.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* rows = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM profile", -1, &rows, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(rows), SQLITE_ROW);
    // With the write-ahead log gone, rows found here must be in the main file.
    EXPECT_GT(sqlite3_column_int(rows, 0), 0);
    sqlite3_finalize(rows);
    sqlite3_close(db);
    // One stop and a timer for each reminder, run after the program is gone.
    asked += 9;
    std::size_t calls = 0;
    // The same ten-second polling as for the order of the calls, here only with a count.
    for (int wait = 0; wait < 400 && calls < asked; ++wait) {
      if (wait > 0) std::this_thread::sleep_for(std::chrono::milliseconds(25));
      std::istringstream log(read_file(dir.file("service-manager.log")));
      calls = 0;
      for (std::string line; std::getline(log, line);) ++calls;
    }
    EXPECT_EQ(calls, asked);
  }
}

TEST(Program, ADamagedProfileIsKeptAsideAndAFreshOneStarts) {
  TempDir dir;
  const std::string profile = dir.file("profile.sqlite3");
  std::string junk(8192, '\0');
  // A fixed seed makes the same junk each time, so a failure can be repeated. The bytes are
  // compared later with the file that was set aside.
  std::mt19937 bytes(20261223);
  for (char& c : junk) c = static_cast<char>(bytes() & 0xFF);
  write_file(profile, junk);

  // The first line proves that the message is up. Tapping its OK by coordinates has to clear it,
  // since the press on the free box after it goes to the menu beneath.
  const Outcome o = play(dir, profile,
                         {"expect notice/card/title A FRESH START", "shot " + dir.file("notice.png"),
                          "tap 960 672",  // the notice's OK
                          "expect " + coins_text + " 0", "press " + free_box, "await box_scene/tap_panel"});
  ASSERT_EQ(o.status, 0) << o.err;

  std::vector<fs::path> kept;
  // The program chooses the new name, so the folder is searched for it: any file whose name
  // continues "profile.sqlite3" and whose content equals the junk. Side files of the fresh profile
  // share the prefix but not the content.
  for (const auto& f : fs::directory_iterator(dir.path())) {
    const std::string name = f.path().filename().string();
    if (name.rfind("profile.sqlite3", 0) == 0 && name != "profile.sqlite3" && read_file(f.path().string()) == junk)
      kept.push_back(f.path());
  }
  ASSERT_EQ(kept.size(), 1u) << "the damaged bytes are kept, unchanged, under one new name";
  // The player can only find the old file again if the message names the path it really has.
  EXPECT_THAT(o.err, HasSubstr("it was kept at " + kept[0].string()));
  EXPECT_EQ(stored_int(profile, "Kerralvl"), 1) << "a fresh profile started";

  // On a profile that reads well there is no message.
  const Outcome again = play(dir, profile, {"press notice/card/ok"});
  EXPECT_EQ(again.status, 1);
  EXPECT_THAT(again.err, HasSubstr("\"notice/card/ok\" cannot be pressed now (it is not shown)"));
}

TEST(Program, ASecondCopyOnTheSameProfileIsRefused) {
  TempDir dir;
  const std::string profile = dir.file("profile.sqlite3");
  {
    // The test process itself plays the first copy. The store lives until the end of this block,
    // and its release there is what lets the last start below succeed.
    auto held = arena::SqliteStore::open(profile);
    ASSERT_TRUE(held.store) << held.error;
    const Outcome o = play(dir, profile, {"wait 0.1"});
    EXPECT_EQ(o.status, 1);
    EXPECT_THAT(o.err, HasSubstr("already open in another copy of the game"));
  }
  EXPECT_EQ(play(dir, profile, {"wait 0.1"}).status, 0) << "once the first copy is gone, it starts";
}

// Pictures painted at one start are read back at the next, from the cache folder the
// environment names, and never written again while they hold.
TEST(Program, PicturesArePaintedOnceIntoTheCacheFolder) {
  TempDir dir;
  const std::string profile = dir.file("profile.sqlite3");
  // Maps file names to inode numbers. A file replaced by a newly written one gets another inode
  // while keeping its name, so comparing the maps tells reuse from repainting. The error code
  // makes a missing folder an empty map instead of an exception.
  auto files_in = [&](const fs::path& folder) {
    std::map<std::string, ino_t> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
      struct stat st {};
      if (::lstat(e.path().c_str(), &st) == 0) out[e.path().filename().string()] = st.st_ino;
    }
    return out;
  };
  // The pictures, and the screens as built from their files.
  auto files = [&] {
    auto out = files_in(dir / "cache" / "crate-opener-arena" / "pictures");
    // The prefix keeps the two folders apart in one map, so equal file names cannot hide each
    // other.
    for (const auto& [name, inode] : files_in(dir / "cache" / "crate-opener-arena" / "screens")) out["screens/" + name] = inode;
    return out;
  };
  const Outcome first = run(dir, {"--profile", profile, "--frames", "2", "--size", "640x360"});
  ASSERT_EQ(first.status, 0) << first.err;
  const auto painted = files();
  EXPECT_GT(painted.size(), 3u);
  // The built screens go into a single file, whatever the number of pictures.
  EXPECT_EQ(std::count_if(painted.begin(), painted.end(), [](const auto& f) { return f.first.starts_with("screens/"); }), 1);
  for (const auto& [name, _] : painted) EXPECT_TRUE(name.ends_with(".pic")) << name;  // no temporary file left
  const Outcome second = run(dir, {"--profile", profile, "--frames", "2", "--size", "640x360"});
  ASSERT_EQ(second.status, 0) << second.err;
  const auto after = files();
  // Walks the first run's files only: the second run may add new ones, but must leave these in
  // place with the same inode.
  for (const auto& [name, inode] : painted) {
    const auto it = after.find(name);
    EXPECT_TRUE(it != after.end() && it->second == inode) << name << " was painted and written again";
  }
  // Another size: its own pictures beside the first ones.
  ASSERT_EQ(run(dir, {"--profile", profile, "--frames", "2", "--size", "800x450"}).status, 0);
  // Both sizes share the folder, so the count can grow only if the pictures of the first size were
  // kept.
  EXPECT_GT(files().size(), painted.size());
}

TEST(Program, TheWindowStartsAsItWasLeft) {
  TempDir dir;
  const std::string profile = dir.file("profile.sqlite3");
  const fs::path settings = dir / "config" / "crate-opener-arena" / "settings.json";
  // Runs the program without a script for two frames and returns the settings it left. With these
  // parse arguments bad JSON gives a discarded value instead of an exception, and `shows` then
  // answers false because that is no object.
  auto window = [&](std::vector<std::string> more) {
    std::vector<std::string> args{"--profile", profile, "--frames", "2"};
    args.insert(args.end(), more.begin(), more.end());
    const Outcome o = run(dir, args);
    EXPECT_EQ(o.status, 0) << o.err;
    return nlohmann::json::parse(read_file(settings), nullptr, false);
  };
  // The default for "fullscreen" is the opposite of what is wanted, and the sizes default to 0, so
  // a missing key fails the check instead of passing by luck.
  auto shows = [](const nlohmann::json& j, bool fullscreen, int width, int height) {
    return j.is_object() && j.value("fullscreen", !fullscreen) == fullscreen && j.value("window_width", 0) == width &&
           j.value("window_height", 0) == height;
  };
  // The order of these calls matters: each starts from the settings the one before it left.
  // 800x600 is set once and then has to survive a plain start, a full screen start and another
  // plain one, until new options replace it.
  EXPECT_PRED4(shows, window({"--size", "800x600"}), false, 800, 600);
  EXPECT_PRED4(shows, window({}), false, 800, 600) << "the size was read back";
  EXPECT_PRED4(shows, window({"--fullscreen"}), true, 800, 600) << "full screen keeps the windowed size";
  EXPECT_PRED4(shows, window({}), true, 800, 600) << "full screen was read back";
  EXPECT_PRED4(shows, window({"--windowed", "--size", "1024x576"}), false, 1024, 576);
  // A damaged file is set right, and only said on standard error.
  write_file(settings, "{\"window_width\": \"wide\"");
  // The damaged file does not stop the program: it exits with 0, names the file, and writes a good
  // one with a 1280x720 window.
  const Outcome damaged = run(dir, {"--profile", profile, "--frames", "1"});
  EXPECT_EQ(damaged.status, 0);
  EXPECT_THAT(damaged.err, HasSubstr("settings: " + settings.string()));
  EXPECT_PRED4(shows, nlohmann::json::parse(read_file(settings), nullptr, false), false, 1280, 720);
  // A script's window is its own: it reads and writes no settings.
  write_file(settings, R"({"fullscreen": true, "window_width": 640, "window_height": 360})");
  EXPECT_EQ(play(dir, profile, {"wait 0.1", "shot " + dir.file("shot.png")}).status, 0);
  // Compared byte for byte, so even writing the same values back in another layout would be
  // noticed.
  EXPECT_EQ(read_file(settings), R"({"fullscreen": true, "window_width": 640, "window_height": 360})");
  SDL_Surface* shot = IMG_Load(dir.file("shot.png").c_str());
  ASSERT_NE(shot, nullptr);
  // The settings file says 640 wide and full screen; a picture 1280 wide shows that the script's
  // run did not take its size from there.
  EXPECT_EQ(shot->w, 1280);
  SDL_FreeSurface(shot);
}

// Laid out as an install lays it out, the program takes the data from there, not from the build tree.
TEST(Program, FindsItsDataWhereItWasInstalled) {
  TempDir dir;
  const fs::path games = dir / "prefix" / "games";
  const fs::path data = dir / "prefix" / "share" / "games" / "crate-opener-arena";
  fs::create_directories(games);
  // Only the parent is made; the recursive copy below creates the data folder itself and fills it.
  fs::create_directories(data.parent_path());
  fs::copy(ARENA_ASSETS_DIR, data, fs::copy_options::recursive);
  fs::copy_file(ARENA_PROGRAM, games / "crate-opener-arena");
  // A broken screen that exists only in the installed copy. When the program complains about it,
  // the data must have come from there, as the build tree has no such file.
  write_file(data / "screens" / "10_installed.json", R"({"root": {"name": "main_scene", "kind": "wobble"}})");

  write_file(dir / "s.txt", "wait 0.1\n");
  // Spawned by hand because start launches the program from its build path, and the place of the
  // executable is what matters here.
  std::vector<char*> argv;
  std::string program = (games / "crate-opener-arena").string(), profile = "--profile=" + dir.file("p.sqlite3"),
              script = "--script=" + dir.file("s.txt");
  // The pointers refer to the three named strings, which therefore have to live until the spawn.
  for (std::string* a : {&program, &profile, &script}) argv.push_back(a->data());
  argv.push_back(nullptr);
  // A bare environment: nothing is inherited, not even PATH, so no variable of the user's can
  // point the program at other data. HOME lies in the test's folder, which keeps files written
  // below it there.
  std::vector<std::string> env_strings{"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "HOME=" + dir.file("home")};
  std::vector<char*> envp;
  for (auto& e : env_strings) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, dir.file("err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()), 0);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  // Status 2 is what broken screen files give, so the program got as far as reading the installed
  // data.
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_THAT(read_file(dir / "err.txt"), HasSubstr("10_installed.json: main_scene: unknown kind \"wobble\""));
}

TEST(Program, ALinkThatCannotBeOpenedIsToldInTheGame) {
  TempDir dir;
  // A browser opener that fails, first on the PATH (beside the stand-in service manager).
  fs::create_directories(dir / "service-manager");
  // The status 4 has no meaning beyond being recognisable: the same number must turn up in the
  // message on standard error.
  write_file(dir / "service-manager" / "xdg-open", "#!/bin/sh\nexit 4\n");
  ::chmod((dir / "service-manager" / "xdg-open").c_str(), 0755);
  // start puts the service-manager folder first on PATH, so this script is found before an
  // installed xdg-open. The half second gives the opener time to fail before the notice is looked
  // for.
  const Outcome o = play(dir, dir.file("profile.sqlite3"),
                         {"press nickname_scene/card/privacy_policy_button", "wait 0.5",
                          "expect notice/card/title LINK NOT OPENED", "shot " + dir.file("link.png")});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_THAT(o.err, HasSubstr("xdg-open exited with status 4"));
  // The address is told on standard error, so the player can still reach the page by hand.
  EXPECT_THAT(o.err, HasSubstr("The address is https://"));
}

TEST(Program, SaysWhatToDoWithoutADisplay) {
  TempDir dir;
  // The variables through which a program finds an X11 or a Wayland display; with both gone there
  // is nowhere to open a window.
  const std::vector<std::string> no_display{"DISPLAY", "WAYLAND_DISPLAY"};
  // One frame at most, so that a window opened where nobody sees it ends the run instead of hanging it.
  const Outcome window = run(dir, {"--profile", dir.file("p.sqlite3"), "--frames", "1"}, no_display, false);
  EXPECT_EQ(window.status, 1);
  EXPECT_THAT(window.err, HasSubstr("no display found"));
  EXPECT_THAT(window.err, HasSubstr("SDL_VIDEODRIVER=offscreen crate-opener-arena --script FILE"));
  // A script needs none.
  write_file(dir.file("s.txt"), "wait 0.1\n");
  // The same environment without a display, but a script makes the program run off screen on its
  // own.
  const Outcome script = run(dir, {"--profile", dir.file("p.sqlite3"), "--script", dir.file("s.txt")}, no_display, false);
  EXPECT_EQ(script.status, 0) << script.err;
}

TEST(Program, BrokenScreenFilesStopItWithTheirPlace) {
  TempDir dir;
  fs::create_directories(dir.path() / "assets" / "screens");
  // The smallest folder that gets as far as the screens: the shipped settings and a single bad
  // screen file.
  fs::copy_file(fs::path(ARENA_ASSETS_DIR) / "settings.json", dir.path() / "assets" / "settings.json");
  write_file(dir.file("assets/screens/10_bad.json"), R"({"root": {"name": "main_scene", "kind": "wobble"}})");
  const Outcome o = play(dir, dir.file("p.sqlite3"), {"wait 0.1"}, {"--assets", dir.file("assets")});
  // Status 2 although a script was given: the data is refused before the script matters, and the
  // script's own failures would give 1.
  EXPECT_EQ(o.status, 2);
  EXPECT_THAT(o.err, HasSubstr("10_bad.json: main_scene: unknown kind \"wobble\""));
}

}  // namespace

namespace {

// The design check from the command line: the shipped screens pass; a screen file
// broken in a copy is reported by the element's path with a failing status.
TEST(Program, CheckDesignReadsAnAssetsFolder) {
  TempDir dir;
  // On success the check prints nothing, so any output on stdout fails the test even with status
  // 0.
  const Outcome shipped = run(dir, {"--check-design", ARENA_ASSETS_DIR});
  EXPECT_EQ(shipped.status, 0) << shipped.out << shipped.err;
  EXPECT_EQ(shipped.out, "");

  const fs::path copy = dir / "assets";
  fs::copy(ARENA_ASSETS_DIR, copy, fs::copy_options::recursive);
  const std::string rate = (copy / "screens" / "55_rate_us_scene.json").string();
  std::string design = read_file(rate);
  const std::string gold = R"("text": "ENJOYING THE GAME?", "text_color": [1, 0.82, 0.25])";
  // Makes sure that the shipped file still contains this exact text. Without it, replace would be
  // called with npos and throw, which says far less about the cause.
  ASSERT_NE(design.find(gold), std::string::npos);
  // The new colour is the one in the message below: 0.2, 0.22 and 0.36 times 255 give 51, 56 and
  // 92, which is #33385C.
  design.replace(design.find(gold), gold.size(), R"("text": "ENJOYING THE GAME?", "text_color": [0.2, 0.22, 0.36])");
  write_file(rate, design);
  // The folder can be the option's own value or come from --assets; both forms must read the
  // broken copy and report the same element.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--check-design", copy.string()},
                                               std::vector<std::string>{"--assets", copy.string(), "--check-design"}}) {
    const Outcome broken = run(dir, args);
    EXPECT_EQ(broken.status, 1) << args.front();
    EXPECT_THAT(broken.out, HasSubstr("rate_us_scene/card/rate_us_text: the text \"ENJOYING THE GAME?\" in #33385C over #293052 "
                                           "(rate_us_scene/card) has a contrast of 1.13:1, below 3.00:1\n"));
  }

  EXPECT_THAT(run(dir, {"--help"}).out, HasSubstr("--check-design [DIR]"));
  const Outcome missing = run(dir, {"--check-design", (dir / "no such folder").string()});
  // No screens to check is status 2, kept apart from the 1 that means screens were read and found
  // wanting.
  EXPECT_EQ(missing.status, 2);
  EXPECT_THAT(missing.err, HasSubstr("no screens"));
}

TEST(Program, TheVideoBoxPlaysTheStandInAdvertToItsEndBeforeItsBoxOpens) {
  TempDir dir;
  const std::vector<std::string> online{"--network", "on"};
  // Common beginning of the three cases: agree, press the box, and find the countdown at 5. The
  // cases differ only in what happens from there.
  const std::vector<std::string> consent{"wait 1.5", "press nickname_scene/card/agree_button",
                                         "press main_scene/box_buttons/Add box", "expect advert/screen/countdown 5"};
  struct Case {
    const char* what;
    std::vector<std::string> then;
    bool opened;
  };
  // The five-second countdown sets the times. Closing after 4.5 or 2 seconds is early, and the 6
  // seconds waited afterwards outlast it, so a box that opened regardless would be noticed. After
  // 4.8 seconds the display still says 1, and the box must be ready within one second more.
  const Case cases[] = {
      {"closed early", {"wait 4.5", "press advert/close", "wait 6"}, false},
      {"closed by the back key", {"wait 2", "key Escape", "wait 6"}, false},
      {"watched to the end",
       {"wait 4.8", "expect advert/screen/countdown 1", "await box_scene/tap_panel 1", "tap-through box_scene/tap_panel"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case has its own profile, named after it, so what one case earned cannot count for the
    // next.
    const std::string profile = dir.file(std::string(c.what) + ".sqlite3");
    std::vector<std::string> lines = consent;
    lines.insert(lines.end(), c.then.begin(), c.then.end());
    const Outcome o = play(dir, profile, lines, online);
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(stored_int(profile, "box"), c.opened ? 3 : 0);
    // Checks both directions at once: coins when the advert was watched, none when it was closed.
    EXPECT_EQ(stored_int(profile, "coins") > 0, c.opened);
  }
}

// Holds the profile's write lock from a second connection, as another program on the same file would.
class WriteLock {
 public:
  // READWRITE without CREATE needs an existing profile and does not make one by mistake. BEGIN
  // IMMEDIATE takes the write lock at once, without waiting for a first write. If either step
  // fails, held() stays false.
  explicit WriteLock(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
      held_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~WriteLock() {
    release();
    // Closed even when the open failed, because SQLite may hand out a connection in that case too;
    // closing a null one does nothing.
    sqlite3_close(db_);
  }
  // A copy would roll back and close the same connection a second time.
  WriteLock(const WriteLock&) = delete;
  WriteLock& operator=(const WriteLock&) = delete;
  // Tests assert this before going on; without the lock the program would save normally and the
  // test would prove nothing.
  bool held() const { return held_; }
  // May be called more than once: the flag makes the destructor's call do nothing after a test has
  // let go early. Nothing was written in the transaction, so the rollback changes no data.
  void release() {
    if (held_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    held_ = false;
  }

 private:
  sqlite3* db_ = nullptr;
  bool held_ = false;
};

// Polls every 5 ms until the file exists or the limit has passed. It tells only that the name is
// there, not that the content is complete, so read the file after the program has ended. The
// steady clock keeps the limit right when the system time is changed.
bool appears(const std::string& path, std::chrono::seconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!fs::exists(path)) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// Whether a shot shows the save warning: its bright strip at the bottom, left of its words.
bool warning_in(const std::string& png) {
  SDL_Surface* loaded = IMG_Load(png.c_str());
  if (loaded == nullptr) {
    // Recorded as a failure in its own right, because a plain false would satisfy a test that
    // expects no warning.
    ADD_FAILURE() << png << ": " << IMG_GetError();
    return false;
  }
  // In this format the bytes of a pixel lie in the order red, green, blue, alpha on any machine,
  // which the indexing below depends on.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  // Scales the point 640,1060 of the 1920x1080 design to the picture's real size. At 1280x720 that
  // is 426,706 after rounding down. Multiplying first keeps the integer division from losing the
  // fraction.
  const int x = s->w * 640 / 1920, y = s->h * 1060 / 1080;
  // Rows are found by pitch, the row length in bytes, which may include padding; a pixel takes
  // four bytes.
  const auto* px = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
  // Much red and green with little blue, a strong yellow. Requiring little blue keeps white or
  // pale grey from passing as the strip.
  const bool bright = px[0] > 200 && px[1] > 160 && px[2] < 120;
  SDL_FreeSurface(s);
  return bright;
}

// Stops with the box only partly opened; a test adds tap-through to finish it. It uses free_box,
// so it has to stay below that constant, as both are initialised in the order they are written.
const std::vector<std::string> open_free_box{"press " + free_box, "await box_scene/tap_panel", "press box_scene/tap_panel",
                                             "wait 0.5"};

TEST(Program, ASessionAgainstALockedProfilePlaysOnUnderAWarningAndSavesOnceTheLockIsGone) {
  TempDir dir;
  const std::string profile = dir.file("profile.sqlite3");
  // Creates the profile and closes it again at once, since WriteLock only opens a file that
  // exists.
  ASSERT_TRUE(arena::SqliteStore::open(profile).store);
  // The first picture is taken under the lock and is also the signal to let go; the second is
  // taken after saving works again.
  const std::string locked = dir.file("locked.png"), saved = dir.file("saved.png");
  std::vector<std::string> lines{"press nickname_scene/card/not_agree_button"};
  lines.insert(lines.end(), open_free_box.begin(), open_free_box.end());
  // Every failed commit waits out the lock's busy timeout, so the wait lasts until the test lets go.
  for (const std::string& l : {"shot " + locked, std::string("wait 20"), std::string("tap-through box_scene/tap_panel"),
                               std::string("wait 0.5"), "shot " + saved})
    lines.push_back(l);

  // Declared outside the block so that it outlives the lock, which is gone before the profile is
  // read below.
  Outcome o;
  {
    WriteLock lock(profile);
    ASSERT_TRUE(lock.held());
    // start_play and not play, because the test has to act while the program is still running.
    const Started p = start_play(dir, profile, lines);
    const bool shot = appears(locked, std::chrono::seconds(120));
    // Let go before waiting for the end; otherwise the lock would last to the quit and the
    // progress could not be saved.
    lock.release();
    o = finish(p);
    // Asserted only after finish, so a picture that never came still leaves no running child
    // behind, and the program's own messages can be shown.
    ASSERT_TRUE(shot) << o.err;
  }
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_TRUE(warning_in(locked)) << "the warning stands while nothing can be saved";
  EXPECT_FALSE(warning_in(saved)) << "and is gone once a commit gets through";
  EXPECT_THAT(o.err, HasSubstr("the profile could not be saved (Could not start saving the profile: database is locked)"));
  EXPECT_THAT(o.err, HasSubstr("the profile is saved again"));
  EXPECT_GT(stored_int(profile, "coins"), 0) << "the box opened under the lock was kept in memory and saved later";
  EXPECT_EQ(stored_int(profile, "agree"), 1);
}

TEST(Program, ASessionThatCannotSaveAtAllSaysSoAtTheEndAndKeepsWhatWasSavedBefore) {
  TempDir dir;
  const std::string profile = dir.file("profile.sqlite3");
  std::vector<std::string> first{"press nickname_scene/card/not_agree_button"};
  first.insert(first.end(), open_free_box.begin(), open_free_box.end());
  first.emplace_back("tap-through box_scene/tap_panel");
  // An unlocked session first, to have saved coins that the locked one could damage.
  ASSERT_EQ(play(dir, profile, first).status, 0);
  const std::int32_t coins = stored_int(profile, "coins");
  ASSERT_GT(coins, 0);

  std::vector<std::string> second = open_free_box;
  second.push_back("shot " + dir.file("locked.png"));
  Outcome o;
  {
    WriteLock lock(profile);
    ASSERT_TRUE(lock.held());
    // The lock outlasts the whole run, including the attempt to save at the end.
    o = play(dir, profile, second);
  }
  // Status 3 is kept for progress lost at quit: the script itself ran through, so neither 0 nor 1
  // would be true.
  EXPECT_EQ(o.status, 3) << o.err;
  EXPECT_THAT(o.err, HasSubstr("the progress of this session could not be saved (Could not start saving the profile: "
                               "database is locked); the profile keeps what was saved before"));
  EXPECT_TRUE(warning_in(dir.file("locked.png")));
  EXPECT_EQ(stored_int(profile, "coins"), coins) << "what the first session saved is all there";

  // Once the lock is gone the profile starts as ever, without a notice.
  const Outcome later = play(dir, profile, {"expect " + coins_text + " " + std::to_string(coins), "press notice/card/ok"});
  EXPECT_THAT(later.err, HasSubstr("\"notice/card/ok\" cannot be pressed now (it is not shown)"));
  EXPECT_THAT(run(dir, {"--help"}).out, HasSubstr("3 the session's\nprogress could not be saved at quit"));
}

TEST(Program, RowsMendedOnOpenAreToldOneALine) {
  TempDir dir;
  const std::string profile = dir.file("profile.sqlite3");
  {
    sqlite3* db = nullptr;
    // Makes the file with plain SQLite instead of the store, which allows rows to be put in that
    // the store would have to mend.
    ASSERT_EQ(sqlite3_open(profile.c_str(), &db), SQLITE_OK);
    // An older profile with a stray "coins" stored as a blob beside the real one.
    const char* sql =
        "PRAGMA application_id = 1129267505; PRAGMA user_version = 1; PRAGMA journal_mode = WAL;"
        "CREATE TABLE profile(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, int_value INTEGER, text_value TEXT) WITHOUT ROWID;"
        "INSERT INTO profile VALUES('coins', 0, 100, NULL);"
        "INSERT INTO profile VALUES(x'636f696e73', 0, 5, NULL);"
        "INSERT INTO profile VALUES(x'67656d73', 0, 7, NULL);";
    // The result is kept and asserted after the close, so the connection is gone in either case
    // before the program opens the profile.
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK);
  }
  // 100 is the value of the row with the text key; the stray blob row holds 5 and must not win.
  // SQLite treats a blob and a text as different keys even with equal bytes, so both fit in the
  // table.
  const Outcome o = play(dir, profile, {"expect " + coins_text + " 100"});
  ASSERT_EQ(o.status, 0) << o.err;
  std::vector<std::string> mended;
  std::istringstream err(o.err);
  for (std::string line; std::getline(err, line);)
    if (line.find("the profile was mended: ") != std::string::npos) mended.push_back(line);
  // One line for each stray row, two in all, and none for the good one.
  ASSERT_EQ(mended.size(), 2u) << o.err;
  EXPECT_THAT(mended[0], HasSubstr("\"coins\""));
  EXPECT_THAT(mended[1], HasSubstr("\"gems\""));

  // The second start shows that the mending was saved and not just repeated in memory.
  const Outcome again = play(dir, profile, {"expect " + coins_text + " 100"});
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_THAT(again.err, testing::Not(HasSubstr("mended"))) << "a mended profile needs no more mending";
}

TEST(Program, ExportAndImportABackupFromTheCommandLine) {
  TempDir dir;
  const std::string profile = dir.file("profile.sqlite3"), backup = dir.file("backup.json");
  ASSERT_EQ(play(dir, profile, {"press " + free_box, "tap-through box_scene/tap_panel"}).status, 0);
  const std::int32_t coins = stored_int(profile, "coins");
  const Outcome exported = run(dir, {"--profile", profile, "--export", backup});
  ASSERT_EQ(exported.status, 0) << exported.err;
  EXPECT_NE(exported.out.find("Exported"), std::string::npos) << exported.out;

  // Opens another box after the export, so that profile and backup differ. The assertion below
  // makes sure of it; with equal coins the import could do nothing and still pass.
  ASSERT_EQ(play(dir, profile, {"press " + free_box, "tap-through box_scene/tap_panel"}).status, 0);
  ASSERT_NE(stored_int(profile, "coins"), coins);
  const Outcome imported = run(dir, {"--profile", profile, "--import", backup});
  ASSERT_EQ(imported.status, 0) << imported.err;
  // The replaced profile is not thrown away: the output must say where it was kept.
  EXPECT_NE(imported.out.find("kept at"), std::string::npos) << imported.out;
  EXPECT_EQ(stored_int(profile, "coins"), coins);
  EXPECT_EQ(stored_int(profile, "time"), 2);

  // An edited file: refused with a message, exit 1, the profile as it was.
  std::string text = read_file(backup);
  // Seven characters for seven: the file stays valid JSON of the same length, so the refusal has
  // to come from the checksum and not from a parse error.
  text.replace(text.find("\"coins\""), 7, "\"cains\"");
  write_file(backup, text);
  const Outcome refused = run(dir, {"--profile", profile, "--import", backup});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("checksum"), std::string::npos) << refused.err;
  // Still the coins of the good import, so the refused file was turned away before it changed
  // them.
  EXPECT_EQ(stored_int(profile, "coins"), coins);
  // Asking for both at once is a bad command line, status 2, unlike the refused file above, which
  // gives 1.
  const Outcome both = run(dir, {"--profile", profile, "--import", backup, "--export", backup});
  EXPECT_EQ(both.status, 2);
}

}  // namespace

