// The desktop program: its command line, the window and main loop, input, and the
// script runner that plays the game without a person (and without a display).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/os.hpp"
#include "platform/language.hpp"

namespace arena::desktop {

inline constexpr const char* program_name = "crate-opener-arena";

struct Options {
  std::string profile;                     // empty: the default place
  std::optional<SystemLanguage> language;  // empty: from the locale
  NetworkMode network = NetworkMode::automatic;
  bool fullscreen = false;
  bool gpu = false;                        // draw through the GPU instead of in software
  int width = 1280, height = 720;          // the window, in pixels
  std::string assets;                      // empty: the default place
  std::string script;                      // empty: a player at the window
  std::optional<std::uint64_t> seed;       // repeatable random draws
  int frames = 0;                          // exit after this many drawn frames; 0: when closed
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
// The assets beside the executable when there are some there, else where the game was built from.
std::string default_assets_dir();

// One line of a script, checked when the script is read.
struct ScriptStep {
  int line = 0;
  enum class Verb { press, tap, drag, wait, await, tap_through, shot, type, key, expect, show, hide } verb;
  std::string text;     // path, file, text or key name
  float x = 0, y = 0;   // tap coordinates, or the seconds of wait and await
  float x2 = 0, y2 = 0; // where a drag ends
};
// Reads a script file; false with `error` ("FILE:LINE: why") for a line that is not a command.
bool read_script(const std::string& path, std::vector<ScriptStep>& steps, std::string& error);

// Runs the program; returns its exit status: 0 done, 1 a failure at run time
// (the profile, the display, a script step), 2 broken game files.
int run(const Options& options);

// main(): the command line, then run().
int main_entry(int argc, char** argv);

}  // namespace arena::desktop
