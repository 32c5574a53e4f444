// The desktop's reminders go to the user's service manager as timers. Every test puts a stand-in
// service manager on the PATH of its own temporary folder; the real one is never reached.
#include "desktop/notifications.hpp"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>
#include <string>
#include <vector>

#include "game/game.hpp"
#include "harness.hpp"
#include "temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using arena::LocalDateTime;
using arena::LocalNotification;
using arena::desktop::DesktopNotifications;
using arena::testing::Harness;
using arena::testing::TempDir;
using arena::testing::read_file;

// The stream is a temporary, so it is flushed and closed at the end of its statement, before chmod
// sets the execute bit and before anything runs the script. Opening with trunc lets a test replace
// a script that is already there.
void write_script(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::trunc) << text;
  ::chmod(path.c_str(), 0755);
}

// Splits at each newline and adds no empty last element: "a\nb\n" gives {"a", "b"}, and "a\n\nb"
// keeps the empty line between. The timer files hold one argument a line, so an argument with a
// newline in it would come back as two.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      out.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) out.push_back(line);
  return out;
}

// PATH for a scope: only the given folder, so no real program of that name can be found.
class OnlyPath {
 public:
  // Copies the old value before setenv, since the pointer from getenv may no longer hold it
  // afterwards. Tests declare this object before the DesktopNotifications, so the narrowed PATH is
  // still in force while that one is destroyed.
  explicit OnlyPath(const fs::path& folder) {
    if (const char* old = std::getenv("PATH")) saved_ = old;
    ::setenv("PATH", folder.c_str(), 1);
  }
  // A copy would put PATH back a second time, perhaps in the middle of another scope.
  OnlyPath(const OnlyPath&) = delete;
  OnlyPath& operator=(const OnlyPath&) = delete;
  ~OnlyPath() {
    if (saved_)
      ::setenv("PATH", saved_->c_str(), 1);
    else
      ::unsetenv("PATH");
  }

 private:
  // Empty means PATH was not set at all, which the destructor restores with unsetenv; a PATH set
  // to an empty string is kept as a value.
  std::optional<std::string> saved_;
};

// A stand-in for the user's systemd. `systemd-run` keeps each timer as a file of its arguments, one a
// line, and refuses a unit name it already holds, as the real one does; `systemctl stop` removes the
// timers its patterns match. Both log each call. The scripts only print and match their arguments.
struct FakeServiceManager {
  // Must stay the first member: the three paths below are built from it in declaration order.
  TempDir dir{"arena-reminders"};
  fs::path bin = dir / "bin";
  fs::path units = dir / "units";
  fs::path log = dir / "calls";

