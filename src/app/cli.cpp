/*
 * Turns the program's arguments into either a set of options to run with or a text and exit status
 * to leave with, and works out the default places and the starting language. The parser reads the
 * words from left to right and stops at the first mistake, while clashes between options are
 * checked after the last word. It does not look up defaults itself: an empty path or an empty
 * optional in the result stands for "not given", and the separate default functions answer from
 * the environment and the file system. Nothing here prints or exits, and no state is kept between
 * calls.
 */
#include "app/cli.hpp"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>

#ifndef ARENA_VERSION
// Stands in only when the build does not define the version itself; --version prints it.
#define ARENA_VERSION "0.1.0"
#endif
#ifndef ARENA_DATA_FROM_PROGRAM
// Must stay a relative path: it is joined to the program's folder with the path operator /, which
// drops the left side when the right side is absolute.
#define ARENA_DATA_FROM_PROGRAM "../share/games/crate-opener-arena"
#endif

namespace arena::app {

using desktop::EnvLanguage;
using desktop::SystemNetwork;

// The text is a raw string, so line breaks and quotes print as they stand, but a closing
// parenthesis directly followed by a double quote would end it early. Only the usage line takes
// the name from program_name; the paths further down spell it out, and the defaults and limits are
// repeated by hand, so a change to either in the code needs the same change here.
std::string help_text() {
  return std::string("Usage: ") + program_name + R"( [OPTION]...
Crate Opener Arena: open boxes, collect 46 characters, upgrade them and send them into battle.

Options:
  --profile PATH   the profile database (default: $XDG_DATA_HOME/crate-opener-arena/profile.sqlite3,
                   or ~/.local/share/crate-opener-arena/profile.sqlite3)
  --lang LANG      the game's language, as a code (en, ru, tr...) or a name (Russian);
                   default: the one chosen in the settings screen, else the first the
                   game knows of LANGUAGE's list, else the locale's
                   (LC_ALL, LC_MESSAGES or LANG); a C or POSIX locale is English
  --network MODE   auto (ask the system, the default), on or off
  --windowed       play in a window (the default at the first start)
  --fullscreen     play full screen; F11 switches either way at any time, and the game
                   starts the way it was left
  --gpu            draw through the graphics card (loads its driver, which costs memory);
                   by default the game draws in software, which is plenty for its screens
  --no-sound       open no sound device (scripts never do)
  --size WxH       the window's size in pixels (default: as it was left, at first 1280x720)
  --assets DIR     the folder with screens/ and settings.json (default: where it was
                   installed, ../share/games/crate-opener-arena from the program's folder,
                   else assets/ beside the program, else the one it was built from)
  --script FILE    play the commands in FILE, then exit (see below)
  --seed N         make the random draws repeatable (for scripts and tests)
  --frames N       exit after N turns of the window's loop, the first of which draws (for smoke
                   tests and timing); a turn with nothing changed draws nothing
  --check-design [DIR]  read every screen of the assets folder DIR (default: the game's) as a
                   player at 1280x720 would, in every language, print each problem with the
                   element's path and exit: 0 when there is none, 1 when there are some
  --export FILE    write the whole profile (every key and the box history) to FILE as JSON,
                   then exit; the game must not be running on the same profile
  --import FILE    check the backup FILE and replace the profile with it, then exit; the
                   profile as it was is kept beside it under a new name, and a damaged or
                   foreign file is refused with the profile left as it was
  --help           show this and exit
  --version        show the version and exit

Keys: Tab and Shift+Tab step through the buttons, the arrow keys move to the nearest one
that way (or along a list), Return or Space presses, Escape goes back, F11 switches full
screen. A gamepad: the pad or the left stick moves, A (or Start) presses, B (or Back) goes
back, the shoulder buttons step like Tab. The screen is 1920 x 1080 design units, fitted into
the window with bars where the shapes differ.

Script commands, one per line; '#' starts a comment line:
  press PATH         press the button at PATH, such as: press main_scene/box_buttons/Free box
  tap X Y            tap at design coordinates (from the top left of 1920 x 1080)
  point X Y          move the pointer there without a press, as a mouse hovers
  drag X Y X2 Y2     drag the pointer from one point to another (scrolls a list)
  wait SECONDS       let SECONDS of game time pass, in frames of 1/60 s
  press-op OP [ARG]  press the one shown button that calls the operation OP (and passes the
                     number or text ARG; for a button that passes itself, ARG is its name),
                     such as: press-op skirmers.skirmers_button_clicked, or
                     press-op box_opening.pressed_main_menu_box Free box; it fails naming the
                     buttons when none or several match
  await PATH [SECS]  let time pass until PATH can be pressed (at most SECS, default 30)
  tap-through PATH   press PATH whenever it can be pressed, until it is hidden
                     (at most 300 s), such as: tap-through box_scene/tap_panel
  type TEXT          type TEXT into the input field that has the focus
  key NAME           press a key: Escape, F11, Backspace, Return, Space, Up, Down, Left,
                     Right, Tab, Shift+Tab
  expect PATH TEXT   fail unless the element at PATH shows TEXT ("..." quotes either)
  shot FILE.png      save the frame as it stands as a PNG
  show SCREEN        bring the screen named SCREEN in front, as the game would
                     (for screens no button leads to yet), such as: show skirmer_scene
  hide SCREEN        hide the screen named SCREEN again
  idle SECONDS       run the window's own loop for SECONDS of real time, as a player's
                     session would (for measuring what a resting screen costs)
A script runs in game time, as fast as it can, and stops at the first step that fails.
With SDL_VIDEODRIVER=offscreen it needs no display.

Files: the window's settings (full screen, its size) are kept in
$XDG_CONFIG_HOME/crate-opener-arena/settings.json, or ~/.config/crate-opener-arena/settings.json.
The manual page crate-opener-arena(6) says all of this at more length.

Environment: ARENA_DEBUG_LOG=1 prints the game's debug lines on standard error.
ARENA_COMMIT_LOG=FILE (for tests) appends a digest of each profile state saved to FILE.

Exit status: 0 done; 1 a failure (the profile, the display, a script step, a problem
--check-design found); 2 a bad command line or broken game files; 3 the session's
progress could not be saved at quit (what was saved before stays in the profile).
)";
}


