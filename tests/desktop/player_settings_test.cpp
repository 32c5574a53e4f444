// The player's settings in the desktop's settings file, beside the window's: what the
// settings screen saves is read back at the next start, a bad value gives its default,
// and the language chosen there is the next start's unless the command line names one.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/cli.hpp"
#include "desktop/settings.hpp"
#include "temp_dir.hpp"

namespace {

using arena::Preferences;
using arena::desktop::DesktopSettings;
using arena::desktop::load_settings;
using arena::desktop::SettingsPreferences;
using arena::testing::read_file;
using arena::testing::TempDir;
using arena::testing::write_file;

// The folders in this path are not there yet, so the save has to create them before it can write
// the file. Two objects take part: one is filled and saved, the other is read from disk.
TEST(PlayerSettings, WhatTheScreenSavesIsThereAtTheNextStartWithTheWindowsPart) {
  TempDir dir;
  const std::string path = (dir / "config" / "crate-opener-arena" / "settings.json").string();
  DesktopSettings s;
  s.window_width = 1600;
  SettingsPreferences store(s, path);
  EXPECT_EQ(store.load(), Preferences{}) << "the defaults at a first start";
  Preferences p;
  p.volumes = {.sound = 0.3f, .music = 0, .muted = true};
  p.language = "Russian";
  p.fullscreen = true;
  p.reminders = false;
  p.reduce_motion = true;
  store.save(p);
  EXPECT_EQ(store.last_error(), "");

  // A new object read from the file, so nothing still held in s can make the comparisons below
  // pass.
  DesktopSettings next = load_settings(path).settings;  // the next start
  // The width was set on s and is no part of p: it reaches the file because the save writes the
  // whole settings object.
  EXPECT_EQ(next.window_width, 1600) << "the window's part is written with it";
  EXPECT_TRUE(next.fullscreen);
  EXPECT_EQ(SettingsPreferences(next, path).load(), p);
}

TEST(PlayerSettings, ABadValueGivesThatSettingItsDefault) {
  struct Case {
    const char* file;
    float sound, music;
    bool muted;
    const char* language;
  };
  // Out of range means the default, not the nearest limit: 1.5 gives 0.8 and not 1, -0.1 gives
  // 0.25 and not 0. The limit itself is accepted, also as a whole number, as the 1 in the first
  // row shows. In the fourth row the valid keys are kept while the missing volumes get their
  // defaults.
  const Case cases[] = {
      {R"({"sound_volume": 0.5, "music_volume": 1})", 0.5f, 1, false, "system"},
      {R"({"sound_volume": 1.5, "music_volume": -0.1})", 0.8f, 0.25f, false, "system"},
      {R"({"sound_volume": "loud", "muted": "yes", "language": 7})", 0.8f, 0.25f, false, "system"},
      {R"({"muted": true, "language": "Turkish"})", 0.8f, 0.25f, true, "Turkish"},
      {R"({"language": ""})", 0.8f, 0.25f, false, "system"},
  };
  TempDir dir;
  const std::string path = dir.file("settings.json");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    write_file(path, c.file);
    DesktopSettings s = load_settings(path).settings;
    const Preferences p = SettingsPreferences(s, path).load();
    EXPECT_FLOAT_EQ(p.volumes.sound, c.sound);
    EXPECT_FLOAT_EQ(p.volumes.music, c.music);
    EXPECT_EQ(p.volumes.muted, c.muted);
    EXPECT_EQ(p.language, c.language);
  }
}

TEST(PlayerSettings, WithoutAPathTheyLastForTheRunOnly) {
  TempDir dir;
  DesktopSettings s;
  const std::string none;
  SettingsPreferences store(s, none);
  Preferences p;
  p.volumes.sound = 0.1f;
  store.save(p);
  // The same store is asked again, so the 0.1 comes from memory, and having nowhere to write is
  // not reported as an error.
  EXPECT_FLOAT_EQ(store.load().volumes.sound, 0.1f);
  EXPECT_EQ(store.last_error(), "");
}

TEST(PlayerSettings, ASaveThatCannotBeWrittenSaysSo) {
  TempDir dir;
  // A plain file stands where the folder would have to be, which fails for any user, root
  // included; removed permissions would not stop root.
  write_file(dir / "a file", "not a folder");
  DesktopSettings s;
  const std::string path = (dir / "a file" / "settings.json").string();
  SettingsPreferences store(s, path);
  store.save(Preferences{});
  EXPECT_NE(store.last_error(), "");
}

TEST(StartLanguage, TheCommandLineWinsOverTheOneChosenInTheSettings) {
  using arena::SystemLanguage;
  arena::app::Options o;
  Preferences kept;
  EXPECT_EQ(arena::app::start_language(o, kept), std::nullopt) << "system: the locale decides";
  kept.language = "Russian";
  EXPECT_EQ(arena::app::start_language(o, kept), SystemLanguage::Russian);
  kept.language = "English";
  EXPECT_EQ(arena::app::start_language(o, kept), SystemLanguage::English);
  kept.language = "Klingon";
  EXPECT_EQ(arena::app::start_language(o, kept), std::nullopt) << "an unknown name leaves it to the locale";
  kept.language = "Russian";
  // The kept language is still Russian here, so Turkish can come from the option alone.
  o.language = SystemLanguage::Turkish;
  EXPECT_EQ(arena::app::start_language(o, kept), SystemLanguage::Turkish);
}

}  // namespace
