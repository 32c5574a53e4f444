// The desktop's own settings (the window's state), kept apart from the profile in
// $XDG_CONFIG_HOME/crate-opener-arena/settings.json: they belong to this computer, not to the
// player's progress. A missing, damaged or hand-edited file never stops the game: whatever
// cannot be read keeps its default, one field at a time.
#pragma once

#include <string>
#include <vector>

namespace arena::desktop {

struct DesktopSettings {
  bool fullscreen = false;
  int window_width = 1280, window_height = 720;  // the window's last size when not full screen
};

// Every field once, with its name in the file and, for numbers, the range it may take (bool,
// int, double and std::string fields are understood). A new setting is a member above and one
// line here; load and save both go through this list.
template <class Visit>
void each_setting(DesktopSettings& s, Visit&& visit) {
  visit("fullscreen", s.fullscreen);
  visit("window_width", s.window_width, 320, 16384);
  visit("window_height", s.window_height, 180, 16384);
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

}  // namespace arena::desktop