  FakeServiceManager() {
    fs::create_directory(bin);
    fs::create_directory(units);
    // The scripts inherit the test's PATH, which holds just the folder they are in, so they set
    // their own to find rm.
    const std::string head = "#!/bin/sh\nPATH=/usr/bin:/bin\n";
    // Writes the program's base name and then each argument in angle brackets, so that the bounds
    // between arguments show in the log: a title of two words is one <...>, not two.
    const std::string record = "{ printf '%s' \"${0##*/}\"; for a in \"$@\"; do printf ' <%s>' \"$a\"; done; "
                               "printf '\\n'; } >> '" + log.string() + "'\n";
    // The call is logged before any check, so refused calls count too. Exit status 2 means no
    // --unit= was given, 1 that the timer's file already exists. Otherwise the file gets the
    // arguments without the program's name.
    write_script(bin / "systemd-run",
                 head + record +
                     "unit=\nfor a in \"$@\"; do case \"$a\" in --unit=*) unit=\"${a#--unit=}\" ;; esac; done\n"
                     "[ -n \"$unit\" ] || exit 2\n"
                     "[ -e '" + units.string() + "'/\"$unit.timer\" ] && exit 1\n"
                     "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + units.string() + "'/\"$unit.timer\"\n");
    write_script(bin / "systemctl",
                 head + record +
                     "stop=\nfor a in \"$@\"; do\n"
                     "  case \"$a\" in\n"
                     "    stop) stop=1 ;;\n"
                     "    -*) ;;\n"
                     "    *) [ -n \"$stop\" ] || exit 3\n"
                     "       for f in '" + units.string() + "'/*; do\n"
                     "         [ -e \"$f\" ] || continue\n"
                     "         case \"${f##*/}\" in $a) rm -f \"$f\" ;; esac\n"
                     "       done ;;\n"
                     "  esac\n"
                     "done\n");
  }

  // Folder order is unspecified, hence the sort. It goes by text, so an id 10 would come before 2;
  // the tests keep to ids of one digit.
  std::vector<std::string> timers() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(units)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  std::vector<std::string> timer_arguments(int id) const {
    return lines_of(read_file(units / ("crate-opener-arena-reminder-" + std::to_string(id) + ".timer")));
  }
  std::vector<std::string> calls() const { return lines_of(read_file(log)); }
  long count_calls(const std::string& program) const {
    const auto c = calls();
    // rfind from position 0 tests for a prefix. The space after the name matches the one the log
    // writes before the first argument.
    return std::count_if(c.begin(), c.end(), [&](const std::string& l) { return l.rfind(program + " ", 0) == 0; });
  }
};

// Gives the rest of the first argument that begins with the option, so the option is passed with
// its equals sign. "(absent)" tells a missing option from one with an empty value.
std::string value_of(const std::vector<std::string>& args, const std::string& option) {
  for (const auto& a : args)
    if (a.rfind(option, 0) == 0) return a.substr(option.size());
  return "(absent)";
}

// The game started on the desktop's reminders, with everything else headless.
void start_game(Harness& h, DesktopNotifications& reminders) {
  const arena::Platform platform{h.store,      h.scripted,  h.date,    h.language, h.network, h.links,
                                 h.ad_service, h.analytics, reminders, *h.assets};
  arena::Game game(platform);
  game.start();
  // Commands run apart from the calls that ask for them, so the timer files and counters can be
  // read only after this wait.
  reminders.wait_until_idle();
}

TEST(DesktopReminders, ASecondStartOnTheSameDayReplacesTheEightTimers) {
  FakeServiceManager manager;
  OnlyPath path(manager.bin);
  Harness h;
  h.date.value = {2026, 12, 21, 23, 59, 0};  // a Monday, a minute before midnight
  // Seven days in a row from the day after the start, at 18:00, then one 14 days after the start:
  // December 21 plus 14 is January 4, which also takes the dates over the end of the year.
  const char* expected[] = {"2026-12-22 18:00:00", "2026-12-23 18:00:00", "2026-12-24 18:00:00",
                            "2026-12-25 18:00:00", "2026-12-26 18:00:00", "2026-12-27 18:00:00",
                            "2026-12-28 18:00:00", "2027-01-04 18:00:00"};

  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    DesktopNotifications reminders;  // one per run of the program
    start_game(h, reminders);
    // A timer left from the first start would make systemd-run refuse its name.
    EXPECT_EQ(reminders.last_error(), "");
    // One stop and eight timers. This counter belongs to the object and so is 9 in both passes,
    // while the manager's log goes on growing over the two starts.
    EXPECT_EQ(reminders.commands_run(), 9);
    std::vector<std::string> names;
    for (int id = 1; id <= 8; ++id) names.push_back("crate-opener-arena-reminder-" + std::to_string(id) + ".timer");
    EXPECT_EQ(manager.timers(), names);
    for (int id = 1; id <= 8; ++id) {
      const auto args = manager.timer_arguments(id);
      EXPECT_EQ(value_of(args, "--on-calendar="), expected[id - 1]) << id;
      const bool award = id == 2 || id == 4 || id == 6;
      // Keeps size() - 2 below from wrapping round, as the size is unsigned. The last two
      // arguments are the title and the text.
      ASSERT_GE(args.size(), 2u);
      EXPECT_EQ(args[args.size() - 2], award ? "Oh yo!" : "Wow!") << id;
    }
    EXPECT_EQ(manager.count_calls("systemctl"), start);
    EXPECT_EQ(manager.count_calls("systemd-run"), 8 * start);
  }
  // The stop comes before the new timers of each start.
  const auto calls = manager.calls();
  // Two starts of nine calls each, so index 9 is the first call of the second start. The pattern
  // must arrive unexpanded, for systemctl to match.
  ASSERT_EQ(calls.size(), 18u);
  EXPECT_EQ(calls[0], "systemctl <--user> <--quiet> <stop> <crate-opener-arena-reminder-*.timer>");
  EXPECT_EQ(calls[9], calls[0]);
}

