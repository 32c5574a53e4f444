// The desktop's settings file: read forgivingly, written whole or not at all.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <functional>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "desktop/settings.hpp"
#include "env_var.hpp"
#include "temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using arena::desktop::DesktopSettings;
using arena::desktop::load_settings;
using arena::desktop::save_settings;
using arena::testing::read_file;
using arena::testing::TempDir;
using arena::testing::write_file;
using testing::HasSubstr;

// Compares three fields and leaves out `language`, so a test that changes the language has to look
// at the file's text or its inode to see the change.
bool same(const DesktopSettings& a, const DesktopSettings& b) {
  return a.fullscreen == b.fullscreen && a.window_width == b.window_width && a.window_height == b.window_height;
}

TEST(DesktopSettingsFile, AMissingFileGivesTheDefaultsQuietly) {
  TempDir dir;
  const auto loaded = load_settings(dir.file("nothing-here.json"));
  EXPECT_TRUE(same(loaded.settings, DesktopSettings{}));
  EXPECT_TRUE(loaded.problems.empty());
}

TEST(DesktopSettingsFile, WhatIsSavedIsReadBackIntoANewFolder) {
  TempDir dir;
  // Neither folder below the temporary one exists yet, so the save has to make both before it can
  // write the file.
  const std::string path = (dir / "config" / "crate-opener-arena" / "settings.json").string();
  DesktopSettings s;
  s.fullscreen = true;
  s.window_width = 1600;
  s.window_height = 900;
  std::string error;
  ASSERT_TRUE(save_settings(path, s, error)) << error;
  const auto loaded = load_settings(path);
  EXPECT_TRUE(same(loaded.settings, s));
  EXPECT_TRUE(loaded.problems.empty());
  // Saved again over itself: the same values, and no temporary file left beside it.
  s.fullscreen = false;
  ASSERT_TRUE(save_settings(path, s, error)) << error;
  EXPECT_TRUE(same(load_settings(path).settings, s));
  // Counts the entries of the settings folder: one is settings.json itself, so a temporary file
  // left behind would make it 2.
  EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(path).parent_path()), fs::directory_iterator()), 1);
}

// Every quit saves the window; most change nothing, and those leave the file alone.
TEST(DesktopSettingsFile, ASaveOfWhatTheFileSaysLeavesItAndAChangeReplacesIt) {
  TempDir dir;
  const std::string path = dir.file("settings.json");
  // The inode number tells a replaced file from an untouched one: writing in place would keep it,
  // while a new file renamed over the old one brings its own. 0 stands for a file that cannot be
  // looked up.
  auto inode = [&] {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : ino_t{0};
  };
  DesktopSettings s;
  s.window_width = 1500;
  std::string error;
  ASSERT_TRUE(save_settings(path, s, error)) << error;
  const ino_t first = inode();
  const std::string text = read_file(path);
  ASSERT_TRUE(save_settings(path, s, error)) << error;
  // Both are checked because equal text alone would not show that the file had been left alone; a
  // rewrite of the same values gives the same text under another inode.
  EXPECT_EQ(inode(), first);
  EXPECT_EQ(read_file(path), text);

  struct Case {
    const char* name;
    std::function<void(DesktopSettings&)> change;
  };
  const Case changes[] = {
      {"the width", [](DesktopSettings& d) { d.window_width = 1501; }},
      {"full screen", [](DesktopSettings& d) { d.fullscreen = true; }},
      {"the language", [](DesktopSettings& d) { d.language = "de"; }},
  };
  // The changes pile up in `s`, so the second save holds width 1501 and full screen together.
  // `text` stays that of the first save, and every later save has to differ from it.
  for (const Case& c : changes) {
    SCOPED_TRACE(c.name);
    const ino_t before = inode();
    c.change(s);
    ASSERT_TRUE(save_settings(path, s, error)) << error;
    EXPECT_NE(inode(), before);
    EXPECT_NE(read_file(path), text);
    // `same` does not see the language, so for the third change it is the inode and the text above
    // that prove the save.
    EXPECT_TRUE(same(load_settings(path).settings, s));
  }
  // The same values written otherwise (by hand) are written again in the program's own form.
  write_file(path, nlohmann::json::parse(read_file(path)).dump());
  // Taken after the hand-made rewrite, so whatever that did to the inode is not counted. dump()
  // without an indent gives JSON on a single line, with the same values as before.
  const ino_t by_hand = inode();
  ASSERT_TRUE(save_settings(path, s, error)) << error;
  EXPECT_NE(inode(), by_hand);
}

