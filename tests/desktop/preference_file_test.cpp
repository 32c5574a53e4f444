// The desktop's settings file: where it lives, what a damaged or hand-edited file gives,
// and that a save replaces it whole and keeps what other versions wrote there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/cli.hpp"
#include "desktop/preference_file.hpp"
#include "temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using arena::Preferences;
using arena::desktop::PreferenceFile;
using arena::testing::TempDir;

// Sets an environment variable for one scope, putting the old value back.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    // Copied into a string, since the pointer from getenv may no longer be valid once the variable
    // is changed.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~EnvVar() {
    // An empty old_ means the variable was not set at all, so it is removed again; setting it to
    // an empty text would be a different state.
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // The pointer is kept, not the text, so the name must outlive the object; the callers here pass
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(PreferenceFile, LivesUnderTheXdgConfigFolder) {
  struct Case {
    const char* xdg;
    const char* home;
    std::string want;
  };
  // An absolute XDG folder wins over HOME, a relative or unset one falls back to .config under
  // HOME, and with neither set there is no path to give.
  const Case cases[] = {
      {"/cfg", "/home/p", "/cfg/crate-opener-arena/settings.json"},
      {"relative", "/home/p", "/home/p/.config/crate-opener-arena/settings.json"},  // the XDG rules ignore it
      {nullptr, "/home/p", "/home/p/.config/crate-opener-arena/settings.json"},
      {nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    // Both are restored at the end of each round, so a null in one row really means unset and no
    // row sees the values of the row before.
    EnvVar xdg("XDG_CONFIG_HOME", c.xdg), home("HOME", c.home);
    EXPECT_EQ(PreferenceFile::default_path(), c.want);
  }
}

TEST(PreferenceFile, WhatIsSavedIsLoadedAndAMissingFileGivesTheDefaults) {
  TempDir dir("arena-preferences");
  PreferenceFile f(dir.file("config/crate-opener-arena/settings.json"));
  EXPECT_EQ(f.load(), Preferences{});
  Preferences p;
  p.volumes = {.sound = 0.3f, .music = 0, .muted = true};
  p.language = "Russian";
  p.fullscreen = true;
  p.reminders = false;
  p.reduce_motion = true;
  f.save(p);
  EXPECT_EQ(f.last_error(), "");
  // A second object on the same path, so the values must have come through the file and not from
  // what f remembers.
  EXPECT_EQ(PreferenceFile(f.path()).load(), p);
  EXPECT_FALSE(fs::exists(f.path() + ".tmp")) << "the temporary file was renamed over the old one";
}

TEST(PreferenceFile, ADamagedOrHandEditedFileGivesEachBadSettingItsDefault) {
  struct Case {
    const char* file;
    Preferences want;
  };
  // The values expected from files that are partly good: a bad key costs its own setting and not
  // its neighbours. In the row for loud, the sound of 1 is at the limit and kept, while the music
  // of 7 and the text for muted fall back to their defaults.
  Preferences loud;
  loud.volumes.sound = 1;
  Preferences russian_muted;
  russian_muted.language = "Russian";
  russian_muted.volumes.muted = true;
  const Case cases[] = {
      {"", Preferences{}},
      {"{not json", Preferences{}},
      {"[1, 2]", Preferences{}},
      {R"({"sound_volume": 1, "music_volume": 7, "muted": "yes"})", loud},  // out of range, wrong type
      {R"({"sound_volume": -0.5, "fullscreen": 1, "reminders": null})", Preferences{}},
      {R"({"language": "Russian", "muted": true, "language_extra": 3})", russian_muted},
      {R"({"language": ""})", Preferences{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // A new folder for each case, so no file from an earlier one is found.
    TempDir dir("arena-preferences");
    arena::testing::write_file(dir.file("settings.json"), c.file);
    EXPECT_EQ(PreferenceFile(dir.file("settings.json")).load(), c.want);
  }
}

TEST(PreferenceFile, ASaveKeepsTheKeysOfOtherVersions) {
  TempDir dir("arena-preferences");
  const std::string path = dir.file("settings.json");
  // The width is a key that Preferences does not carry, so it survives only if the save merges its
  // own keys into what the file already holds.
  arena::testing::write_file(path, R"({"window_width": 1600, "sound_volume": 0.1})");
  PreferenceFile f(path);
  Preferences p = f.load();
  EXPECT_FLOAT_EQ(p.volumes.sound, 0.1f);
  p.volumes.sound = 0.5f;
  f.save(p);
  const std::string text = arena::testing::read_file(path);
  // Looks for the key as text, with one space after the colon, so it also depends on how the file
  // is laid out.
  EXPECT_NE(text.find("\"window_width\": 1600"), std::string::npos) << text;
  EXPECT_FLOAT_EQ(PreferenceFile(path).load().volumes.sound, 0.5f);
}

TEST(PreferenceFile, AFileThatCannotBeWrittenKeepsTheOldOneAndSaysWhy) {
  TempDir dir("arena-preferences");
  const std::string path = dir.file("settings.json");
  // A file cannot be renamed over a folder, whoever runs the test, so the save has to fail. It
  // must then leave the folder in place and no temporary file beside it.
  fs::create_directories(path);  // a folder where the file would go
  PreferenceFile f(path);
  f.save(Preferences{});
  EXPECT_NE(f.last_error(), "");
  EXPECT_TRUE(fs::is_directory(path));
  EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST(StartSettings, TheCommandLineWinsOverWhatWasKept) {
  using arena::SystemLanguage;
  arena::app::Options o;
  Preferences kept;
  EXPECT_EQ(arena::app::start_language(o, kept), std::nullopt) << "system: the locale decides";
  kept.language = "Russian";
  EXPECT_EQ(arena::app::start_language(o, kept), SystemLanguage::Russian);
  kept.language = "Klingon";
  EXPECT_EQ(arena::app::start_language(o, kept), std::nullopt) << "an unknown name leaves it to the locale";
  kept.language = "Russian";
  o.language = SystemLanguage::Turkish;
  EXPECT_EQ(arena::app::start_language(o, kept), SystemLanguage::Turkish);

  // Fresh options, so the language set above plays no part in the fullscreen checks.
  arena::app::Options w;
  kept.fullscreen = true;
  EXPECT_TRUE(arena::app::start_fullscreen(w, kept));
  // The kept setting still says fullscreen, so the false below can come from this option alone.
  w.windowed = true;
  EXPECT_FALSE(arena::app::start_fullscreen(w, kept)) << "--windowed";
  kept.fullscreen = false;
  // Clears windowed before the opposite case, where the kept setting is false and the option has
  // to turn fullscreen on.
  w = {};
  w.fullscreen = true;
  EXPECT_TRUE(arena::app::start_fullscreen(w, kept)) << "--fullscreen";
}

}  // namespace