TEST(DesktopReminders, RussianTextsReachTheNotifierAsSingleVerbatimArguments) {
  FakeServiceManager manager;
  OnlyPath path(manager.bin);
  Harness h;
  h.language.value = arena::SystemLanguage::Ukrainian;
  DesktopNotifications reminders;
  start_game(h, reminders);
  EXPECT_EQ(reminders.last_error(), "");

  const auto args = manager.timer_arguments(7);
  // The last five arguments are the command the timer will run. The "--" ends its options, so a
  // title that begins with a dash is still taken as a title.
  const std::vector<std::string> tail(args.end() - 5, args.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"notify-send", "--app-name=Crate Opener Arena", "--", "Ой йой!",
                                             "Мне кажется, ты сегодня забыл забрать награду!"}));
  EXPECT_EQ(value_of(args, "--unit="), "crate-opener-arena-reminder-7");
  // With these two options systemd unloads the units once they are done, even after a failure,
  // which frees their names for later timers.
  for (const char* option : {"--user", "--collect", "--timer-property=RemainAfterElapse=no"})
    EXPECT_NE(std::find(args.begin(), args.end(), option), args.end()) << option;
}

TEST(DesktopReminders, ShellSyntaxInATextIsNeverRead) {
  FakeServiceManager manager;
  OnlyPath path(manager.bin);
  const std::string marker = manager.dir.file("marker");
  // Were a shell to evaluate either string, touch would create the marker file. The unpaired
  // quotes at the end would also break a command line put together by joining strings.
  const std::string title = "$(touch " + marker + ")", text = "`touch " + marker + "`; touch " + marker + " & 'x\"";
  {
    DesktopNotifications reminders;
    reminders.send({title, text, {2026, 1, 2, 18, 0, 0}}, "77847", 3);
    reminders.wait_until_idle();
    EXPECT_EQ(reminders.last_error(), "");
  }
  const auto args = manager.timer_arguments(3);
  ASSERT_GE(args.size(), 2u);
  EXPECT_EQ(args[args.size() - 2], title);
  EXPECT_EQ(args.back(), text);
  EXPECT_EQ(value_of(args, "--on-calendar="), "2026-01-02 18:00:00");
  EXPECT_FALSE(fs::exists(marker));
}

TEST(DesktopReminders, AnIdSentTwiceInOneRunKeepsOnlyTheLaterTimer) {
  FakeServiceManager manager;
  OnlyPath path(manager.bin);
  DesktopNotifications reminders;
  reminders.register_channel({"77847", "Default Channel", "Generic notifications", 4});
  // The same channel id again replaces the entry instead of adding a second one.
  reminders.register_channel({"77847", "Renamed", "Generic notifications", 4});
  ASSERT_EQ(reminders.channels().size(), 1u);
  EXPECT_EQ(reminders.channels()[0].name, "Renamed");

  reminders.send({"Wow!", "box", {2026, 1, 2, 18, 0, 0}}, "77847", 1);
  reminders.send({"Oh yo!", "award", {2026, 1, 3, 18, 0, 0}}, "77847", 2);
  // Id 1 comes back with a later date. The list then reads 2, 1, as the new entry goes to the end.
  // The script refuses a name it holds, so the empty last_error below shows that no timer met an
  // older one of its name.
  reminders.send({"Wow!", "again", {2026, 1, 9, 18, 0, 0}}, "77847", 1);
  reminders.wait_until_idle();
  EXPECT_EQ(reminders.last_error(), "");
  ASSERT_EQ(reminders.scheduled().size(), 2u);
  EXPECT_EQ(reminders.scheduled()[0].id, 2);
  EXPECT_EQ(reminders.scheduled()[1].id, 1);
  EXPECT_EQ(reminders.scheduled()[1].notification.text, "again");
  EXPECT_EQ(reminders.scheduled()[1].channel, "77847");
  EXPECT_EQ(manager.timers(), (std::vector<std::string>{"crate-opener-arena-reminder-1.timer",
                                                        "crate-opener-arena-reminder-2.timer"}));
  EXPECT_EQ(manager.timer_arguments(1).back(), "again");
  EXPECT_EQ(value_of(manager.timer_arguments(1), "--on-calendar="), "2026-01-09 18:00:00");

  // Cancelling empties both the list and the service manager's timers, but the registered channels
  // stay.
  reminders.cancel_all();
  reminders.wait_until_idle();
  EXPECT_TRUE(reminders.scheduled().empty());
  EXPECT_TRUE(manager.timers().empty());
  EXPECT_EQ(reminders.channels().size(), 1u);
}