// Leaves `out` alone when nothing could be read, but a number that is out of range or has text
// after it has already been stored when false comes back, so callers use `out` only after true.
bool parse_int(const std::string& s, long long lo, long long hi, long long& out) {
  if (s.empty()) return false;
  std::size_t used = 0;
  try {
    // Base 10 is fixed, so "0x10" reads as 0 and stops at the x. A text with no number and one too
    // large for long long both throw, and both end as false.
    out = std::stoll(s, &used, 10);
  } catch (const std::exception&) {
    return false;
  }
  // `used` is how many characters were read, so comparing it with the length refuses trailing
  // text: "12px" gives 2 against 4.
  return used == s.size() && out >= lo && out <= hi;
}

bool parse_float(const std::string& s, float& out) {
  if (s.empty()) return false;
  std::size_t used = 0;
  try {
    out = std::stof(s, &used);
  } catch (const std::exception&) {
    return false;
  }
  // stof also reads words such as "inf" and "nan", which the finite test turns away; a number too
  // large for a float, such as 1e50, has already thrown above.
  return used == s.size() && std::isfinite(out);
}

CommandLine parse_command_line(const std::vector<std::string>& args) {
  CommandLine cl;
  Options o;
  bool windowed = false, fullscreen = false;
  // Each mistake leaves by this way: no options, status 2 and a message for standard error. It
  // returns a copy of `cl`, so a caller can return its result directly.
  auto fail = [&](const std::string& why) {
    cl.options.reset();
    cl.exit_code = 2;
    cl.err = std::string(program_name) + ": " + why + "\nTry '" + program_name + " --help'.\n";
    return cl;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i], value;
    bool has_value = false;
    // Splits --name=value at the first '=', so --profile=/a=b gives the value /a=b. Words that do
    // not start with "--" stay whole.
    if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      has_value = true;
    }
    // Takes the value after '=' if there was one, even an empty one, else the next word, and moves
    // `i` on so that the loop does not read that word as an option. The next word is taken
    // whatever it looks like: in "--seed -5" the -5 gets as far as the range check and is refused
    // there.
    auto take = [&]() -> bool {
      if (has_value) return true;
      if (i + 1 >= args.size()) return false;
      value = args[++i];
      return true;
    };
    // For options without a value: --windowed=1 is refused, and the target can only be switched
    // on.
    auto flag = [&](bool& target) {
      if (has_value) return false;
      target = true;
      return true;
    };
    // Answers at once with status 0 and no options, so words after it are not checked, though a
    // mistake before it has already ended the parse.
    if (name == "--help" || name == "-h") {
      cl.out = help_text();
      return cl;
    }
    if (name == "--version") {
      cl.out = std::string(program_name) + " " + ARENA_VERSION + "\n";
      return cl;
    }
    const bool wants_value = name == "--profile" || name == "--lang" || name == "--network" || name == "--size" ||
                             name == "--assets" || name == "--script" || name == "--seed" || name == "--frames" ||
                             name == "--export" || name == "--import";
    // Fetches the value in one place for all these options, so the branches below can rely on
    // `value` being set. It may still be empty, which is why the paths are tested again.
    if (wants_value && !take()) return fail(name + " needs a value");
    if (name == "--profile") {
      if (value.empty()) return fail("--profile needs a path");
      o.profile = value;
    } else if (name == "--lang") {
      o.language = EnvLanguage::parse_language_option(value);
      if (!o.language) return fail("--lang: unknown language \"" + value + "\" (use a code such as ru or a name such as Russian)");
    } else if (name == "--network") {
      const auto m = SystemNetwork::parse_network_mode(value);
      if (!m) return fail("--network is auto, on or off, not \"" + value + "\"");
      o.network = *m;
    } else if (name == "--size") {
      // "1280x720" splits at index 4 into "1280" and "720". With "1280x720x2" the second part is
      // "720x2", which parse_int refuses for its trailing text. The upper limits keep both numbers
      // well within int for the casts below.
      const auto x = value.find('x');
      long long w = 0, h = 0;
      if (x == std::string::npos || !parse_int(value.substr(0, x), 320, 16384, w) ||
          !parse_int(value.substr(x + 1), 180, 16384, h))
        return fail("--size wants WIDTHxHEIGHT in pixels, at least 320x180, such as 1280x720; not \"" + value + "\"");
      o.size = Options::Size{static_cast<int>(w), static_cast<int>(h)};
    } else if (name == "--assets") {
      if (value.empty()) return fail("--assets needs a folder");
      o.assets = value;
    } else if (name == "--script") {
      if (value.empty()) return fail("--script needs a file");
      o.script = value;
    } else if (name == "--seed") {
      // Parsed as a signed number from 0 up, so a negative seed is refused instead of wrapping
      // round in the cast to unsigned.
      long long n = 0;
      if (!parse_int(value, 0, std::numeric_limits<long long>::max(), n)) return fail("--seed wants a whole number, not \"" + value + "\"");
      o.seed = static_cast<std::uint64_t>(n);
    } else if (name == "--frames") {
      // Starts at 1 because 0 in Options means running until the window is closed; the upper limit
      // fits a 32-bit int.
      long long n = 0;
      if (!parse_int(value, 1, 1000000000, n)) return fail("--frames wants a count of 1 or more, not \"" + value + "\"");
      o.frames = static_cast<int>(n);
    } else if (name == "--export" || name == "--import") {
      if (value.empty()) return fail(name + " needs a file");
      (name == "--export" ? o.export_file : o.import_file) = value;
    } else if (name == "--check-design") {
      // The folder is optional: the next word, unless it is an option.
      if (!has_value && i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) value = args[++i];
      // Set even when no folder was given: the optional being present asks for the check, and an
      // empty text inside it means the default assets.
      o.check_design = value;
    } else if (name == "--windowed") {
      if (!flag(windowed)) return fail("--windowed takes no value");
    } else if (name == "--fullscreen") {
      if (!flag(fullscreen)) return fail("--fullscreen takes no value");
    } else if (name == "--gpu") {
      if (!flag(o.gpu)) return fail("--gpu takes no value");
    } else if (name == "--no-sound") {
      // flag() can only set a bool to true, while this option must clear one, so it works on a
      // throwaway variable and `sound` is cleared afterwards.
      bool off = false;
      if (!flag(off)) return fail("--no-sound takes no value");
      o.sound = false;
    } else {
      // Quotes the word as typed, with any =value part, since `name` has been cut by now.
      return fail("unknown option \"" + args[i] + "\"");
    }
  }
  // Tested after the loop so that the order of the two does not matter.
  if (windowed && fullscreen) return fail("--windowed and --fullscreen cannot both be asked for");
  // With neither option given, `fullscreen` stays empty, which means as last time; --windowed
  // alone stores false.
  if (windowed || fullscreen) o.fullscreen = fullscreen;
  if (!o.export_file.empty() && !o.import_file.empty()) return fail("--export and --import cannot both be asked for at once");
  cl.options = o;
  return cl;
}

