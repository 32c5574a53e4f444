/*
 * Runs the desktop game from its command line to its exit status. The arguments become options,
 * and an App built from them starts SDL video, opens the profile, loads the game and opens the
 * window, in that order; a step that fails ends the run. After that it either loops over real time
 * and SDL events or plays a command file in fixed frames of 1/60 s, and both ways share the same
 * pointer, key and press methods. Three element trees lie over one another: the notice takes input
 * before the advert and the advert before the game, while drawing goes from the game upwards. The
 * profile is committed after each frame, event and script step, and a failed commit does not stop
 * play.
 */
#include "platform/desktop/app.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <thread>

#include "game/game.hpp"
#include "engine/screens.hpp"
#include "platform/desktop/renderer.hpp"
#include "platform/desktop/sqlite_store.hpp"
#include "platform/desktop/stand_in_ads.hpp"
#include "platform/files/folder_assets.hpp"
#include "platform/random.hpp"
#include "platform/layout.hpp"

#ifndef ARENA_VERSION
#define ARENA_VERSION "0.1.0"
#endif

namespace arena::desktop {

// The raw string is printed as it stands, line breaks and indents included. Its limits are copies
// of numbers in the code: the 30 s of await is set in read_script and the 300 s of tap-through in
// play_script, so change both places together.
std::string help_text() {
  return std::string("Usage: ") + program_name + R"( [OPTION]...
Crate Opener Arena: open boxes, collect 46 characters, upgrade them and send them into battle.

Options:
  --profile PATH   the profile database (default: $XDG_DATA_HOME/crate-opener-arena/profile.sqlite3,
                   or ~/.local/share/crate-opener-arena/profile.sqlite3)
  --lang LANG      the game's language, as a code (en, ru, tr...) or a name (Russian);
                   default: from LC_ALL, LC_MESSAGES or LANG
  --network MODE   auto (ask the system, the default), on or off
  --windowed       play in a window (the default)
  --fullscreen     play full screen; F11 switches either way at any time
  --gpu            draw through the graphics card (loads its driver, which costs memory);
                   by default the game draws in software, which is plenty for its screens
  --size WxH       the window's size in pixels (default 1280x720)
  --assets DIR     the folder with screens/ and settings.json (default: beside the program,
                   else the one it was built from)
  --script FILE    play the commands in FILE, then exit (see below)
  --seed N         make the random draws repeatable (for scripts and tests)
  --frames N       exit after drawing N frames (for smoke tests and timing)
  --help           show this and exit
  --version        show the version and exit

Keys: Escape goes back, F11 switches full screen. The screen is 1920 x 1080 design units,
fitted into the window with bars where the shapes differ.

Script commands, one per line; '#' starts a comment line:
  press PATH         press the button at PATH, such as: press main_scene/box_buttons/Free box
  tap X Y            tap at design coordinates (from the top left of 1920 x 1080)
  drag X Y X2 Y2     drag the pointer from one point to another (scrolls a list)
  wait SECONDS       let SECONDS of game time pass, in frames of 1/60 s
  await PATH [SECS]  let time pass until PATH can be pressed (at most SECS, default 30)
  tap-through PATH   press PATH whenever it can be pressed, until it is hidden
                     (at most 300 s), such as: tap-through box_scene/tap_panel
  type TEXT          type TEXT into the input field that has the focus
  key NAME           press a key: Escape, F11, Backspace, Return
  expect PATH TEXT   fail unless the element at PATH shows TEXT ("..." quotes either)
  shot FILE.png      save the frame as it stands as a PNG
  show SCREEN        bring the screen named SCREEN in front, as the game would
                     (for screens no button leads to yet), such as: show skirmer_scene
  hide SCREEN        hide the screen named SCREEN again
A script runs in game time, as fast as it can, and stops at the first step that fails.
With SDL_VIDEODRIVER=offscreen it needs no display.

Exit status: 0 done; 1 a failure (the profile, the display, a script step);
2 a bad command line or broken game files.
)";
}

namespace {

// std::stoll stops at the first character that is no digit, so comparing `used` with the length
// refuses "12px"; no digits at all or an overflow throws and gives false. `out` may already be
// overwritten when the range check fails, so read it only after true.
bool parse_int(const std::string& s, long long lo, long long hi, long long& out) {
  if (s.empty()) return false;
  std::size_t used = 0;
  try {
    out = std::stoll(s, &used, 10);
  } catch (const std::exception&) {
    return false;
  }
  return used == s.size() && out >= lo && out <= hi;
}

// Works like parse_int, and also refuses "inf" and "nan", which std::stof reads as numbers. An
// exponent is fine: "1e2" gives 100.
bool parse_float(const std::string& s, float& out) {
  if (s.empty()) return false;
  std::size_t used = 0;
  try {
    out = std::stof(s, &used);
  } catch (const std::exception&) {
    return false;
  }
  return used == s.size() && std::isfinite(out);
}

}  // namespace