TEST(DesktopReminders, WithoutAServiceManagerTheGameStartsAndNothingIsScheduled) {
  TempDir empty("arena-no-systemd");
  OnlyPath path(empty.path());
  Harness h;
  DesktopNotifications reminders;
  EXPECT_NO_THROW(start_game(h, reminders));
  // Commands that could not be started are counted as well: one stop and eight timers. The error
  // kept is that of a later command, so it names systemd-run and not systemctl.
  EXPECT_EQ(reminders.commands_run(), 9);
  EXPECT_NE(reminders.last_error().find("cannot start systemd-run"), std::string::npos) << reminders.last_error();
  EXPECT_TRUE(fs::is_empty(empty.path()));
}

TEST(DesktopReminders, AFailingServiceManagerIsRecordedAndTheRestStillRuns) {
  TempDir dir("arena-broken-systemd");
  write_script(dir / "systemd-run", "#!/bin/sh\nexit 1\n");
  write_script(dir / "systemctl", "#!/bin/sh\nexit 0\n");
  OnlyPath path(dir.path());
  DesktopNotifications reminders;
  reminders.cancel_all();
  for (int id = 1; id <= 3; ++id) reminders.send({"Wow!", "box", {2026, 1, 2, 18, 0, 0}}, "77847", id);
  reminders.wait_until_idle();
  // One stop that succeeds and three timers that fail: a failure does not keep the commands after
  // it from running.
  EXPECT_EQ(reminders.commands_run(), 4);
  EXPECT_EQ(reminders.last_error(), "systemd-run exited with status 1");
}

TEST(DesktopReminders, FireTimesAreWrittenAsCalendarTimes) {
  struct Case {
    LocalDateTime fire;
    const char* expected;
  };
  const Case cases[] = {
      {{2027, 1, 4, 18, 0, 0}, "2027-01-04 18:00:00"},
      {{2026, 12, 31, 18, 0, 0}, "2026-12-31 18:00:00"},
      {{2028, 2, 29, 9, 5, 7}, "2028-02-29 09:05:07"},
  };
  for (const auto& c : cases) {
    // Only builds the argument list, so this test needs no service manager and no PATH. The last
    // case checks the padding with zeros: 9, 5, 7 becomes 09:05:07.
    const auto args = DesktopNotifications::schedule_command({}, {"t", "x", c.fire}, 1);
    EXPECT_EQ(value_of(args, "--on-calendar="), c.expected);
  }
}

}  // namespace

