// scripts/setup, run with stand-ins for Debian's tools first on its PATH: what it asks apt for,
// per task, and what it says.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "temp_dir.hpp"

// Each test makes a temporary directory, and setup() fills its bin with fake commands, runs the
// real script under bash and returns an Outcome holding what it printed and what it asked of apt.
// Fakes chooses how those commands answer. All traces of a run stay in that directory as files,
// which are read back once the script has exited, so a test needs a fresh directory for each run
// it judges.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using arena::testing::read_file;
using arena::testing::TempDir;
using arena::testing::write_file;
using testing::HasSubstr;
using testing::Not;

// The defaults describe a root user whose apt works and whose pkg-config finds nothing.
struct Fakes {
  bool root = true;
  bool apt_fails = false;
  bool pkg_config_finds = false;
};

// A status of -1 means that bash could not be started or was ended by a signal; a normal exit
// gives 0 to 255.
struct Outcome {
  int status = -1;
  std::string out, err, apt;  // apt: each call's arguments, a line per call
};

// The execute bit matters: the PATH search passes over a file without it and would reach the real
// tool in /usr/bin.
void script(const fs::path& path, const std::string& body) {
  write_file(path, "#!/bin/sh\n" + body);
  ::chmod(path.c_str(), 0755);
}

// Runs the script to its end. The out and err files are truncated on each run but apt.log is
// appended to, so a second call on the same directory would also return the first call's apt
// lines.
Outcome setup(const TempDir& dir, const std::vector<std::string>& tasks, const Fakes& f = {}) {
  const fs::path bin = dir / "bin";
  fs::create_directories(bin);
  const std::string log = dir.file("apt.log");
  // Nothing is installed; apt is loud, as the real one is.
  script(bin / "dpkg-query", "echo 'unknown ok not-installed'\n");
  // The call is logged before the exit status is decided, so failed calls are recorded too. With
  // apt_fails, a call starting with "install" or "-y" exits 100, while one starting with "update"
  // still succeeds.
  script(bin / "apt-get", "echo \"$*\" >> '" + log + "'\nfor i in 1 2 3 4 5 6 7 8; do echo \"apt line $i\"; echo \"apt warning $i\" >&2; done\n" +
                              (f.apt_fails ? "case \"$1\" in install|-y) exit 100;; esac\n" : "") + "exit 0\n");
  script(bin / "id", f.root ? "echo 0\n" : "echo 1000\n");
  script(bin / "pkg-config", f.pkg_config_finds ? "exit 0\n" : "exit 1\n");

  std::vector<std::string> args{"/bin/bash", std::string(ARENA_SOURCE_DIR) + "/scripts/setup"};
  args.insert(args.end(), tasks.begin(), tasks.end());
  // These pointers borrow the strings' own buffers, so args must be complete first: growing it
  // later could move the strings and leave the pointers dangling.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // This is the script's whole environment; nothing is inherited from the test run. TMPDIR brings
  // its temporary files into the directory, where a test can look for leftovers.
  std::vector<std::string> env{"PATH=" + bin.string() + ":/usr/bin:/bin", "HOME=" + dir.file("home"), "TMPDIR=" + dir.path().string()};
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // With empty standard input, a prompt would meet end of file instead of hanging the test.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, dir.file("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, dir.file("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  Outcome o;
  pid_t pid = -1;
  // posix_spawn does no PATH search, hence the absolute path of bash, and it returns an error
  // number directly instead of setting errno.
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return o;
  int status = 0;
  waitpid(pid, &status, 0);
  o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  o.out = read_file(dir / "out");
  o.err = read_file(dir / "err");
  o.apt = read_file(log);
  return o;
}

// A final newline adds no empty entry: "a\nb\n" gives two lines and "" gives none, so the tests
// can count calls exactly.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

const char* const test_only[] = {"libgtest-dev", "libgmock-dev", "libbenchmark-dev", "clang", "libclang-rt-14-dev",
                                 "lintian", "desktop-file-utils", "appstream", "sqlite3", "xvfb", "libsdl2-image-dev"};

