// A start that fails tells the player in a window as well as on standard error: launched from a
// desktop menu, standard error goes nowhere anyone looks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/app.hpp"
#include "desktop/sqlite_store.hpp"
#include "temp_dir.hpp"

namespace {

using arena::testing::TempDir;
using arena::testing::write_file;
using testing::HasSubstr;

struct Shown {
  std::string title, text;
};

struct Outcome {
  int status;
  std::vector<Shown> windows;
  std::string err;
};

// Runs the program in this process, off screen, with the message window replaced by a recorder.
Outcome start(const arena::app::Options& options) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  Outcome o{};
  testing::internal::CaptureStderr();
  o.status = arena::app::run(options, [&](const std::string& title, const std::string& text) {
    o.windows.push_back({title, text});
  });
  o.err = testing::internal::GetCapturedStderr();
  return o;
}

TEST(StartFailure, ASecondCopyOnOneProfileSaysSoInAWindowAndOnStandardError) {
  TempDir dir;
  const std::string profile = dir.file("profile.sqlite3");
  auto first = arena::SqliteStore::open(profile);  // the copy already playing
  ASSERT_TRUE(first.store) << first.error;

  arena::app::Options o;
  o.profile = profile;
  o.frames = 1;
  const Outcome second = start(o);
  EXPECT_EQ(second.status, 1);
  ASSERT_EQ(second.windows.size(), 1u);
  EXPECT_EQ(second.windows[0].title, "Crate Opener Arena cannot start");
  EXPECT_THAT(second.windows[0].text, HasSubstr(profile));
  EXPECT_THAT(second.err, HasSubstr(second.windows[0].text));
}

TEST(StartFailure, GameFilesThatCannotBeFoundAreShownToo) {
  TempDir dir;
  arena::app::Options o;
  o.profile = dir.file("profile.sqlite3");
  o.assets = dir.file("no assets here");
  o.frames = 1;
  const Outcome missing = start(o);
  EXPECT_EQ(missing.status, 2);
  ASSERT_EQ(missing.windows.size(), 1u);
  EXPECT_THAT(missing.windows[0].text, HasSubstr("no assets here"));
  EXPECT_THAT(missing.err, HasSubstr(missing.windows[0].text));
}

TEST(StartFailure, AScriptsFailureGoesToStandardErrorOnly) {
  TempDir dir;
  const std::string profile = dir.file("profile.sqlite3");
  auto first = arena::SqliteStore::open(profile);
  ASSERT_TRUE(first.store) << first.error;
  write_file(dir / "play.script", "wait 0.1\n");

  arena::app::Options o;
  o.profile = profile;
  o.script = dir.file("play.script");
  const Outcome scripted = start(o);
  EXPECT_EQ(scripted.status, 1);
  EXPECT_THAT(scripted.windows, testing::IsEmpty());
  EXPECT_THAT(scripted.err, HasSubstr(profile));
}

}  // namespace