// One pass from left to right, in which a repeated option overwrites the earlier one. --help and
// --version return at once, so a mistake before them is reported and one after them is not looked
// at. Options go into `cl` only at the very end: main_entry takes a missing value there as
// "nothing to run".
CommandLine parse_command_line(const std::vector<std::string>& args) {
  CommandLine cl;
  Options o;
  bool windowed = false;
  auto fail = [&](const std::string& why) {
    cl.options.reset();
    cl.exit_code = 2;
    cl.err = std::string(program_name) + ": " + why + "\nTry '" + program_name + " --help'.\n";
    return cl;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i], value;
    bool has_value = false;
    // "--size=800x600" becomes the name "--size" and the value "800x600". The cut is at the first
    // '=', so a path given as a value may hold more of them.
    if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      has_value = true;
    }
    // Moves `i` past the value it takes, so the loop does not read that argument as an option of
    // its own. An inline value counts as given even when empty, as in "--profile=", which is why
    // the path options test for an empty one.
    auto take = [&]() -> bool {
      if (has_value) return true;
      if (i + 1 >= args.size()) return false;
      value = args[++i];
      return true;
    };
    auto flag = [&](bool& target) {
      if (has_value) return false;
      target = true;
      return true;
    };
    if (name == "--help" || name == "-h") {
      cl.out = help_text();
      return cl;
    }
    if (name == "--version") {
      cl.out = std::string(program_name) + " " + ARENA_VERSION + "\n";
      return cl;
    }
    // An option that takes a value must be named here as well as in the chain below; left out
    // here, it would find `value` empty unless written with '='.
    const bool wants_value = name == "--profile" || name == "--lang" || name == "--network" || name == "--size" ||
                             name == "--assets" || name == "--script" || name == "--seed" || name == "--frames";
    if (wants_value && !take()) return fail(name + " needs a value");
    if (name == "--profile") {
      // An empty profile path must not get through, because open_profile reads it as "use the
      // default place".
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
      // "800x600" is cut at the first 'x' into 800 and 600; in "800x600x2" the second part fails
      // parse_int. The lower bounds equal the minimum size open_window sets on the window, and the
      // upper ones fit an int.
      const auto x = value.find('x');
      long long w = 0, h = 0;
      if (x == std::string::npos || !parse_int(value.substr(0, x), 320, 16384, w) ||
          !parse_int(value.substr(x + 1), 180, 16384, h))
        return fail("--size wants WIDTHxHEIGHT in pixels, at least 320x180, such as 1280x720; not \"" + value + "\"");
      o.width = static_cast<int>(w);
      o.height = static_cast<int>(h);
    } else if (name == "--assets") {
      if (value.empty()) return fail("--assets needs a folder");
      o.assets = value;
    } else if (name == "--script") {
      if (value.empty()) return fail("--script needs a file");
      o.script = value;
    } else if (name == "--seed") {
      // The lower bound of 0 keeps the cast to unsigned from changing the number.
      long long n = 0;
      if (!parse_int(value, 0, std::numeric_limits<long long>::max(), n)) return fail("--seed wants a whole number, not \"" + value + "\"");
      o.seed = static_cast<std::uint64_t>(n);
    } else if (name == "--frames") {
      long long n = 0;
      // 0 is refused because play takes it to mean no limit.
      if (!parse_int(value, 1, 1000000000, n)) return fail("--frames wants a count of 1 or more, not \"" + value + "\"");
      o.frames = static_cast<int>(n);
    } else if (name == "--windowed") {
      if (!flag(windowed)) return fail("--windowed takes no value");
    } else if (name == "--fullscreen") {
      if (!flag(o.fullscreen)) return fail("--fullscreen takes no value");
    } else if (name == "--gpu") {
      if (!flag(o.gpu)) return fail("--gpu takes no value");
    } else {
      // Quotes the argument as typed, since `name` has lost any "=value" by now.
      return fail("unknown option \"" + args[i] + "\"");
    }
  }
  // Tested after the loop, so the order of the two options does not matter. `windowed` is not
  // passed on: a window is what App opens unless told otherwise.
  if (windowed && o.fullscreen) return fail("--windowed and --fullscreen cannot both be asked for");
  cl.options = o;
  return cl;
}

// An absolute XDG_DATA_HOME wins, then HOME: with HOME=/home/u the result is
// /home/u/.local/share/crate-opener-arena/profile.sqlite3. An empty result means neither could be
// used, and only then is `error` written.
std::string default_profile_path(std::string& error) {
  const std::filesystem::path tail = std::filesystem::path("crate-opener-arena") / "profile.sqlite3";
  // The XDG rules ignore a relative XDG_DATA_HOME.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/')
    return (std::filesystem::path(xdg) / tail).string();
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
    return (std::filesystem::path(home) / ".local" / "share" / tail).string();
  error = "neither XDG_DATA_HOME nor HOME is set, so there is no default place for the profile; give one with --profile PATH";
  return {};
}

// Looks beside the running program first, through its /proc link, so the working directory does
// not matter; the folder counts only if it holds screens/. Where the link cannot be read, `ec` is
// set instead of an exception thrown, and the fallback fixed at build time is returned without a
// look at whether it exists.
std::string default_assets_dir() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const auto beside = exe.parent_path() / "assets";
    if (std::filesystem::is_directory(beside / "screens", ec)) return beside.string();
  }
#ifdef ARENA_ASSETS_DIR
  return ARENA_ASSETS_DIR;
#else
  return "assets";
#endif
}