// The command line wins over the kept setting. A kept "system" gives nullopt, as does a name that
// is not recognised, while the name that stands for Other itself is returned as Other.
std::optional<SystemLanguage> start_language(const Options& o, const Preferences& kept) {
  if (o.language) return o.language;
  if (kept.language == "system") return std::nullopt;
  const SystemLanguage l = language_from_name(kept.language);
  // A name this version does not know (a hand-edited file) leaves the locale to decide.
  if (l == SystemLanguage::Other && kept.language != language_name(SystemLanguage::Other)) return std::nullopt;
  return l;
}

// `error` is written only when the result is empty. Nothing is created on disk here; the path is
// only put together.
std::string default_profile_path(std::string& error) {
  const std::filesystem::path tail = std::filesystem::path("crate-opener-arena") / "profile.sqlite3";
  // The XDG rules ignore a relative XDG_DATA_HOME.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/')
    return (std::filesystem::path(xdg) / tail).string();
  // An empty HOME counts as unset, since joining to it would give a path relative to the current
  // folder.
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
    return (std::filesystem::path(home) / ".local" / "share" / tail).string();
  error = "neither XDG_DATA_HOME nor HOME is set, so there is no default place for the profile; give one with --profile PATH";
  return {};
}

std::string default_assets_dir() {
  std::error_code ec;
  // The link leads to the running executable, whatever the current folder is. With the error code
  // passed in, a failure here or in the folder tests below does not throw but moves on to the next
  // choice.
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // The first folder that holds screens/ wins. With the default data path, a program in /usr/games
  // looks in /usr/games/../share/games/crate-opener-arena, which is returned tidied as
  // /usr/share/games/crate-opener-arena.
  if (!ec) {
    // Installed, the data lies where the install put it from the program's folder (games/ to
    // share/games/crate-opener-arena/ under any prefix); in a build folder, beside the program.
    for (const auto& folder : {exe.parent_path() / ARENA_DATA_FROM_PROGRAM, exe.parent_path() / "assets"})
      if (std::filesystem::is_directory(folder / "screens", ec)) return folder.lexically_normal().string();
  }
#ifdef ARENA_ASSETS_DIR
  // Fixed at build time and returned without a look at whether it exists, so the caller finds out
  // when it reads from it.
  return ARENA_ASSETS_DIR;
#else
  // Relative, so it depends on the folder the program was started from.
  return "assets";
#endif
}

}  // namespace arena::app