TEST(DesktopSettingsFile, ADamagedFileKeepsTheDefaults) {
  // The empty file exists, so unlike a missing one it is reported. The array, null and the bare
  // string are valid JSON but no object, and the text with the doubled comma must not yield its
  // fullscreen: true, since the whole file is refused.
  const char* damaged[] = {"", "{", "[1, 2]", "null", "\"fullscreen\"", "{\"fullscreen\": true,,}", "\x89PNG\r\n\x1a\n\xff\xfe"};
  TempDir dir;
  const std::string path = dir.file("settings.json");
  for (const char* text : damaged) {
    SCOPED_TRACE(text);
    write_file(path, text);
    const auto loaded = load_settings(path);
    EXPECT_TRUE(same(loaded.settings, DesktopSettings{}));
    // One notice for the whole file, naming its path, rather than one for each field that fell
    // back to its default.
    ASSERT_EQ(loaded.problems.size(), 1u);
    EXPECT_THAT(loaded.problems[0], HasSubstr(path));
  }
  // A folder under the file's name is not the quiet case of a missing file: the defaults come back
  // with one problem.
  const std::string folder = dir.file("a folder");
  fs::create_directories(folder);
  const auto loaded = load_settings(folder);
  EXPECT_TRUE(same(loaded.settings, DesktopSettings{}));
  EXPECT_EQ(loaded.problems.size(), 1u);
}

TEST(DesktopSettingsFile, EachFieldIsTakenOrRefusedOnItsOwn) {
  struct Case {
    const char* file;
    DesktopSettings expected;
    const char* problem;  // null: none
  };
  // The ends of the ranges are tried from both sides: width 320 is taken and 319 gives the default
  // 1280, 16384 is taken and 16385 is not, height 180 is taken and 179 gives 720. A refused field
  // leaves its neighbours alone, as with width 319 beside height 900. 1500.0 counts as a whole
  // number, 1280.5 does not, and an unknown key is no problem.
  const Case cases[] = {
      {R"({"fullscreen": true, "window_width": 1024, "window_height": 600})", {true, 1024, 600}, nullptr},
      {R"({"window_width": 320, "window_height": 180})", {false, 320, 180}, nullptr},
      {R"({"window_width": 16384, "window_height": 16384})", {false, 16384, 16384}, nullptr},
      {R"({"window_width": 1500.0})", {false, 1500, 720}, nullptr},
      {R"({"fullscreen": "yes", "window_width": 1024})", {false, 1024, 720}, "fullscreen"},
      {R"({"fullscreen": 1})", {false, 1280, 720}, "fullscreen"},
      {R"({"window_width": 319, "window_height": 900})", {false, 1280, 900}, "window_width"},
      {R"({"window_width": 16385})", {false, 1280, 720}, "window_width"},
      {R"({"window_height": 179})", {false, 1280, 720}, "window_height"},
      {R"({"window_width": 1280.5})", {false, 1280, 720}, "window_width"},
      {R"({"window_width": "wide", "fullscreen": true})", {true, 1280, 720}, "window_width"},
      {R"({"window_height": -720})", {false, 1280, 720}, "window_height"},
      {R"({"window_height": 1e300})", {false, 1280, 720}, "window_height"},
      {R"({"a setting of a newer version": [1, 2, 3], "fullscreen": true})", {true, 1280, 720}, nullptr},
  };
  TempDir dir;
  const std::string path = dir.file("settings.json");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    write_file(path, c.file);
    const auto loaded = load_settings(path);
    EXPECT_EQ(loaded.settings.fullscreen, c.expected.fullscreen);
    EXPECT_EQ(loaded.settings.window_width, c.expected.window_width);
    EXPECT_EQ(loaded.settings.window_height, c.expected.window_height);
    if (c.problem == nullptr) {
      EXPECT_THAT(loaded.problems, testing::IsEmpty());
    } else {
      ASSERT_EQ(loaded.problems.size(), 1u);
      EXPECT_THAT(loaded.problems[0], HasSubstr(c.problem));
    }
  }
}