// Reads the whole file before any step is played, so a mistake in the last line is reported before
// the first line acts. On failure `error` starts with the path and, for a bad line, its number,
// while `steps` may hold the lines before it.
bool read_script(const std::string& path, std::vector<ScriptStep>& steps, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  steps.clear();
  std::string line;
  // Counts blank and comment lines too, so the number in a message is the one an editor shows.
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // The file is opened in binary, so one with Windows line ends leaves a '\r' here that would
    // become part of a path or text.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    line = line.substr(start);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
    // The first run of blanks parts the verb from the rest, and blanks further on are kept: "press
    // main_scene/box_buttons/Free box" gives the path "main_scene/box_buttons/Free box". Trailing
    // blanks are gone already, so wherever a blank is found a word follows it.
    const auto blank = line.find_first_of(" \t");
    const std::string verb = line.substr(0, blank);
    std::string rest = blank == std::string::npos ? "" : line.substr(line.find_first_not_of(" \t", blank));
    const std::string where = path + ":" + std::to_string(number) + ": ";
    ScriptStep s;
    s.line = number;
    s.text = rest;
    auto needs = [&](const char* what) {
      if (!rest.empty()) return true;
      error = where + verb + " needs " + what;
      return false;
    };
    if (verb == "press") {
      s.verb = ScriptStep::Verb::press;
      if (!needs("an element path")) return false;
    } else if (verb == "tap-through") {
      s.verb = ScriptStep::Verb::tap_through;
      if (!needs("an element path")) return false;
    } else if (verb == "expect") {
      s.verb = ScriptStep::Verb::expect;
      if (!needs("an element path and a text")) return false;
    } else if (verb == "shot") {
      s.verb = ScriptStep::Verb::shot;
      if (!needs("a file name")) return false;
    } else if (verb == "show") {
      s.verb = ScriptStep::Verb::show;
      if (!needs("a screen name")) return false;
    } else if (verb == "hide") {
      s.verb = ScriptStep::Verb::hide;
      if (!needs("a screen name")) return false;
    } else if (verb == "type") {
      s.verb = ScriptStep::Verb::type;
      if (!needs("a text")) return false;
    } else if (verb == "key") {
      s.verb = ScriptStep::Verb::key;
      if (!needs("a key name")) return false;
      // Checked while reading, so play_script can look the name up again without handling an
      // unknown key.
      if (SDL_GetKeyFromName(rest.c_str()) == SDLK_UNKNOWN) {
        error = where + "key: no key is named \"" + rest + "\" (try Escape, F11, Backspace, Return)";
        return false;
      }
    } else if (verb == "wait") {
      s.verb = ScriptStep::Verb::wait;
      // At most a day, 86400 s, which is 5184000 frames. The seconds travel in `x`, as they do for
      // await.
      if (!parse_float(rest, s.x) || s.x < 0 || s.x > 24 * 3600) {
        error = where + "wait wants seconds, such as: wait 1.5";
        return false;
      }
    } else if (verb == "tap") {
      s.verb = ScriptStep::Verb::tap;
      std::istringstream xy(rest);
      std::string a, b, extra;
      // A missing word leaves its string empty, which parse_float refuses, and a word too many
      // lands in `extra`, so exactly two numbers pass. The drag command below reads its four the
      // same way.
      xy >> a >> b >> extra;
      if (!parse_float(a, s.x) || !parse_float(b, s.y) || !extra.empty()) {
        error = where + "tap wants two design coordinates, such as: tap 960 540";
        return false;
      }
    } else if (verb == "drag") {
      s.verb = ScriptStep::Verb::drag;
      std::istringstream xy(rest);
      std::string a, b, c, d, extra;
      xy >> a >> b >> c >> d >> extra;
      if (!parse_float(a, s.x) || !parse_float(b, s.y) || !parse_float(c, s.x2) || !parse_float(d, s.y2) || !extra.empty()) {
        error = where + "drag wants four design coordinates, such as: drag 960 900 960 300";
        return false;
      }
    } else if (verb == "await") {
      s.verb = ScriptStep::Verb::await;
      if (!needs("an element path")) return false;
      // The limit when the line gives none. "await shop/Box 5" is read as the path "shop/Box" with
      // a limit of 5 s, so a path that itself ends in a number needs the limit written out: "await
      // shop/Box 2 30".
      s.x = 30;
      // A last word that is a number is the limit; paths with blanks stay whole.
      if (const auto b = rest.find_last_of(' '); b != std::string::npos) {
        float limit = 0;
        if (parse_float(rest.substr(b + 1), limit)) {
          if (limit < 0) {
            error = where + "await wants a limit of zero seconds or more";
            return false;
          }
          s.x = limit;
          // Searching back from the last blank drops all the blanks before the limit; the + 1
          // turns the index of the path's last character into a length.
          s.text = rest.substr(0, rest.find_last_not_of(' ', b) + 1);
        }
      }
    } else {
      error = where + "unknown command \"" + verb + "\" (the commands are press, tap, drag, wait, await, tap-through, type, key, expect, shot, show, hide)";
      return false;
    }
    steps.push_back(std::move(s));
  }
  return true;
}

namespace {

using Clock = std::chrono::steady_clock;
// The length of one script frame, and the pace that play holds where vsync does not.
constexpr double frame_seconds = 1.0 / 60.0;
constexpr double longest_frame = 0.1;  // a stall (a dragged window, a debugger) is not played as time
constexpr float drag_start = 12;       // design units the pointer moves before a press becomes a drag
constexpr float wheel_step = 120;      // design units one wheel notch scrolls

// Each flag is set once its library has started, so a run that fails half way quits just what it
// began, and SDL itself goes last. App declares this ahead of its fonts and renderer, so it is
// destroyed after them.
struct SdlLibraries {
  bool sdl = false, ttf = false, img = false;
  ~SdlLibraries() {
    if (img) IMG_Quit();
    if (ttf) TTF_Quit();
    if (sdl) SDL_Quit();
  }
};

// The program's own overlay for messages to the player; drawn over the game
// and blocking it until OK is pressed.
class Notice {
 public:
  // Builds a hidden veil over the whole canvas with a card on it that holds the title, the message
  // and the OK button. The raw pointers are taken from what add_child and add_root return, because
  // the unique_ptrs have been moved from by then; the elements belong to the tree.
  Notice() {
    auto root = std::make_unique<Element>("notice", ElementKind::panel);
    root->set_size(canvas_width, canvas_height);
    root->style().fill = Color{0, 0, 0, 0.62f};
    root->style().modal = true;
    root->set_active(false);
    auto card = std::make_unique<Element>("card", ElementKind::panel);
    place(*card, {.5f, .5f}, {0, 0}, {1100, 460});
    card->style().fill = Color{0.1f, 0.12f, 0.24f, 1};
    card->style().outline = Color{1, 0.82f, 0.25f, 1};
    card->style().radius = 32;
    auto title = std::make_unique<Element>("title", ElementKind::text);
    place(*title, {.5f, 0}, {0, -40}, {1000, 70});
    title->style().font_size = 52;
    title->style().bold = true;
    title->set_text_color({1, 0.82f, 0.25f, 1});
    auto message = std::make_unique<Element>("message", ElementKind::text);
    place(*message, {.5f, 0}, {0, -125}, {1000, 170});
    message->style().font_size = 34;
    message->style().wrap = true;
    auto ok = std::make_unique<Element>("ok", ElementKind::button);
    place(*ok, {.5f, 1}, {0, 50}, {300, 96});
    ok->set_pivot({.5f, 1});
    ok->style().fill = Color{0.2f, 0.72f, 0.35f, 1};
    ok->style().radius = 48;
    ok->style().font_size = 44;
    ok->style().bold = true;
    ok->set_text("OK");
    title_ = &card->add_child(std::move(title));
    message_ = &card->add_child(std::move(message));
    ok_ = &card->add_child(std::move(ok));
    root->add_child(std::move(card));
    root_ = &tree_.add_root(std::move(root));
  }

  // There is one notice and no queue: a second call before OK is pressed replaces the texts of the
  // first.
  void show(std::string title, std::string message) {
    title_->set_text(std::move(title));
    message_->set_text(std::move(message));
    root_->set_active(true);
  }
  void hide() { root_->set_active(false); }
  bool shown() const { return root_->active(); }
  // Compares the element itself, not its name, so a button called "ok" on a game screen is not
  // mistaken for this one.
  bool is_ok(const Element* e) const { return e == ok_; }
  SceneTree& tree() { return tree_; }
  const SceneTree& tree() const { return tree_; }

