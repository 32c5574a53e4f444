// The program's window and main loop: SDL's events translated into the game's
// input door, frames drawn by the desktop renderer, the profile committed after
// every event and frame. --script mode plays its steps through the session driver.
#include "app/app.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <malloc.h>

#include <chrono>
#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <thread>

#include "app/script.hpp"
#include "engine/screens.hpp"
#include "engine/session.hpp"
#include "game/game.hpp"
#include "desktop/design_folder.hpp"
#include "desktop/gamepads.hpp"
#include "desktop/picture_cache.hpp"
#include "desktop/profile_backup.hpp"
#include "desktop/renderer.hpp"
#include "desktop/sdl_audio.hpp"
#include "desktop/settings.hpp"
#include "desktop/sqlite_store.hpp"
#include "platform/files/folder_assets.hpp"
#include "platform/layout.hpp"
#include "platform/random.hpp"

namespace arena::app {

using desktop::DesktopAnalytics;
using desktop::DesktopNotifications;
using desktop::DesktopSettings;
using desktop::EnvLanguage;
using desktop::find_fonts;
using desktop::Fonts;
using desktop::PictureCache;
using desktop::Renderer;
using desktop::SpawnLinks;
using desktop::StandInAds;
using desktop::StderrDebugLog;
using desktop::SystemDate;
using desktop::SystemNetwork;
using desktop::Viewport;

namespace {

using Clock = std::chrono::steady_clock;
constexpr double longest_frame = 0.25;  // a stall (a dragged window, a debugger) is not played as time
// With nothing to draw the loop sleeps for input, but no longer than this: the game's own
// frame callbacks (an idle box's nudge, a countdown) still turn a few times a second.
constexpr double idle_turn = 0.1;

struct SdlLibraries {
  bool sdl = false, ttf = false;
  ~SdlLibraries() {
    if (ttf) TTF_Quit();
    if (sdl) SDL_Quit();
  }
};

// The game as the program plays it: with the stand-in advert overlay in its tree. Presses
// on the overlay go to the stand-in, all others to the game; each frame moves the advert on.
class Front final : public Playable {
 public:
  Front(Game& game, StandInAds& ads)
      : game_(game), ads_(ads), input_(game.tree(), [this](Element& e) { return press(e); }) {}
  SceneTree& tree() override { return game_.tree(); }
  Input& input() override { return input_; }
  bool press(Element& button) override { return ads_.press(button) || game_.press(button); }
  void frame(double dt) override {
    ads_.tick(dt);  // a reward lands before the game's frame, as a phone's callback would
    game_.frame(dt);
    input_.frame();
  }

 private:
  Game& game_;
  StandInAds& ads_;
  Input input_;
};

// The sound as the game hears it from the start: the device opens only after the first
// frame (making the clips is a long job), and takes the loop and the volumes asked for until
// then. A sound played before it is open is dropped, as one played before the clips exist is.
class LateAudio final : public Audio {
 public:
  void play(Sound s) override {
    if (device_) device_->play(s);
  }
  void music(Music m) override {
    music_ = m;
    if (device_) device_->music(m);
  }
  void set_volumes(const Volumes& v) override {
    volumes_ = v;
    if (device_) device_->set_volumes(v);
  }
  void close() { device_.reset(); }
  void open(std::unique_ptr<desktop::SdlAudio> device) {
    device_ = std::move(device);
    if (!device_) return;
    device_->set_volumes(volumes_);
    device_->music(music_);
  }

 private:
  std::unique_ptr<desktop::SdlAudio> device_;  // none yet, or none at all: silent
  Volumes volumes_;
  Music music_ = Music::none;
};

// The shipped files, and, in the cache folder beside the pictures, what the game made of
// them at an earlier start (the screens as built), so a start need not read them again.
class KeptAssets final : public Assets {
 public:
  explicit KeptAssets(std::string folder) : files_(std::move(folder)) {
    if (const std::string pictures = PictureCache::default_folder(); !pictures.empty())
      made_ = std::make_unique<PictureCache>((std::filesystem::path(pictures).parent_path() / "screens").string(),
                                             PictureCache::build_version());
  }
  std::optional<std::string> read(std::string_view name) const override { return files_.read(name); }
  std::vector<std::string> list(std::string_view folder) const override { return files_.list(folder); }
  std::string where() const override { return files_.where(); }
  std::optional<std::string> made(std::string_view key) const override {
    return made_ ? made_->read_bytes(std::string(key)) : std::nullopt;
  }
  void keep(std::string_view key, std::string_view bytes) const override {
    if (made_) made_->write_bytes(std::string(key), bytes);
  }