// Each call is logged; systemctl then waits for the test's go, and logs it once it came.
struct GatedServiceManager {
  explicit GatedServiceManager(const TempDir& dir) : log(dir / "calls.log"), go(dir / "go") {
    // The fourth argument is the --unit= option here and the unit pattern in systemctl's call, so
    // a log line says which timer was meant.
    write_script(dir / "systemd-run", "#!/bin/sh\necho \"systemd-run $4\" >> '" + log.string() + "'\n");
    // Looks for the go file about every 0.05 seconds and gives up with status 1 after 200 rounds,
    // some ten seconds, without logging "go". Sleep needs its full path, because PATH holds just
    // the test's folder.
    write_script(dir / "systemctl",
                 "#!/bin/sh\necho \"systemctl $4\" >> '" + log.string() + "'\ni=0\nwhile [ ! -e '" + go.string() +
                     "' ]; do i=$((i+1)); [ $i -gt 200 ] && exit 1; /bin/sleep 0.05; done\necho go >> '" +
                     log.string() + "'\n");
  }
  // The log does not exist until the first script has run, and that counts as no calls.
  std::vector<std::string> calls() const { return fs::exists(log) ? lines_of(read_file(log)) : std::vector<std::string>{}; }
  // The calls once `n` have come, or what came within ten seconds.
  std::vector<std::string> calls_once(std::size_t n = 4) const {
    for (int i = 0; i < 400 && calls().size() < n; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    return calls();
  }
  // Makes three commands. With the "go" line that systemctl adds, they leave four log lines, the
  // default count of calls_once.
  void ask(DesktopNotifications& reminders) const {
    reminders.cancel_all();
    for (int id = 1; id <= 2; ++id) reminders.send({"Wow!", "box", {2026, 1, 2, 18, 0, 0}}, "77847", id);
  }
  fs::path log, go;
  // "go" stands before both systemd-run lines, so a match proves that the timers waited for
  // systemctl to finish.
  const std::vector<std::string> all{"systemctl crate-opener-arena-reminder-*.timer", "go",
                                     "systemd-run --unit=crate-opener-arena-reminder-1",
                                     "systemd-run --unit=crate-opener-arena-reminder-2"};
};

TEST(DesktopReminders, HeldCommandsWaitForTheReleaseAndRunAfterTheEnd) {
  TempDir dir("arena-held-systemd");
  GatedServiceManager manager(dir);
  OnlyPath path(dir.path());
  // A lock the game holds, as it holds its profile's.
  const std::string lock = (dir / "profile.lock").string();
  // A flock belongs to the open file, which a child process shares through its inherited
  // descriptor. Without O_CLOEXEC that copy would also outlive an exec unless the child closes it.
  const int held = ::open(lock.c_str(), O_RDWR | O_CREAT, 0644);
  ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
  {
    DesktopNotifications reminders;
    reminders.hold();
    manager.ask(reminders);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // time enough for a worker that did not hold
    EXPECT_EQ(reminders.commands_run(), 0);
    EXPECT_EQ(manager.calls(), std::vector<std::string>{}) << "held commands ran";
  }  // gone without a release
  ASSERT_EQ(manager.calls_once(1).size(), 1u);  // the runner has begun, and waits for the go
  ::close(held);
  // A fresh open is a separate holder, so this lock succeeds only if no process still has the
  // first descriptor open. The runner is alive at this point, since the go file is not there yet.
  const int again = ::open(lock.c_str(), O_RDWR);
  EXPECT_EQ(::flock(again, LOCK_EX | LOCK_NB), 0) << "the commands left to run keep the game's lock";
  ::close(again);
  arena::testing::write_file(manager.go, "");
  EXPECT_EQ(manager.calls_once(), manager.all);
}

TEST(DesktopReminders, TheEndWaitsForNoCommandAndKeepsTheirOrder) {
  TempDir dir("arena-busy-systemd");
  GatedServiceManager manager(dir);
  OnlyPath path(dir.path());
  {
    DesktopNotifications reminders;
    manager.ask(reminders);
    // Proves that systemctl was already running when the object goes; otherwise the test would
    // cover commands still in the queue.
    ASSERT_EQ(manager.calls_once(1).size(), 1u);  // systemctl runs, and waits for the go
  }  // gone while it waits: had it been waited for, systemctl would have been killed before its go
  // Time enough for a runner that did not wait for systemctl to start the timers before it ends.
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  // The pause before this is well within the ten seconds or so that the script waits, so systemctl
  // is still there to see the file.
  arena::testing::write_file(manager.go, "");
  EXPECT_EQ(manager.calls_once(), manager.all);
}

TEST(DesktopReminders, WhatIsLeftAtTheEndReachesTheServiceManagerWordForWord) {
  FakeServiceManager manager;
  OnlyPath path(manager.bin);
  // Quotes, substitutions, a glob, doubled spaces, a tab and a backslash would each change if the
  // texts were split or evaluated on the way to the runner. There is no newline, as the timer file
  // keeps one argument a line.
  const LocalNotification odd{"it's \"$(touch x)\"; `id` | *", "two  spaces\tand a tab \\ 'quote'", {2026, 3, 4, 5, 6, 7}};
  // systemctl also says who started it: the runner is this program started afresh, not a copy of it.
  write_script(manager.bin / "systemctl",
               "#!/bin/sh\nPATH=/usr/bin:/bin\ntr '\\0' ' ' < /proc/$PPID/cmdline > '" + (manager.dir / "parent").string() + "'\n");
  {
    DesktopNotifications reminders;
    reminders.hold();
    // Queued first, so systemctl has written the parent file by the time the timer's file appears,
    // and waiting for the timer is enough for both.
    reminders.cancel_all();
    reminders.send(odd, "77847", 3);
  }
  const fs::path timer = manager.units / "crate-opener-arena-reminder-3.timer";
  for (int i = 0; i < 400 && !fs::exists(timer); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  auto expected = DesktopNotifications::schedule_command({}, odd, 3);
  // The script records its arguments without its own name, so the program at the front of the
  // expected command is dropped.
  expected.erase(expected.begin());
  EXPECT_EQ(manager.timer_arguments(3), expected);
  EXPECT_EQ(manager.count_calls("systemd-run"), 1);
  EXPECT_NE(read_file(manager.dir / "parent").find("--arena-reminder-runner"), std::string::npos)
      << read_file(manager.dir / "parent");
}
