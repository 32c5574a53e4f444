// The program's command line: what it may be asked for, and --help.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "desktop/os.hpp"
#include "platform/language.hpp"
#include "platform/preferences.hpp"

namespace arena::app {

using desktop::NetworkMode;

inline constexpr const char* program_name = "crate-opener-arena";

struct Options {
  std::string profile;                     // empty: the default place
  std::optional<SystemLanguage> language;  // empty: from the locale
  NetworkMode network = NetworkMode::automatic;
  std::optional<bool> fullscreen;          // --fullscreen or --windowed; empty: as last time
  bool gpu = false;                        // draw through the GPU instead of in software
  bool sound = true;                       // open the sound device (never in --script mode)
  struct Size {
    int width = 1280, height = 720;
  };
  std::optional<Size> size;                // the window, in pixels; empty: as last time
  std::string assets;                      // empty: the default place
  std::string script;                      // empty: a player at the window
  std::optional<std::uint64_t> seed;       // repeatable random draws
  int frames = 0;                          // exit after this many turns of the loop; 0: when closed
  std::optional<std::string> check_design; // read this assets folder's screens and exit; empty: the assets
  std::string export_file;                 // write the profile to this backup file and exit
  std::string import_file;                 // replace the profile with this backup file and exit
};

// What the command line asks for: options to run with, or an exit at once
// (--help, --version, a mistake) with what to print.
struct CommandLine {
  std::optional<Options> options;
  int exit_code = 0;
  std::string out, err;
};
CommandLine parse_command_line(const std::vector<std::string>& args);  // args without the program name

std::string help_text();

// $XDG_DATA_HOME/crate-opener-arena/profile.sqlite3, or under ~/.local/share;
// empty with `error` when neither can be known.
std::string default_profile_path(std::string& error);
// The installed assets (from the executable's folder), else those beside it, else where the game
// was built from.
std::string default_assets_dir();

// The language of this start: the command line's, else the one chosen in the settings;
// nullopt leaves it to the locale.
std::optional<SystemLanguage> start_language(const Options& o, const Preferences& kept);

// Whole numbers within [lo, hi] and finite decimals, the whole text and nothing else.
bool parse_int(const std::string& s, long long lo, long long hi, long long& out);
bool parse_float(const std::string& s, float& out);

}  // namespace arena::app