 private:
  // The anchor serves as the pivot too, so an element is held by the same relative point of itself
  // and of its parent: {.5, .5} with no offset centres the card.
  static void place(Element& e, Vec2 anchor, Vec2 pos, Vec2 size) {
    e.set_anchor(anchor);
    e.set_pivot({anchor.x, anchor.y});
    e.set_local_position({pos.x, pos.y, 0});
    e.set_size(size.x, size.y);
  }
  SceneTree tree_;
  Element* root_ = nullptr;
  Element* title_ = nullptr;
  Element* message_ = nullptr;
  Element* ok_ = nullptr;
};

// Owns everything one run needs. Members are destroyed in the reverse of their order below, so the
// services handed to the game must stay declared before `game_` to outlive it.
class App {
 public:
  explicit App(const Options& o) : options_(o) {}
  // The renderer and the fonts go first, then the SDL renderer and window, and `libs_` shuts the
  // libraries down after this body, when nothing made with them is left. The null tests cover a
  // run that ended before its window opened.
  ~App() {
    renderer_.reset();
    fonts_.reset();
    if (sdl_renderer_ != nullptr) SDL_DestroyRenderer(sdl_renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
  }
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  int run();

 private:
  // Setting up.
  bool start_video();
  // These two return an exit status, 0 to go on, because a bad profile (1) and broken game files
  // (2) end the program differently.
  int open_profile();
  int load_game();
  bool open_window();

  // Playing.
  int play();
  int play_script();
  void handle(const SDL_Event& ev);
  void pointer_down(Vec2 p);
  void pointer_move(Vec2 p);
  void pointer_up(Vec2 p);
  void wheel(Vec2 p, float notches);
  void key(SDL_Keycode k);
  void type(const std::string& text);
  void go_back();
  void press(Element& e);
  void frame(double dt);
  void commit();
  void draw();
  Vec2 window_to_canvas(int x, int y) const;
  Element* find(std::string_view path) const;
  void lay_out();
  const Layout& input_layout() const;  // the overlay on top takes the pointer

  Options options_;
  SdlLibraries libs_;
  std::unique_ptr<SqliteStore> store_;
  std::unique_ptr<RandomFactory> random_;
  SystemDate date_;
  std::unique_ptr<EnvLanguage> language_;
  std::unique_ptr<SystemNetwork> network_;
  SpawnLinks links_;
  std::unique_ptr<StandInAds> ads_;  // needs the network; made with it
  DesktopAnalytics analytics_;
  DesktopNotifications notifications_;
  std::unique_ptr<FolderAssets> assets_;
  std::unique_ptr<Game> game_;
  Notice notice_;
  // Where an unreadable old profile was moved, set by open_profile; empty when there was none.
  // load_game turns it into a notice.
  std::string kept_aside_;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_renderer_ = nullptr;
  std::unique_ptr<Fonts> fonts_;
  std::unique_ptr<Renderer> renderer_;
  Layout game_layout_, notice_layout_, advert_layout_;
  // Gathered once in load_game and owned by the game's tree. lay_out clamps just these, so a
  // scroll view added later would have to be added here too.
  std::vector<Element*> scrolls_;

  // Pointer and keyboard state.
  bool pointer_held_ = false;
  // Pointer positions are in canvas units, not window pixels; window_to_canvas converts them
  // before they get here.
  Vec2 down_at_{};
  Vec2 pointer_at_{};
  // The button the pointer went down on; null again once the press turns into a drag or ends.
  Element* pressed_ = nullptr;
  Element* drag_view_ = nullptr;
  bool dragging_ = false;
  // The view's offset when the pointer went down. Each move is worked out from it and not from the
  // last move, so clamping and rounding do not add up over a drag.
  Vec2 drag_from_scroll_{};
  // The input field that receives typed text. SDL's text input is switched on and off together
  // with it, so whoever changes one must change the other.
  Element* focused_ = nullptr;
  double time_ = 0;
  // True since the last commit failed; it holds the message back to one for each run of failures.
  bool commit_failing_ = false;
  bool quit_ = false;
};

void say(const std::string& s) { std::cerr << program_name << ": " << s << "\n"; }

bool App::start_video() {
  // Asks for linear filtering of scaled textures. SDL reads the hint when a texture is created, so
  // it has to be set before any is.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  std::string why;
  if (SDL_Init(SDL_INIT_VIDEO) == 0) {
    libs_.sdl = true;
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // SDL falls back to drivers nobody can see; a player's window may only go there when asked to.
    const bool unseen = driver == "offscreen" || driver == "dummy" || driver == "evdev";
    // An unseen driver is accepted for a script, or when SDL_VIDEODRIVER names that very driver.
    // If it is refused, `libs_.sdl` is already set, so SDL is still shut down.
    if (!unseen || !options_.script.empty() || (asked != nullptr && SDL_strcasecmp(asked, driver.c_str()) == 0))
      return true;
    why = "only SDL's " + driver + " video driver started";
  } else {
    why = SDL_GetError();
    if (!options_.script.empty()) {
      // A script needs no screen: draw off screen instead.
      SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
      if (SDL_Init(SDL_INIT_VIDEO) == 0) return libs_.sdl = true;
    }
  }
  say("no display found (" + why + ").\nRun it in a desktop session, or play a script without one: SDL_VIDEODRIVER=offscreen " +
      program_name + " --script FILE");
  return false;
}

// Leaves `store_` set on success, which load_game and commit rely on. An old profile that could
// not be read is no failure: it is told on the terminal here, and in a notice once there is a
// window.
int App::open_profile() {
  std::string path = options_.profile, error;
  if (path.empty()) path = default_profile_path(error);
  if (path.empty()) {
    say(error);
    return 1;
  }
  auto opened = SqliteStore::open(path);
  if (!opened.store) {
    say(opened.error.empty() ? "the profile " + path + " cannot be opened" : opened.error);
    return 1;
  }
  store_ = std::move(opened.store);
  kept_aside_ = opened.kept_aside;
  if (!kept_aside_.empty())
    say("your old profile could not be read; it was kept at " + kept_aside_ + ", and a fresh profile was started at " + path);
  return 0;
}

// Must follow open_profile, since it hands `*store_` to the game. No window exists yet, so
// messages about broken game files go to the terminal.
int App::load_game() {
  if (options_.seed) {
    random_ = std::make_unique<SeededRandomFactory>(*options_.seed);
  } else {
    random_ = std::make_unique<ClockSeededRandomFactory>();
  }
  language_ = std::make_unique<EnvLanguage>(options_.language);
  network_ = std::make_unique<SystemNetwork>(options_.network);
  ads_ = std::make_unique<StandInAds>(*network_);
  assets_ = std::make_unique<FolderAssets>(options_.assets.empty() ? default_assets_dir() : options_.assets);
  // Every pointer dereferenced here has to be set by now, so a new service must be made above this
  // line.
  const Platform platform{*store_, *random_, date_, *language_, *network_, links_, *ads_, analytics_, notifications_, *assets_};
  try {
    game_ = std::make_unique<Game>(platform);
    // Both building and starting the game are inside the try, so broken files found at either
    // point end the run with status 2.
    game_->start();
  } catch (const ScreenFileError& e) {
    say(e.what());
    return 2;
  } catch (const MissingElement& e) {
    say(e.what());
    return 2;
  } catch (const std::runtime_error& e) {
    say(e.what());
    return 2;
  }
  commit();
  // Scroll views are fixed by the design; their offsets are kept within the content each frame.
  std::vector<Element*> todo;
  // Walks the trees with a stack of its own and does not skip hidden elements, because a screen
  // not shown yet may hold a scroll view that needs clamping later.
  for (const auto& r : game_->tree().roots()) todo.push_back(r.get());
  while (!todo.empty()) {
    Element* e = todo.back();
    todo.pop_back();
    if (e->kind() == ElementKind::scroll) scrolls_.push_back(e);
    for (const auto& c : e->children()) todo.push_back(c.get());
  }
  if (!kept_aside_.empty())
    notice_.show("A FRESH START", "Your old profile could not be read. It was kept at " + kept_aside_ + ".");
  return 0;
}

// Whether the renderer just made draws through a GL that runs on the processor (Mesa's
// llvmpipe or softpipe, as under Xvfb or in a virtual machine).
bool emulated_gl() {
  // Reads the GL context current on this thread, so it is called straight after the renderer is
  // created. Any step that fails answers false, which keeps the accelerated renderer.
  if (SDL_GL_GetCurrentContext() == nullptr) return false;  // not a GL renderer
  using GetString = const unsigned char* (*)(unsigned);
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (get == nullptr) return false;
  const unsigned char* name = get(0x1F01);  // GL_RENDERER
  if (name == nullptr) return false;
  const std::string r = reinterpret_cast<const char*>(name);
  return r.find("llvmpipe") != std::string::npos || r.find("softpipe") != std::string::npos ||
         r.find("Software Rasterizer") != std::string::npos || r.find("swrast") != std::string::npos;
}

bool App::open_window() {
  if (TTF_Init() != 0) {
    say(std::string("fonts cannot be drawn: ") + TTF_GetError());
    return false;
  }
  libs_.ttf = true;
  // IMG_Init returns the formats that are ready. Missing PNG support does not end the run; the
  // flag stays off and IMG_Quit is not called.
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0) libs_.img = true;
  std::string error;
  const auto files = find_fonts(error);
  if (!files) {
    say(error);
    return false;
  }
  fonts_ = std::make_unique<Fonts>(*files);
  // Loads both faces at one size now, so an unreadable font file ends the run with a message
  // instead of showing up in the middle of drawing.
  if (fonts_->get(20, false) == nullptr || fonts_->get(20, true) == nullptr) {
    say("the fonts " + files->regular + " and " + files->bold + " cannot be read: " + TTF_GetError());
    return false;
  }
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  // Software unless asked otherwise: a frame of these flat screens costs a few milliseconds
  // there, while a GL driver alone adds tens of megabytes. Scripts and screens without a GPU
  // always draw in software, so shots come out the same everywhere.
  const char* asked_renderer = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool software = !options_.gpu || !options_.script.empty() || driver == "offscreen" || driver == "dummy" ||
                        (asked_renderer != nullptr && SDL_strcasecmp(asked_renderer, "software") == 0);
  // Drawn in software, the window keeps its pixels in plain memory rather than in a GL texture
  // (which would load a whole software GL stack for nothing).
  if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // With high density allowed, the drawing surface can have more pixels than the window has
  // points, which is why window_to_canvas scales the mouse position.
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("Crate Opener Arena", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                             options_.height, flags);
  if (window_ == nullptr) {
    say(std::string("the window cannot be opened: ") + SDL_GetError());
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 320, 180);
  if (!software) {
    sdl_renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // GL emulated on the processor costs several times what SDL's own software renderer does for flat 2D.
    if (sdl_renderer_ != nullptr && emulated_gl()) {
      // Setting the pointer back to null is what sends the code on to the software renderer below.
      SDL_DestroyRenderer(sdl_renderer_);
      sdl_renderer_ = nullptr;
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
  }
  // Serves three cases: software was chosen, no accelerated renderer could be made, or the one
  // made was emulated.
  if (sdl_renderer_ == nullptr) sdl_renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (sdl_renderer_ == nullptr) {
    say(std::string("nothing can be drawn: ") + SDL_GetError());
    return false;
  }
  renderer_ = std::make_unique<Renderer>(sdl_renderer_, *fonts_);
  SDL_StopTextInput();  // until an input field has the focus
  return true;
}

// Video comes first, so without a display no profile is opened or created; the window comes last,
// so a bad profile or broken files are reported without one flashing up.
int App::run() {
  if (!start_video()) return 1;
  if (const int rc = open_profile(); rc != 0) return rc;
  if (const int rc = load_game(); rc != 0) return rc;
  if (!open_window()) return 1;
  return options_.script.empty() ? play() : play_script();
}

// Called at least once a frame, so a lasting failure would print some sixty lines a second. Just
// the first of a row is reported, and a success in between lets the next failure speak again.
void App::commit() {
  if (store_->commit()) {
    commit_failing_ = false;
    return;
  }
  if (!commit_failing_) say("the profile could not be saved (" + store_->last_error() + "); it is tried again every frame");
  commit_failing_ = true;
}

// One step of game time, used by play with the measured time and by scripts with a fixed one. The
// commit comes after both the advert and the game have moved on, so it takes in what either
// changed.
void App::frame(double dt) {
  time_ += dt;
  ads_->tick(dt);
  game_->frame(dt);
  commit();
  // The frame may have hidden the field being typed into. Without this, further typing would still
  // change it and SDL's text input would stay on.
  if (focused_ != nullptr && !focused_->active_in_tree()) {
    focused_ = nullptr;
    SDL_StopTextInput();
  }
}

// The layouts are snapshots of the trees, so this has to run before a hit test or a draw. Offsets
// are clamped first because the content may have shrunk since the last time, and the layout places
// it by them.
void App::lay_out() {
  for (Element* s : scrolls_) s->set_scroll(clamp_scroll(*s, s->scroll()));
  game_layout_.compute(game_->tree());
  notice_layout_.compute(notice_.tree());
  advert_layout_.compute(ads_->tree());
}

// The front-most overlay takes the whole pointer, so a tap beside its buttons does not reach the
// game. go_back and wheel keep the same order; an overlay added here belongs there as well.
const Layout& App::input_layout() const {
  if (notice_.shown()) return notice_layout_;
  return ads_->showing() ? advert_layout_ : game_layout_;
}

// Draws the frame but does not present it: play shows it with SDL_RenderPresent, while the shot
// step saves it to a file.
void App::draw() {
  lay_out();
  renderer_->begin_frame();
  Renderer::Marks marks;
  // Pressed while the pointer stays on it; sliding off and letting go is no tap.
  if (pressed_ != nullptr && input_layout().hit(pointer_at_).button == pressed_)
    marks.pressed = pressed_;
  marks.focused = focused_;
  // The caret shows for the first 0.55 s of each second of game time: at 7.30 it is there, at 7.80
  // it is not.
  marks.caret = std::fmod(time_, 1.0) < 0.55;
  renderer_->draw(game_layout_, marks);
  if (ads_->showing()) renderer_->draw(advert_layout_, marks);
  if (notice_.shown()) renderer_->draw(notice_layout_, marks);
  renderer_->end_frame();
}

// In a window of 1280 points drawn on 2560 pixels `sx` is 2, so a click at x = 640 becomes pixel
// 1280, which the viewport then maps onto the canvas. A window size of 0 gives a scale of 1
// instead of a division by zero.
Vec2 App::window_to_canvas(int x, int y) const {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  const Viewport& v = renderer_->viewport();
  // Window points to output pixels (they differ on high-density screens).
  const float sx = ww > 0 ? static_cast<float>(v.width) / static_cast<float>(ww) : 1.f;
  const float sy = wh > 0 ? static_cast<float>(v.height) / static_cast<float>(wh) : 1.f;
  return v.to_canvas(static_cast<float>(x) * sx, static_cast<float>(y) * sy);
}

// The game's tree is asked first, so a path found both there and in an overlay means the game's
// element. Gives null when none of the three has it.
Element* App::find(std::string_view path) const {
  if (Element* e = game_->tree().find(path)) return e;
  if (Element* e = ads_->tree().find(path)) return e;
  return notice_.tree().find(path);
}

// Offers the press to the notice, then the advert, then the game, and stops at the first that
// takes it. Whether the element can be pressed is not tested here; callers get it from a hit test
// or check it themselves.
void App::press(Element& e) {
  if (notice_.is_ok(&e)) {
    notice_.hide();
    return;
  }
  if (ads_->press(e)) return;
  game_->press(e);
}

// Nothing is pressed yet: the button and the scroll view under the pointer are both noted, and
// later moves decide between a tap and a drag. A press anywhere but on an input field takes the
// focus away.
void App::pointer_down(Vec2 p) {
  lay_out();
  pointer_held_ = true;
  down_at_ = p;
  pointer_at_ = p;
  dragging_ = false;
  const Layout::Hit h = input_layout().hit(p);
  pressed_ = h.button;
  drag_view_ = h.scroll;
  if (drag_view_ != nullptr) drag_from_scroll_ = drag_view_->scroll();
  if (h.input != focused_) {
    focused_ = h.input;
    if (focused_ != nullptr) {
      SDL_StartTextInput();
    } else {
      SDL_StopTextInput();
    }
  }
}

// Notes the position even when nothing is held, since draw uses it to mark the pressed button.
// Once the pointer has gone 12 units the press stays a drag, even if it comes back to where it
// began.
void App::pointer_move(Vec2 p) {
  pointer_at_ = p;
  if (!pointer_held_ || drag_view_ == nullptr) return;
  const Vec2 d{p.x - down_at_.x, p.y - down_at_.y};
  if (!dragging_ && std::hypot(d.x, d.y) < drag_start) return;
  dragging_ = true;
  pressed_ = nullptr;  // a drag is not a tap
  const Placed* v = game_layout_.find(*drag_view_);
  // Pointer travel is in canvas units and the offset in the view's own, so it is divided by the
  // scale: at 0.5, a move of 100 scrolls 200. An unknown or zero scale counts as 1. Travel is
  // subtracted so the content follows the pointer: from offset 100, a move of 30 right at scale 1
  // gives 70.
  const float sx = v && v->scale.x != 0 ? v->scale.x : 1.f, sy = v && v->scale.y != 0 ? v->scale.y : 1.f;
  drag_view_->set_scroll(clamp_scroll(*drag_view_, {drag_from_scroll_.x - d.x / sx, drag_from_scroll_.y - d.y / sy}));
}

// A tap needs the pointer to go down and come up on the same button, and the layout is computed
// afresh because things may have moved in between. The state is cleared before the press, so
// whatever the press sets off finds no pointer held.
void App::pointer_up(Vec2 p) {
  if (!pointer_held_) return;
  pointer_held_ = false;
  Element* was = pressed_;
  pressed_ = nullptr;
  drag_view_ = nullptr;
  if (dragging_ || was == nullptr) return;
  lay_out();
  const Layout::Hit h = input_layout().hit(p);
  if (h.button == was) press(*was);
}

void App::wheel(Vec2 p, float notches) {
  if (notice_.shown() || ads_->showing()) return;
  lay_out();
  Element* view = game_layout_.hit(p).scroll;
  if (view == nullptr) return;
  const Placed* v = game_layout_.find(*view);
  const float k = v && v->scale.y != 0 ? v->scale.y : 1.f;
  const Vec2 s = view->scroll();
  // A positive notch scrolls back: one notch at scale 1 takes the offset from 300 to 180. A
  // horizontal view applies the same amount to x.
  const float by = -notches * wheel_step / k;
  view->set_scroll(clamp_scroll(*view, view->style().horizontal ? Vec2{s.x + by, s.y} : Vec2{s.x, s.y + by}));
}

// Closes one thing at a time: the notice, else the advert, else it presses a back button on a game
// screen.
void App::go_back() {
  if (notice_.shown()) {
    notice_.hide();
    return;
  }
  if (ads_->showing()) {
    ads_->close();
    return;
  }
  // The front-most shown screen with a pressable button tagged "back".
  const auto order = game_->tree().draw_order();
  // Backwards through the drawing order is front to back. A screen with no pressable back button
  // does not end the search; the next one behind it is tried.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    Element* root = *it;
    if (!root->active() || !root->in_front()) continue;
    std::vector<Element*> todo{root};
    while (!todo.empty()) {
      Element* e = todo.back();
      todo.pop_back();
      // Skips the whole branch, so a back button inside a hidden panel is not found.
      if (!e->active()) continue;
      if (e->tag() == "back" && can_press(*e)) {
        game_->press(*e);
        return;
      }
      for (const auto& c : e->children()) todo.push_back(c.get());
    }
  }
}

void App::key(SDL_Keycode k) {
  switch (k) {
    case SDLK_ESCAPE: go_back(); break;
    case SDLK_F11: {
      // Asked of the window and not of the options, so F11 switches from what is on screen now.
      const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
      SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
      renderer_->resize();
      break;
    }
    case SDLK_BACKSPACE:
      if (focused_ != nullptr) {
        std::string t = focused_->text();
        // The text is UTF-8, so dropping a single byte could leave half a character behind.
        utf8_pop_back(t);
        focused_->set_text(std::move(t));
      }
      break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      // Return ends the typing and leaves the text in the field.
      focused_ = nullptr;
      SDL_StopTextInput();
      break;
    default: break;
  }
}

void App::type(const std::string& text) {
  if (focused_ != nullptr) focused_->set_text(typed_into(focused_->text(), text, focused_->style().max_length));
}

void App::handle(const SDL_Event& ev) {
  switch (ev.type) {
    // Just raises the flag: play finishes the frame it is in and then leaves its loop.
    case SDL_QUIT: quit_ = true; break;
    case SDL_WINDOWEVENT:
      if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) renderer_->resize();
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (ev.button.button == SDL_BUTTON_LEFT) pointer_down(window_to_canvas(ev.button.x, ev.button.y));
      break;
    case SDL_MOUSEMOTION: pointer_move(window_to_canvas(ev.motion.x, ev.motion.y)); break;
    case SDL_MOUSEBUTTONUP:
      if (ev.button.button == SDL_BUTTON_LEFT) pointer_up(window_to_canvas(ev.button.x, ev.button.y));
      break;
    case SDL_MOUSEWHEEL: {
      // The position is asked of SDL's mouse state, and it decides which list scrolls.
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      // The precise value carries the fractions of a notch that touchpads send; where it is 0 the
      // whole count is used. A flipped direction means the system has reversed the sign, and this
      // turns it back.
      float notches = ev.wheel.preciseY != 0 ? ev.wheel.preciseY : static_cast<float>(ev.wheel.y);
      if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      wheel(window_to_canvas(x, y), notches);
      break;
    }
    case SDL_KEYDOWN: key(ev.key.keysym.sym); break;
    case SDL_TEXTINPUT: type(ev.text.text); break;
    default: break;
  }
}

