// The desktop's own settings (the window's state), kept apart from the profile in
// $XDG_CONFIG_HOME/crate-opener-arena/settings.json: they belong to this computer, not to the
// player's progress. A missing, damaged or hand-edited file never stops the game: whatever
// cannot be read keeps its default, one field at a time.
#pragma once

#include <string>
#include <vector>

#include "platform/preferences.hpp"

namespace arena::desktop {

struct DesktopSettings {
  bool fullscreen = false;
  int window_width = 1280, window_height = 720;  // the window's last size when not full screen
  // The player's, from the settings screen.
  double sound_volume = Volumes{}.sound, music_volume = Volumes{}.music;
  bool muted = false;
  std::string language = Preferences{}.language;
  bool reminders = true, reduce_motion = false;
};

// Every field once, with its name in the file and, for numbers, the range it may take (bool,
// int, double and std::string fields are understood). A new setting is a member above and one
// line here; load and save both go through this list.
template <class Visit>
void each_setting(DesktopSettings& s, Visit&& visit) {
  visit("fullscreen", s.fullscreen);
  visit("window_width", s.window_width, 320, 16384);
  visit("window_height", s.window_height, 180, 16384);
  visit("sound_volume", s.sound_volume, 0, 1);
  visit("music_volume", s.music_volume, 0, 1);
  visit("muted", s.muted);
  visit("language", s.language);
  visit("reminders", s.reminders);
  visit("reduce_motion", s.reduce_motion);
}

struct LoadedSettings {
  DesktopSettings settings;
  std::vector<std::string> problems;  // what was not taken from the file, and why; empty when all was
};

// $XDG_CONFIG_HOME/crate-opener-arena/settings.json (an absolute XDG_CONFIG_HOME only), else
// ~/.config/crate-opener-arena/settings.json; empty when neither can be known.
std::string default_settings_path();

// The settings in `path`; a file that does not exist is no problem.
LoadedSettings load_settings(const std::string& path);

// Writes the settings to `path` (creating its folder) through a temporary file renamed over the
// old one, so that a crash leaves the old file or the new one, never half of either. Keys the file
// holds that this version does not know are kept. False with `error` when it cannot be written.
bool save_settings(const std::string& path, const DesktopSettings& settings, std::string& error);

// The settings screen's store: the player's part of the settings, written with the window's
// part to `path` (empty: kept for this run only, as in a script).
class SettingsPreferences final : public PreferenceStore {
 public:
  SettingsPreferences(DesktopSettings& settings, const std::string& path) : settings_(settings), path_(path) {}
  Preferences load() const override;
  void save(const Preferences& p) override;
  const std::string& last_error() const { return error_; }  // of the last save; empty when it was written

 private:
  DesktopSettings& settings_;
  const std::string& path_;
  std::string error_;
};

}  // namespace arena::desktop