TEST(Setup, PlayingAsksOnlyForWhatPlayingNeedsAndSaysALinePerStep) {
  TempDir dir;
  const Outcome o = setup(dir, {"play"});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out, "") << "standard output is kept for the game's --help and --version";
  const auto said = lines(o.err);
  ASSERT_EQ(said.size(), 3u) << o.err;
  for (const std::string& line : said) EXPECT_THAT(line, testing::StartsWith("setup: "));
  EXPECT_THAT(o.err, Not(HasSubstr("apt line")));
  EXPECT_THAT(o.err, Not(HasSubstr("apt warning")));

  const auto calls = lines(o.apt);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_THAT(calls[0], HasSubstr("update"));
  std::istringstream words(calls[1]);
  // Splitting into words makes Contains compare whole package names; as a substring, "clang" would
  // also match "libclang-rt-14-dev".
  std::vector<std::string> asked{std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
  for (const char* p : {"libsdl2-dev", "libsdl2-ttf-dev", "libpng-dev", "libsqlite3-dev", "nlohmann-json3-dev",
                        "fonts-dejavu-core", "cmake", "ninja-build", "--no-install-recommends"})
    EXPECT_THAT(asked, testing::Contains(p));
  for (const char* p : test_only) EXPECT_THAT(asked, Not(testing::Contains(p)));
  EXPECT_THAT(asked, Not(testing::Contains("libcli11-dev")));
  // Its log of apt's output is gone with it.
  for (const auto& f : fs::directory_iterator(dir.path())) EXPECT_THAT(f.path().filename().string(), Not(testing::StartsWith("tmp.")));
}

TEST(Setup, EachTaskAddsItsOwnPackages) {
  struct Case {
    std::vector<std::string> tasks;
    std::vector<const char*> asked, not_asked;
  };
  // The first case names no task and still expects the libraries for playing.
  const Case cases[] = {
      {{}, {"libsdl2-dev"}, {"libgtest-dev", "clang", "lintian"}},
      {{"test"}, {"libsdl2-dev", "libgtest-dev", "libgmock-dev", "libbenchmark-dev", "sqlite3", "libsdl2-image-dev"}, {"clang", "lintian"}},
      {{"fuzz"}, {"libsdl2-dev", "clang", "libclang-rt-14-dev"}, {"libgtest-dev", "lintian"}},
      {{"package"}, {"libsdl2-dev", "lintian", "desktop-file-utils", "appstream"}, {"libgtest-dev", "clang"}},
      {{"test", "package"}, {"libgtest-dev", "lintian"}, {"clang"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.tasks));
    TempDir dir;
    const Outcome o = setup(dir, c.tasks);
    ASSERT_EQ(o.status, 0) << o.err;
    const auto calls = lines(o.apt);
    ASSERT_EQ(calls.size(), 2u);
    std::istringstream words(calls[1]);
    std::vector<std::string> asked{std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
    for (const char* p : c.asked) EXPECT_THAT(asked, testing::Contains(p));
    for (const char* p : c.not_asked) EXPECT_THAT(asked, Not(testing::Contains(p)));
  }
  TempDir dir;
  const Outcome unknown = setup(dir, {"everything"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_THAT(unknown.err, HasSubstr("no task \"everything\""));
  // An unknown task is refused before apt is called at all, not even for an update.
  EXPECT_EQ(unknown.apt, "");
}

TEST(Setup, AFailedInstallShowsWhatAptSaid) {
  TempDir dir;
  Fakes f;
  f.apt_fails = true;
  const Outcome o = setup(dir, {"play"}, f);
  EXPECT_EQ(o.status, 1);
  EXPECT_THAT(o.err, HasSubstr("setup: apt-get install failed; apt said:"));
  // This is the last line the fake writes to standard error, output that a successful run keeps
  // hidden.
  EXPECT_THAT(o.err, HasSubstr("apt warning 8"));
  EXPECT_EQ(o.out, "");
}

TEST(Setup, WithoutRootItSaysTheCommandOrStepsAsideForLibrariesPkgConfigFinds) {
  struct Case {
    bool pkg_config_finds;
    int status;
    const char* says;
  };
  const Case cases[] = {
      {false, 1, "setup: install them with:  sudo apt-get install -y --no-install-recommends build-essential"},
      {true, 0, "pkg-config finds the libraries"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    TempDir dir;
    Fakes f;
    f.root = false;
    f.pkg_config_finds = c.pkg_config_finds;
    const Outcome o = setup(dir, {"play"}, f);
    EXPECT_EQ(o.status, c.status) << o.err;
    EXPECT_THAT(o.err, HasSubstr(c.says));
    // Neither case calls apt: without root the script either prints the command and exits 1, or
    // carries on with 0.
    EXPECT_EQ(o.apt, "");
  }
}

}  // namespace