int App::play() {
  // Touches arrive as mouse events too (SDL's default), so one path serves both.
  auto last = Clock::now();
  int drawn = 0;
  while (!quit_) {
    SDL_Event ev;
    // Empties the queue before the frame, so all input that has arrived counts in the picture
    // drawn next. Committing after each event stores a press even if the program ends before that
    // frame.
    while (SDL_PollEvent(&ev)) {
      handle(ev);
      commit();
    }
    const auto now = Clock::now();
    // A stall of 3 s is played as 0.1 s. `last` still moves on to `now`, so the rest is dropped
    // and not caught up later.
    const double dt = std::min(longest_frame, std::chrono::duration<double>(now - last).count());
    last = now;
    frame(dt);
    draw();
    SDL_RenderPresent(sdl_renderer_);
    // `drawn` counts only when a limit is set, and the test follows the present, so the last frame
    // is shown too.
    if (options_.frames > 0 && ++drawn >= options_.frames) break;
    // Vsync paces most screens; this keeps the rest at 60 frames a second.
    const auto next = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frame_seconds));
    // Measured from the start of the frame, so the work done counts: after 5 ms of it, about 11.7
    // ms are slept.
    if (Clock::now() < next) std::this_thread::sleep_until(next);
  }
  return 0;
}

// Plays the steps in order and returns 1 at the first that fails. No step but shot draws, and no
// real time is waited for, which lets a script run faster than the clock.
int App::play_script() {
  std::vector<ScriptStep> steps;
  std::string error;
  if (!read_script(options_.script, steps, error)) {
    say(error);
    return 1;
  }
  auto fail = [&](const ScriptStep& s, const std::string& why) {
    say(options_.script + ":" + std::to_string(s.line) + ": " + why);
    return 1;
  };
  // Real events are taken off the queue but not handled, so a moved mouse or a pressed key cannot
  // change a script's outcome. A closed window is noticed before the next step.
  auto one_frame = [&]() {
    SDL_Event ev;
    while (SDL_PollEvent(&ev))
      if (ev.type == SDL_QUIT) quit_ = true;
    frame(frame_seconds);
  };
  // Rounds up, so 0.01 s is one frame and 1.5 s is 90. The small subtraction keeps a quotient that
  // rounding left a hair above 90 from turning into 91.
  auto frames_for = [](double seconds) { return static_cast<long>(std::ceil(seconds / frame_seconds - 1e-9)); };
  for (const ScriptStep& s : steps) {
    if (quit_) return fail(s, "the window was closed");
    switch (s.verb) {
      case ScriptStep::Verb::press: {
        Element* e = find(s.text);
        if (e == nullptr) return fail(s, "press: there is no element \"" + s.text + "\"");
        // Fails too for a button that calls nothing, so a step without effect does not pass
        // unseen. The notice's OK and the advert's close button are let through because they are
        // handled outside the game's operations.
        if (!can_press(*e) || (e->binding().operation.empty() && !notice_.is_ok(e) && e != &ads_->close_button()))
          return fail(s, "press: \"" + s.text + "\" cannot be pressed now (" +
                             (!e->active_in_tree() ? "it is not shown"
                              : !e->interactable() ? "it is not interactable"
                              : !e->enabled()      ? "it is disabled"
                                                   : "it calls nothing") +
                             ")");
        press(*e);
        break;
      }
      case ScriptStep::Verb::tap: {
        const Vec2 p{s.x, s.y};
        // Takes the same way as a mouse click, so an overlay in front gets the tap. Hitting
        // nothing is not a failure, unlike a press on a missing path.
        pointer_down(p);
        pointer_up(p);
        break;
      }
      case ScriptStep::Verb::drag: {
        // "drag 960 900 960 300" moves 50 units at a time, past the 12 of drag_start at the first
        // move. A drag shorter than 12 units in all stays a tap.
        constexpr int moves = 12;
        pointer_down({s.x, s.y});
        for (int i = 1; i <= moves; ++i) {
          const float f = static_cast<float>(i) / moves;
          pointer_move({s.x + (s.x2 - s.x) * f, s.y + (s.y2 - s.y) * f});
        }
        pointer_up({s.x2, s.y2});
        break;
      }
      case ScriptStep::Verb::wait:
        for (long i = frames_for(s.x); i > 0; --i) one_frame();
        break;
      case ScriptStep::Verb::await: {
        Element* e = find(s.text);
        if (e == nullptr) return fail(s, "await: there is no element \"" + s.text + "\"");
        // The element is tested before any time passes, so one that is ready costs no frame, and a
        // limit of 0 means it must be ready now.
        long left = frames_for(s.x);
        while (!can_press(*e)) {
          if (left-- <= 0) return fail(s, "await: \"" + s.text + "\" could not be pressed within " + std::to_string(s.x) + " s");
          one_frame();
        }
        break;
      }
      case ScriptStep::Verb::tap_through: {
        Element* e = find(s.text);
        if (e == nullptr) return fail(s, "tap-through: there is no element \"" + s.text + "\"");
        if (!e->active_in_tree()) return fail(s, "tap-through: \"" + s.text + "\" is not shown");
        // 300 s are 18000 frames. Each round runs a frame, so the element is pressed at most once
        // a frame and animations that block it get time to end.
        long left = frames_for(300);
        while (e->active_in_tree()) {
          if (left-- <= 0) return fail(s, "tap-through: \"" + s.text + "\" was still shown after 300 s");
          if (can_press(*e)) {
            press(*e);
            commit();
          }
          one_frame();
        }
        break;
      }
      case ScriptStep::Verb::type:
        if (focused_ == nullptr) return fail(s, "type: no input field has the focus (tap one first)");
        type(s.text);
        break;
      case ScriptStep::Verb::key: key(SDL_GetKeyFromName(s.text.c_str())); break;
      case ScriptStep::Verb::expect: {
        // The path is the longest start of the line that names an element, unless quoted.
        std::string path, want;
        Element* e = nullptr;
        // read_script refuses an expect without a text, so there is a first character to look at.
        if (s.text.front() == '"') {
          const auto close = s.text.find('"', 1);
          if (close == std::string::npos) return fail(s, "expect: the path's quote is not closed");
          path = s.text.substr(1, close - 1);
          e = find(path);
          want = close + 1 < s.text.size() ? s.text.substr(s.text.find_first_not_of(' ', close + 1)) : "";
        } else {
          // Tries the whole line, then cuts it back one blank at a time. In "main_scene/Free box
          // Open now", the path "main_scene/Free box" is reached at the third try, if that element
          // exists, leaving "Open now" as the text wanted. Starting long keeps a path with blanks
          // in one piece.
          std::size_t b = s.text.size();
          for (;;) {
            path = s.text.substr(0, b);
            if ((e = find(path)) != nullptr) {
              want = b < s.text.size() ? s.text.substr(b + 1) : "";
              break;
            }
            if (b == 0 || (b = s.text.rfind(' ', b - 1)) == std::string::npos) break;
          }
          if (e == nullptr) path = s.text;
        }
        if (e == nullptr) return fail(s, "expect: no element is named at the start of \"" + s.text + "\"");
        // Quotes allow a wanted text that is empty or ends in blanks, which read_script would
        // otherwise have trimmed.
        if (want.size() >= 2 && want.front() == '"' && want.back() == '"') want = want.substr(1, want.size() - 2);
        if (e->text() != want)
          return fail(s, "expect: \"" + path + "\" shows \"" + e->text() + "\", not \"" + want + "\"");
        break;
      }
      case ScriptStep::Verb::show: {
        // Changes the tree directly, as hide does below, without pressing a button, so no
        // operation bound to one runs.
        Element* root = game_->tree().root(s.text);
        if (root == nullptr) return fail(s, "show: there is no screen \"" + s.text + "\"");
        root->set_active(true);
        root->set_distance(95);
        break;
      }
      case ScriptStep::Verb::hide: {
        Element* root = game_->tree().root(s.text);
        if (root == nullptr) return fail(s, "hide: there is no screen \"" + s.text + "\"");
        root->set_active(false);
        break;
      }
      case ScriptStep::Verb::shot: {
        // A script's frames move time on without drawing, so the picture has to be made now.
        draw();
        std::string why;
        if (!renderer_->save_png(s.text, why)) return fail(s, "shot: " + why);
        break;
      }
    }
    // Covers steps that change something without running a frame, such as press and type.
    commit();
  }
  return 0;
}

}  // namespace

// The App ends with this scope, so the window and SDL are closed before the status goes back to
// the caller.
int run(const Options& options) {
  App app(options);
  return app.run();
}

// Skips the program's name, and copes with an `argc` of 0, where the range is empty. Help and
// version go to standard output and mistakes to standard error; for a normal run both strings are
// empty.
int main_entry(int argc, char** argv) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const CommandLine cl = parse_command_line(args);
  std::cout << cl.out;
  std::cerr << cl.err;
  if (!cl.options) return cl.exit_code;
  return run(*cl.options);
}

}  // namespace arena::desktop