TEST(DesktopSettingsFile, SavingKeepsKeysItDoesNotKnowAndMendsADamagedFile) {
  TempDir dir;
  const std::string path = dir.file("settings.json");
  // One key the program does not know and one it knows with a value of the wrong type: the save
  // has to carry the first over and replace the second.
  write_file(path, R"({"from a newer version": {"volume": 0.5}, "window_width": "wide"})");
  DesktopSettings s;
  s.window_width = 800;
  std::string error;
  ASSERT_TRUE(save_settings(path, s, error)) << error;
  auto file = nlohmann::json::parse(read_file(path));
  EXPECT_EQ(file["from a newer version"]["volume"], 0.5);
  EXPECT_EQ(file["window_width"], 800);
  // The file had no such key; a save writes the fields at their defaults too.
  EXPECT_EQ(file["fullscreen"], false);

  // Text that does not parse has no keys to carry over, so the save replaces it instead of
  // failing.
  write_file(path, "{ not json");
  ASSERT_TRUE(save_settings(path, s, error)) << error;
  EXPECT_TRUE(same(load_settings(path).settings, s));
}

TEST(DesktopSettingsFile, ASaveThatCannotBeWrittenSaysWhereAndLeavesNothingBehind) {
  TempDir dir;
  write_file(dir / "a file", "not a folder");
  const std::string folder = dir.file("a folder");
  fs::create_directories(folder);
  const std::string under_a_file = (dir / "a file" / "settings.json").string();
  // Two ways for a save to fail: the parent is a plain file, so no folder can be made there, and
  // the target itself is a folder. The error has to name the path in both.
  for (const std::string& path : {under_a_file, folder}) {
    SCOPED_TRACE(path);
    std::string error;
    EXPECT_FALSE(save_settings(path, DesktopSettings{}, error));
    EXPECT_THAT(error, HasSubstr(path));
  }
  EXPECT_EQ(read_file(dir / "a file"), "not a folder");
  EXPECT_TRUE(fs::is_empty(folder));
  // Only the two fixtures: no temporary file was left beside the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
}

using arena::testing::EnvVar;

TEST(DesktopSettingsFile, LivesInTheConfigFolderOfTheXdgRules) {
  struct Case {
    const char* config_home;
    const char* home;
    const char* expected;
  };
  // A relative or empty XDG_CONFIG_HOME counts as not given, and .config under HOME takes its
  // place. With neither variable to go by, the path is empty.
  const Case cases[] = {
      {"/cfg", "/home/p", "/cfg/crate-opener-arena/settings.json"},
      {"relative/cfg", "/home/p", "/home/p/.config/crate-opener-arena/settings.json"},
      {"", "/home/p", "/home/p/.config/crate-opener-arena/settings.json"},
      {nullptr, "/home/p", "/home/p/.config/crate-opener-arena/settings.json"},
      {nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EnvVar config("XDG_CONFIG_HOME", c.config_home), home("HOME", c.home);
    EXPECT_EQ(arena::desktop::default_settings_path(), c.expected);
  }
}

}  // namespace