 private:
  FolderAssets files_;
  std::unique_ptr<PictureCache> made_;
};

class App;

// The window as the game may ask of it: full screen, and quit.
class AppWindow final : public Window {
 public:
  explicit AppWindow(App& app) : app_(app) {}
  bool can_be_fullscreen() const override { return true; }
  bool fullscreen() const override;
  void set_fullscreen(bool on) override;
  void quit() override;

 private:
  App& app_;
};

// One run of the program: the platform pieces, the game on them, and the window.
class App {
 public:
  App(const Options& o, MessageBox message_box) : options_(o), message_box_(std::move(message_box)) {}
  ~App() {
    renderer_.reset();
    fonts_.reset();
    if (sdl_renderer_ != nullptr) SDL_DestroyRenderer(sdl_renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
  }
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  int run();
  // Before the program ends: the profile closed cleanly and the reminders handed on. What
  // else it holds (the game, the window, the fonts, SDL) the system takes back at exit.
  void leave();

  // What the settings screen and F11 switch.
  bool fullscreen() const { return window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }
  void set_fullscreen(bool on);
  void quit() { quit_ = true; }

 private:
  // Setting up.
  int start();
  void fail(const std::string& why);
  bool start_video();
  int open_profile();
  int load_game();
  bool open_window();

  // Playing.
  int play();
  int play_loop(double seconds);  // 0: until closed
  void after_first_frame();
  int play_script();
  void handle(const SDL_Event& ev);
  void key(SDL_Keycode k, Uint16 mod = 0);
  void frame(double dt);
  void commit();
  int last_commit(int rc);
  void follow_text_input();
  bool draw();
  void draw_whole();
  bool window_shown() const;
  double until_next_step() const;
  Vec2 window_to_canvas(int x, int y) const;
  void remember_window(bool write);
  void tell_link_failures();

  Options options_;
  MessageBox message_box_;
  std::string failure_;  // why the start failed, for the player's window
  std::string settings_path_;  // empty: none are read or written (a script, or no home)
  DesktopSettings settings_;
  // The settings screen's part of them, written with the window's.
  desktop::SettingsPreferences preferences_{settings_, settings_path_};
  SdlLibraries libs_;
  std::unique_ptr<SqliteStore> store_;
  std::unique_ptr<RandomFactory> random_;
  SystemDate date_;
  std::unique_ptr<EnvLanguage> language_;
  std::unique_ptr<SystemNetwork> network_;
  SpawnLinks links_;
  std::unique_ptr<StandInAds> ads_;  // made with the network it asks
  DesktopAnalytics analytics_;
  DesktopNotifications notifications_;
  StderrDebugLog debug_{StderrDebugLog::asked_for(std::getenv("ARENA_DEBUG_LOG"))};
  std::unique_ptr<KeptAssets> assets_;
  LateAudio audio_;  // opened after the first frame
  desktop::Gamepads pads_;
  AppWindow window_control_{*this};
  std::unique_ptr<Game> game_;
  std::unique_ptr<Front> front_;
  std::string kept_aside_;
  std::vector<ScriptStep> steps_;  // of --script, read before anything else

  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_renderer_ = nullptr;
  std::unique_ptr<Fonts> fonts_;
  std::unique_ptr<PictureCache> pictures_, widths_;
  std::unique_ptr<Renderer> renderer_;
  bool text_input_ = false;  // SDL's text input is on (an input field has the focus)
  bool commit_failing_ = false;
  bool quit_ = false;
  bool iconed_ = false;
};

void say(const std::string& s) { std::cerr << program_name << ": " << s << "\n"; }

}  // namespace

void show_error_window(const std::string& title, const std::string& text) {
  // Without a window system to show it, the message on standard error is all there is.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

namespace {

// Launched from a desktop menu, a program's standard error goes nowhere anyone looks.
void App::fail(const std::string& why) {
  say(why);
  failure_ = why;
}

bool App::start_video() {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // A game played with the mouse has idle stretches; the player's screensaver stays in charge.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
#ifdef ARENA_APP_ID
  // The window's class names the launcher entry, so the desktop shows its icon and groups it there.
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", ARENA_APP_ID, 0);
  SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", ARENA_APP_ID, 0);
#endif
  std::string why;
  if (SDL_Init(SDL_INIT_VIDEO) == 0) {
    libs_.sdl = true;
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // SDL falls back to drivers nobody can see; a player's window may only go there when asked to.
    const bool unseen = driver == "offscreen" || driver == "dummy" || driver == "evdev";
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

int App::open_profile() {
  std::string path = options_.profile, error;
  if (path.empty()) path = default_profile_path(error);
  if (path.empty()) {
    fail(error);
    return 1;
  }
  if (const char* log = std::getenv("ARENA_COMMIT_LOG")) SqliteStore::set_commit_log(log);  // tests only
  auto opened = SqliteStore::open(path);
  if (!opened.store) {
    fail(opened.error.empty() ? "the profile " + path + " cannot be opened" : opened.error);
    return 1;
  }
  store_ = std::move(opened.store);
  kept_aside_ = opened.kept_aside;
  for (const std::string& repair : opened.repairs) say("the profile was mended: " + repair);
  if (!kept_aside_.empty())
    say("your old profile could not be read; it was kept at " + kept_aside_ + ", and a fresh profile was started at " + path);
  return 0;
}

int App::load_game() {
  if (options_.seed) {
    random_ = std::make_unique<SeededRandomFactory>(*options_.seed);
  } else {
    random_ = std::make_unique<ClockSeededRandomFactory>();
  }
  language_ = std::make_unique<EnvLanguage>(start_language(options_, preferences_.load()));
  network_ = std::make_unique<SystemNetwork>(options_.network);
  ads_ = std::make_unique<StandInAds>(*network_);
  assets_ = std::make_unique<KeptAssets>(options_.assets.empty() ? default_assets_dir() : options_.assets);
  const Platform platform{*store_, *random_, date_, *language_, *network_, links_, *ads_, analytics_, notifications_, *assets_, debug_, *store_, audio_,
                          preferences_, window_control_};
  try {
    game_ = std::make_unique<Game>(platform);
    ads_->attach(game_->tree(), &game_->words());
    front_ = std::make_unique<Front>(*game_, *ads_);
    game_->start();
    // Screens built on helper threads leave those threads' heaps holding the files' parse, freed:
    // handed back to the system before the window and its pictures take their place.
    malloc_trim(0);
  } catch (const ScreenFileError& e) {
    fail(e.what());
    return 2;
  } catch (const MissingElement& e) {
    fail(e.what());
    return 2;
  } catch (const std::runtime_error& e) {
    fail(e.what());
    return 2;
  }
  commit();
  if (!kept_aside_.empty())
    game_->show_message("A FRESH START", game_->words().format("Your old profile could not be read. It was kept at {}.", {kept_aside_}));
  return 0;
}

// Whether the renderer just made draws through a GL that runs on the processor (Mesa's
// llvmpipe or softpipe, as under Xvfb or in a virtual machine).
bool emulated_gl() {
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
    fail(std::string("fonts cannot be drawn: ") + TTF_GetError());
    return false;
  }
  libs_.ttf = true;
  std::string error;
  const auto files = find_fonts(error);
  if (!files) {
    fail(error);
    return false;
  }
  fonts_ = std::make_unique<Fonts>(*files);
  if (fonts_->get(20, false) == nullptr || fonts_->get(20, true) == nullptr) {
    fail("the fonts " + files->regular + " and " + files->bold + " cannot be read: " + TTF_GetError());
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
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options_.fullscreen.value_or(settings_.fullscreen)) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const Options::Size size = options_.size.value_or(Options::Size{settings_.window_width, settings_.window_height});
  settings_.window_width = size.width;
  settings_.window_height = size.height;
  window_ = SDL_CreateWindow("Crate Opener Arena", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                             size.height, flags);
  if (window_ == nullptr) {
    fail(std::string("the window cannot be opened: ") + SDL_GetError());
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 320, 180);
  if (!software) {
    sdl_renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // GL emulated on the processor costs several times what SDL's own software renderer does for flat 2D.
    if (sdl_renderer_ != nullptr && emulated_gl()) {
      SDL_DestroyRenderer(sdl_renderer_);
      sdl_renderer_ = nullptr;
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
  }
  if (sdl_renderer_ == nullptr) sdl_renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (sdl_renderer_ == nullptr) {
    fail(std::string("nothing can be drawn: ") + SDL_GetError());
    return false;
  }
  renderer_ = std::make_unique<Renderer>(sdl_renderer_, *fonts_);
  // Painted once, read back at the next start; no cache folder: painted every time.
  if (const std::string folder = PictureCache::default_folder(); !folder.empty()) {
    pictures_ = std::make_unique<PictureCache>(folder, PictureCache::version_of(files->bold));
    renderer_->keep_pictures_in(pictures_.get());
    // The texts' widths beside them, rewritten whenever a start measures a new one (a clock, a name).
    widths_ = std::make_unique<PictureCache>((std::filesystem::path(folder).parent_path() / "widths").string(),
                                             PictureCache::build_version());
    if (const auto widths = widths_->read_bytes(fonts_->measure_version())) fonts_->remember(*widths);
  }
  SDL_StopTextInput();  // until an input field has the focus
  return true;
}

int App::run() {
  const int rc = start();
  if (rc != 0) {
    // Only where a player may be looking: a script's caller reads standard error.
    if (!failure_.empty() && libs_.sdl && options_.script.empty())
      message_box_("Crate Opener Arena cannot start", failure_);
    return rc;
  }
  const int played = options_.script.empty() ? play() : play_script();
  // The texts' widths for the next start, when this one measured any it did not know.
  if (widths_ && fonts_->measured_anew()) widths_->write_bytes(fonts_->measure_version(), fonts_->remembered());
  return last_commit(played);
}

void App::leave() {
  audio_.close();  // its thread would go on playing while exit tears the program down
  notifications_.end();
  store_.reset();
}

int App::start() {
  // The script first: one that cannot be played must leave no profile behind.
  if (!options_.script.empty()) {
    std::string error;
    if (!read_script(options_.script, steps_, error)) {
      say(error);
      return 1;
    }
  }
  if (!start_video()) return 1;
  // The reminders' commands wait until the first frame is on screen: none of the start's business.
  notifications_.hold();
  if (const int rc = open_profile(); rc != 0) return rc;
  // A script's window and settings are always the same, whatever a player left; read before
  // the game, which takes the player's part (volumes, language, reminders, motion).
  if (options_.script.empty()) settings_path_ = desktop::default_settings_path();
  if (!settings_path_.empty()) {
    auto loaded = desktop::load_settings(settings_path_);
    settings_ = loaded.settings;
    for (const std::string& p : loaded.problems) say("settings: " + p);
  }
  if (const int rc = load_game(); rc != 0) return rc;
  return open_window() ? 0 : 1;
}

// The window as the player left it, for the next start: full screen or not, and its size
// when it was last not full screen.
void App::remember_window(bool write) {
  if (window_ == nullptr || settings_path_.empty()) return;
  const Uint32 flags = SDL_GetWindowFlags(window_);
  settings_.fullscreen = (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (!settings_.fullscreen && (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) == 0) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (w >= 320 && h >= 180) {
      settings_.window_width = w;
      settings_.window_height = h;
    }
  }
  std::string error;
  if (write && !desktop::save_settings(settings_path_, settings_, error)) say("settings: " + error);
}

void App::tell_link_failures() {
  if (auto why = links_.take_failure(&game_->words())) {
    say(*why);
    game_->show_message("LINK NOT OPENED", *why);
  }
}

// Every frame retries; the player sees the banner for as long as none gets through.
void App::commit() {
  if (store_->commit()) {
    if (commit_failing_) say("the profile is saved again");
    commit_failing_ = false;
    game_->messages.show_save_warning(false);
    return;
  }
  if (!commit_failing_) say("the profile could not be saved (" + store_->last_error() + "); it is tried again every frame");
  commit_failing_ = true;
  game_->messages.show_save_warning(true);
}

// One more try at quitting; a session whose progress is lost must not end as if all went well.
int App::last_commit(int rc) {
  if (store_->commit()) return rc;
  const std::string why = store_->last_error();
  say("the progress of this session could not be saved (" + why + "); the profile keeps what was saved before");
  if (window_ != nullptr && options_.script.empty() && renderer_) {
    game_->show_message("PROGRESS NOT SAVED", game_->words().format("The progress of this session could not be saved: {}", {why}));
    draw_whole();
    SDL_RenderPresent(sdl_renderer_);
    SDL_Delay(3000);
  }
  return rc != 0 ? rc : 3;
}

void App::frame(double dt) {
  tell_link_failures();
  front_->frame(dt);
  commit();
  follow_text_input();
}

// SDL sends typed text (and shows a phone's keyboard) only while asked to.
void App::follow_text_input() {
  if (front_->input().wants_text() == text_input_) return;
  text_input_ = front_->input().wants_text();
  if (text_input_) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

// The caret blinks once a second, lit for the first 0.55 s of it.
constexpr double caret_lit = 0.55;

// Only what changed since the last frame, and nothing at all (false) when nothing did:
// the tree is not even laid out then.
bool App::draw() {
  Input& input = front_->input();
  Renderer::Marks marks;
  marks.pressed = input.pressed();
  marks.hovered = input.hovered();
  marks.focused = input.focused();
  marks.key_focus = input.key_focus();
  marks.caret = marks.focused != nullptr && std::fmod(game_->clock().now(), 1.0) < caret_lit;
  game_->tree().set_pixel_grid(renderer_->viewport().scale);  // scrolled content on this output's pixels
  if (!renderer_->stale(game_->tree(), marks)) return false;
  return renderer_->draw_changes(input.lay_out(), game_->tree(), marks);
}

// A frame of its own for a shot or a last message, drawn whatever changed.
void App::draw_whole() {
  renderer_->invalidate();
  draw();
}

bool App::window_shown() const {
  return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
}

// How long the loop may sleep for input: until a paused sequence goes on, the caret
// blinks, or the next idle turn.
double App::until_next_step() const {
  const FrameClock& clock = game_->clock();
  double wait = std::min(idle_turn, clock.next_due() - clock.now());
  if (front_->input().focused() != nullptr) {
    const double in = std::fmod(clock.now(), 1.0);
    wait = std::min(wait, in < caret_lit ? caret_lit - in : 1.0 - in);
  }
  return std::max(0.0, wait);
}

Vec2 App::window_to_canvas(int x, int y) const {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  const Viewport& v = renderer_->viewport();
  // Window points to output pixels (they differ on high-density screens).
  const float sx = ww > 0 ? static_cast<float>(v.width) / static_cast<float>(ww) : 1.f;
  const float sy = wh > 0 ? static_cast<float>(v.height) / static_cast<float>(wh) : 1.f;
  return v.to_canvas(static_cast<float>(x) * sx, static_cast<float>(y) * sy);
}

void App::key(SDL_Keycode k, Uint16 mod) {
  Input& in = front_->input();
  switch (k) {
    case SDLK_ESCAPE: in.key(Key::escape); break;
    case SDLK_BACKSPACE: in.key(Key::backspace); break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: in.key(Key::enter); break;
    case SDLK_SPACE:
      if (!in.wants_text()) in.key(Key::space);  // in a field it comes as typed text
      break;
    case SDLK_UP: in.key(Key::up); break;
    case SDLK_DOWN: in.key(Key::down); break;
    case SDLK_LEFT: in.key(Key::left); break;
    case SDLK_RIGHT: in.key(Key::right); break;
    case SDLK_TAB: in.key((mod & KMOD_SHIFT) != 0 ? Key::back_tab : Key::tab); break;
    case SDLK_F11:
      set_fullscreen(!fullscreen());  // the settings screen reads the window when it opens
      break;
    default: break;
  }
}

void App::set_fullscreen(bool on) {
  if (window_ == nullptr || on == fullscreen()) return;
  if (on) remember_window(false);  // the windowed size, before it becomes the screen's
  SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (renderer_) renderer_->resize();
  remember_window(true);
}

bool AppWindow::fullscreen() const { return app_.fullscreen(); }
void AppWindow::set_fullscreen(bool on) { app_.set_fullscreen(on); }
void AppWindow::quit() { app_.quit(); }

void App::handle(const SDL_Event& ev) {
  switch (ev.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_WINDOWEVENT:
      switch (ev.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          renderer_->resize();
          remember_window(false);
          break;
        // Shown again after being hidden, minimised or covered: what it showed may be gone.
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED: renderer_->invalidate(); break;
        default: break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (ev.button.button == SDL_BUTTON_LEFT) front_->input().pointer_down(window_to_canvas(ev.button.x, ev.button.y));
      break;
    case SDL_MOUSEMOTION: front_->input().pointer_move(window_to_canvas(ev.motion.x, ev.motion.y)); break;
    case SDL_MOUSEBUTTONUP:
      if (ev.button.button == SDL_BUTTON_LEFT) front_->input().pointer_up(window_to_canvas(ev.button.x, ev.button.y));
      break;
    case SDL_MOUSEWHEEL: {
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      float notches = ev.wheel.preciseY != 0 ? ev.wheel.preciseY : static_cast<float>(ev.wheel.y);
      if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      front_->input().wheel(window_to_canvas(x, y), notches);
      break;
    }
    case SDL_KEYDOWN: key(ev.key.keysym.sym, ev.key.keysym.mod); break;
    case SDL_CONTROLLERDEVICEADDED: pads_.add(ev.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: pads_.remove(ev.cdevice.which); break;
    case SDL_CONTROLLERBUTTONDOWN:
      if (const auto k = desktop::Gamepads::key_for_button(ev.cbutton.button)) front_->input().key(*k);
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (const auto k = pads_.key_for_axis(ev.caxis.which, ev.caxis.axis, ev.caxis.value)) front_->input().key(*k);
      break;
    case SDL_TEXTINPUT: front_->input().text(ev.text.text); break;
    default: break;
  }
  follow_text_input();
}

// What the first frame need not wait for: the window's icon, the reminders' commands, the sound, the pads.
void App::after_first_frame() {
  if (iconed_) return;
  iconed_ = true;
  // A script is automation: it is never heard. A machine without sound plays on silent.
  if (options_.sound && options_.script.empty()) {
    std::string why;
    auto device = desktop::SdlAudio::open(why);
    if (!device) say("no sound (" + why + "); the game plays on silent");
    audio_.open(std::move(device));
  }
  if (SDL_Surface* icon = desktop::game_icon(64, pictures_.get())) {
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
  }
  notifications_.release();
  // A pad may come or go at any time, and one already plugged in is announced as this starts; scripts use none.
  if (options_.script.empty()) pads_.start();
  // A few window sizes' worth of pictures; the oldest go.
  if (pictures_) pictures_->prune(std::size_t{96} << 20);
}

int App::play() { return play_loop(0); }

int App::play_loop(double seconds) {
  // Touches arrive as mouse events too (SDL's default), so one path serves both.
  auto last = Clock::now();
  const auto end = last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  int turns = 0;
  double sleep = 0;  // seconds to wait for input before the next turn
  while (!quit_) {
    SDL_Event ev;
    const int ms = static_cast<int>(std::ceil(sleep * 1000));
    bool got = ms > 0 ? SDL_WaitEventTimeout(&ev, ms) != 0 : SDL_PollEvent(&ev) != 0;
    while (got) {
      handle(ev);
      commit();
      got = SDL_PollEvent(&ev) != 0;
    }
    const auto now = Clock::now();
    const double dt = std::min(longest_frame, std::chrono::duration<double>(now - last).count());
    last = now;
    frame(dt);
    // A minimised or hidden window draws nothing; the game goes on at the idle pace.
    const bool shown = window_shown();
    const bool drew = shown && draw();
    if (drew) SDL_RenderPresent(sdl_renderer_);
    // Once the first frame has been on screen for a turn.
    if (++turns == 2) after_first_frame();
    if (options_.frames > 0 && turns >= options_.frames) break;
    if (seconds > 0 && now >= end) break;
    // Moving: vsync paces most screens; this keeps the rest at 60 frames a second. Still: the
    // loop sleeps until the next step, and never turns faster than that either.
    const auto next = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frame_seconds));
    sleep = std::chrono::duration<double>(next - Clock::now()).count();
    if (!drew && !(shown && game_->tree().animating_in_view())) sleep = std::max(sleep, until_next_step());
  }
  remember_window(true);
  return 0;
}

int App::play_script() {
  Session session(*front_);
  // Each input and each frame lands in the profile as its own transaction, as at the window.
  session.after_each = [this] {
    SDL_Event ev;
    while (SDL_PollEvent(&ev))
      if (ev.type == SDL_QUIT) quit_ = true;
    // In game time a script outruns any opener: waiting for it makes its outcome land on the same step every run.
    links_.wait_for_children();
    tell_link_failures();
    commit();
    follow_text_input();
  };
  after_first_frame();
  for (const ScriptStep& s : steps_) {
    if (quit_) {
      say(options_.script + ":" + std::to_string(s.line) + ": the window was closed");
      return 1;
    }
    StepResult done;
    if (s.verb == ScriptStep::Verb::idle) {
      renderer_->invalidate();
      if (s.x > 0) play_loop(s.x);
    } else if (s.verb == ScriptStep::Verb::key && s.window_key) {
      key(SDL_GetKeyFromName(s.text.c_str()));
    } else if (s.verb == ScriptStep::Verb::shot) {
      draw_whole();
      std::string why;
      // Never over the profile or its journals, whatever name the script gives them.
      const std::string& p = store_->path();
      if (!renderer_->save_png(s.text, why, {p, p + "-wal", p + "-shm", p + "-journal"})) done.error = "shot: " + why;
    } else {
      done = play_step(session, s);
    }
    commit();
    if (!done) {
      say(options_.script + ":" + std::to_string(s.line) + ": " + done.error);
      return 1;
    }
  }
  return 0;
}

}  // namespace

// --export and --import: the profile alone, no window.
int backup_command(const Options& options) {
  std::string path = options.profile, error;
  if (path.empty()) path = default_profile_path(error);
  if (path.empty()) {
    std::cerr << program_name << ": " << error << "\n";
    return 1;
  }
  auto opened = SqliteStore::open(path);
  if (!opened.store) {
    std::cerr << program_name << ": " << opened.error << "\n";
    return 1;
  }
  if (!opened.kept_aside.empty())
    std::cerr << program_name << ": the profile could not be read; it was kept at " << opened.kept_aside << "\n";
  if (!options.export_file.empty()) {
    error = desktop::export_profile(*opened.store, options.export_file);
    if (!error.empty()) {
      std::cerr << program_name << ": " << error << "\n";
      return 1;
    }
    std::cout << "Exported the profile " << path << " to " << options.export_file << "\n";
    return 0;
  }
  const desktop::ImportResult imported = desktop::import_profile(*opened.store, options.import_file);
  if (!imported.error.empty()) {
    std::cerr << program_name << ": " << imported.error << "\n";
    if (!imported.kept_aside.empty()) std::cerr << "A copy of the profile is at " << imported.kept_aside << "\n";
    return 1;
  }
  std::cout << "Imported " << options.import_file << " into the profile " << path << "\nThe profile as it was is kept at "
            << imported.kept_aside << "\n";
  return 0;
}

int run(const Options& options, MessageBox message_box) {
  App app(options, std::move(message_box));
  return app.run();
}

namespace {

// The program's own game is not freed piece by piece at its end: exit returns all of it at
// once. Held here, it is still reachable for a leak check.
App* last_game = nullptr;

int run_to_the_end(const Options& options) {
  last_game = new App(options, show_error_window);
  const int rc = last_game->run();
  last_game->leave();
  return rc;
}

}  // namespace

int main_entry(int argc, char** argv) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const CommandLine cl = parse_command_line(args);
  std::cout << cl.out;
  std::cerr << cl.err;
  if (!cl.options) return cl.exit_code;
  if (const auto& dir = cl.options->check_design) {
    const std::string folder = !dir->empty() ? *dir : !cl.options->assets.empty() ? cl.options->assets : default_assets_dir();
    const int problems = desktop::check_design_folder(folder, std::cout, std::cerr);
    return problems < 0 ? 2 : problems > 0 ? 1 : 0;
  }
  if (!cl.options->export_file.empty() || !cl.options->import_file.empty()) return backup_command(*cl.options);
  return run_to_the_end(*cl.options);
}

}  // namespace arena::app