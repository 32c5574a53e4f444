// The desktop front-end: the time from starting the program to its first drawn
// frame, the cost of one frame of the busiest screen (the character list with
// all 46 characters) in SDL's software renderer at 1280 x 720, and the peak
// memory of a game that has drawn every screen.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <set>
#include <string>
#include <vector>

#include "core/profile.hpp"
#include "desktop/sqlite_store.hpp"
#include "core/roster.hpp"
#include "harness.hpp"
#include "offscreen_window.hpp"
#include "platform/layout.hpp"
#include "temp_dir.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace arena;

// The program sits beside this benchmark in the build folder (ARENA_PROGRAM may say otherwise).
std::string program() {
  if (const char* p = std::getenv("ARENA_PROGRAM"); p != nullptr && *p != '\0') return p;
  return (fs::read_symlink("/proc/self/exe").parent_path() / "crate-opener-arena").string();
}

struct Run {
  double seconds = 0;
  long peak_kb = 0;
  int status = -1;
};

// A do-nothing service manager first on the program's PATH: its reminders stay off this desktop.
std::string path_with_service_manager() {
  static const testing::TempDir dir("arena-bench-service-manager");
  for (const char* name : {"systemd-run", "systemctl"}) {
    const fs::path script = dir / name;
    if (fs::exists(script)) continue;
    std::ofstream(script) << "#!/bin/sh\nexit 0\n";
    fs::permissions(script, fs::perms::owner_all);
  }
  const char* path = std::getenv("PATH");
  return "PATH=" + dir.path().string() + (path != nullptr ? ":" + std::string(path) : "");
}

// The painted pictures of these runs: kept from run to run as a player's are, unless a benchmark empties it.
const fs::path& cache_home() {
  static const testing::TempDir dir("arena-bench-cache");
  return dir.path();
}

Run spawn(const std::vector<std::string>& args, const std::string& exe = program(), const fs::path& cache = cache_home()) {
  // The window's settings of these runs stay in a folder of their own, away from the user's.
  static const testing::TempDir config("arena-bench-config");
  std::vector<std::string> env{"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", path_with_service_manager(),
                               "XDG_CONFIG_HOME=" + config.path().string(), "XDG_CACHE_HOME=" + cache.string()};
  for (char** e = environ; *e != nullptr; ++e)
    if (std::string(*e).rfind("SDL_", 0) != 0 && std::string(*e).rfind("PATH=", 0) != 0 &&
        std::string(*e).rfind("XDG_CONFIG_HOME=", 0) != 0 && std::string(*e).rfind("XDG_CACHE_HOME=", 0) != 0)
      env.emplace_back(*e);
  std::vector<char*> envp, argv;
  for (auto& s : env) envp.push_back(s.data());
  envp.push_back(nullptr);
  std::vector<std::string> all{exe};
  all.insert(all.end(), args.begin(), args.end());
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  Run r;
  const auto t0 = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), envp.data()) != 0)
    throw std::runtime_error("cannot start " + all[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  posix_spawn_file_actions_destroy(&quiet);
  r.peak_kb = usage.ru_maxrss;
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

std::string sibling(const std::string& name) {
  return (fs::read_symlink("/proc/self/exe").parent_path() / name).string();
}

// From starting the program to the end of its first frame on screen (and its exit, which
// this includes, so the figure errs high). fresh 0: a returning player's profile; 1: a fresh one.
// sound 1: the sounds are made and SDL's (dummy) audio device opened; 0: --no-sound.
void FirstFrame(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / ("arena-first-frame-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string profile = (dir / "profile.sqlite3").string();
  const bool fresh = state.range(0) == 1;
  const std::vector<std::string> sound = state.range(1) == 1 ? std::vector<std::string>{} : std::vector<std::string>{"--no-sound"};
  auto args = [&](const std::string& at) {
    std::vector<std::string> a{"--profile", at, "--frames", "1"};
    a.insert(a.end(), sound.begin(), sound.end());
    return a;
  };
  if (!fresh && spawn(args(profile)).status != 0) state.SkipWithError("the program failed");
  long peak = 0;
  for (auto _ : state) {
    if (fresh) {
      fs::remove_all(dir / "p");
      fs::create_directories(dir / "p");
    }
    const Run r = spawn(args(fresh ? (dir / "p" / "profile.sqlite3").string() : profile));
    if (r.status != 0) {
      state.SkipWithError("the program failed");
      break;
    }
    state.SetIterationTime(r.seconds);
    peak = std::max(peak, r.peak_kb);
  }
  state.counters["peak_rss_MB"] = static_cast<double>(peak) / 1024.0;
  fs::remove_all(dir);
}
BENCHMARK(FirstFrame)->ArgNames({"fresh", "sound"})->ArgsProduct({{0, 1}, {0, 1}})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

std::string font_file() {
  std::string error;
  const auto files = desktop::find_fonts(error);
  if (!files) throw std::runtime_error(error);
  return files->regular;
}

std::string size_of(int height) { return height == 1080 ? "1920x1080" : "1280x720"; }

// A profile past its first start (consent given, a name chosen), with coins for the boxes.
std::string returning_profile(const fs::path& dir) {
  const std::string profile = (dir / "returning.sqlite3").string();
  if (fs::exists(profile)) return profile;
  auto opened = SqliteStore::open(profile);
  if (!opened.store) throw std::runtime_error(opened.error);
  opened.store->set_int(keys::agree, 2);
  opened.store->set_text(keys::nickname, "Bench");
  opened.store->set_int(keys::coins, 1'000'000);
  opened.store->commit();
  return profile;
}

const fs::path& scratch() {
  static const testing::TempDir dir("arena-bench-start");
  return dir.path();
}

void report(benchmark::State& state, const Run& r) {
  if (r.status != 0) {
    state.SkipWithError("the program failed");
    return;
  }
  state.SetIterationTime(r.seconds);
  state.counters["peak_MiB"] = static_cast<double>(r.peak_kb) / 1024.0;
}

// Empties the pictures of the cache folder `home` for a run with none painted; true when a run
// with them painted needs an earlier run to paint them first (the first at that height).
bool ready_cache(const fs::path& home, std::set<int>& warm, bool painted, int height) {
  if (!painted) {
    fs::remove_all(home / "crate-opener-arena");
    warm.clear();
    return false;
  }
  return warm.insert(height).second;
}

// From starting the program to its exit after the first frame it presented, at 720p or
// 1080p (argument 0), on a returning player's profile or a fresh one (argument 1), with the
// pictures painted at an earlier start (argument 2: 1) or never yet (0: the very first start).
void Start(benchmark::State& state) {
  const int height = static_cast<int>(state.range(0));
  const bool fresh = state.range(1) == 1;
  const bool painted = state.range(2) == 1;
  const std::string profile = fresh ? (scratch() / "fresh.sqlite3").string() : returning_profile(scratch());
  const std::vector<std::string> args{"--profile", profile, "--frames", "1", "--size", size_of(height)};
  for (auto _ : state) {
    if (fresh)
      for (const char* end : {"", "-wal", "-shm", ".lock"}) fs::remove(profile + end);
    static std::set<int> warm;  // heights whose pictures are in the cache
    if (ready_cache(cache_home(), warm, painted, height)) {
      spawn(args);  // the earlier start
      if (fresh)
        for (const char* end : {"", "-wal", "-shm", ".lock"}) fs::remove(profile + end);
    }
    report(state, spawn(args));
  }
}
BENCHMARK(Start)
    ->ArgsProduct({{720, 1080}, {0, 1}, {0, 1}})
    ->ArgNames({"height", "fresh", "painted"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The baseline: the bare SDL program, one text and one present.
void BareStart(benchmark::State& state) {
  const int height = static_cast<int>(state.range(0));
  static const std::string font = font_file();
  for (auto _ : state)
    report(state, spawn({std::to_string(height == 1080 ? 1920 : 1280), std::to_string(height), font}, sibling("bare_window")));
}
BENCHMARK(BareStart)->Arg(720)->Arg(1080)->ArgName("height")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// Peak memory after ten middle boxes and the character list, with the pictures painted at an
// earlier run (argument 1: 1), as a returning player has them, or none yet (0). In a cache folder
// of its own: the start figures' runs empty theirs.
void PeakAfterBoxes(benchmark::State& state) {
  const int height = static_cast<int>(state.range(0));
  const bool painted = state.range(1) == 1;
  const fs::path script = scratch() / "boxes.script";
  if (!fs::exists(script)) {
    std::ofstream out(script);
    // Each step drawn by the window's own loop, as a player would see it.
    for (int i = 0; i < 10; ++i)
      out << "await main_scene/box_buttons/Mid box\npress main_scene/box_buttons/Mid box\nidle 0.3\n"
             "tap-through box_scene/tap_panel\nidle 0.1\n";
    out << "await main_scene/skirmers_button\npress main_scene/skirmers_button\nidle 0.5\n";
  }
  static const testing::TempDir cache("arena-bench-boxes-cache");
  static std::set<int> warm;  // heights whose pictures are in that cache
  const std::string profile = returning_profile(scratch());
  const std::vector<std::string> args{"--profile", profile, "--script", script.string(), "--seed", "7", "--size", size_of(height)};
  for (auto _ : state) {
    if (ready_cache(cache.path(), warm, painted, height)) spawn(args, program(), cache.path());  // the earlier run
    report(state, spawn(args, program(), cache.path()));
  }
}
BENCHMARK(PeakAfterBoxes)
    ->ArgsProduct({{720, 1080}, {1, 0}})
    ->ArgNames({"height", "painted"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The whole game on the in-memory store, a returning player's, drawn off screen in software.
struct Drawn {
  arena::testing::Harness harness{20261223};
  Game* game = nullptr;
  Layout layout;
  bench::OffscreenWindow w;

  explicit Drawn(int height = 720) : w(height == 1080 ? 1920 : 1280, height) {
    for (const auto& c : roster()) harness.store.set_int(keys::level(c.id), 1);  // every character owned: 46 buttons
    harness.store.set_int(keys::agree, 2);
    harness.store.set_text(keys::nickname, "Bench");
    harness.store.set_int(keys::coins, 1'000'000);
    game = &harness.boot();
  }

  // Brings one screen in front of the others.
  void show(Element& root) {
    int top = 0;
    for (const auto& r : game->tree().roots()) top = std::max(top, r->layer());
    root.set_active(true);
    root.set_distance(95);
    root.set_layer(top + 1);
  }

  // The way a player comes to each screen: 0 the menu, the list, the road, the pass, the shop, the play.
  void go(int screen) {
    static const char* const ways[] = {"", "main_scene/skirmers_button", "main_scene/road_panel/road_button",
                                       "main_scene/pass_panel/pass_button", "main_scene/side_buttons/shop_button",
                                       "main_scene/play_panel/play_button"};
    if (screen > 0 && !harness.tap(ways[screen])) throw std::runtime_error(std::string("cannot press ") + ways[screen]);
    if (screen == 5) harness.wait_until_pressable("play_scene/back");
    harness.run_for(2);
  }

  void draw() {
    layout.compute(game->tree());
    w.draw(layout);
  }
  // A frame as the program's loop draws it: only what changed, presented when anything did.
  void draw_changes() {
    game->tree().set_pixel_grid(w.renderer->viewport().scale);
    if (!w.renderer->stale(game->tree(), {})) return;
    layout.compute(game->tree());
    if (w.renderer->draw_changes(layout, game->tree(), {})) SDL_RenderPresent(w.sdl);
  }
  // A text of the front-most screen in full view, to change.
  Element& some_text() {
    layout.compute(game->tree());
    const auto& all = layout.placed();
    for (std::size_t i = all.size(); i-- > 0;)
      if (all[i].shown && all[i].element->kind() == ElementKind::text && !all[i].element->text().empty() &&
          all[i].rect.w > 20 && all[i].clip.intersect(all[i].rect).w >= all[i].rect.w * 0.99f &&
          all[i].clip.intersect(all[i].rect).h >= all[i].rect.h * 0.99f)
        return *all[i].element;
    throw std::runtime_error("no text shown");
  }
};

// What every frame is held against: clearing the window and presenting it.
void ClearPresent(benchmark::State& state) {
  bench::OffscreenWindow w(state.range(0) == 1080 ? 1920 : 1280, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    SDL_SetRenderDrawColor(w.sdl, 0, 0, 0, 255);
    SDL_RenderClear(w.sdl);
    SDL_RenderPresent(w.sdl);
  }
}
BENCHMARK(ClearPresent)->Arg(720)->Arg(1080)->ArgName("height")->Unit(benchmark::kMillisecond);

// One frame after one text of the screen changed: laid out, drawn where it changed, presented.
void ChangeFrame(benchmark::State& state) {
  Drawn d(static_cast<int>(state.range(1)));
  d.go(static_cast<int>(state.range(0)));
  d.draw_changes();
  Element& text = d.some_text();
  const std::string was = text.text();
  bool longer = false;
  for (auto _ : state) {
    longer = !longer;
    text.set_text(longer ? was + "1" : was);
    d.draw_changes();
  }
  const SDL_Rect r = d.w.renderer->redrawn();
  state.SetLabel(text.path() + " " + std::to_string(r.w) + "x" + std::to_string(r.h) + " " +
                 std::to_string(d.w.renderer->drawn().size()) + " drawn");
}
BENCHMARK(ChangeFrame)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {720, 1080}})
    ->ArgNames({"screen", "height"})
    ->Unit(benchmark::kMillisecond);

// The same screens drawn whole, as after a resize or an uncovered window.
void WholeFrame(benchmark::State& state) {
  Drawn d(static_cast<int>(state.range(1)));
  d.go(static_cast<int>(state.range(0)));
  d.draw_changes();
  for (auto _ : state) {
    d.w.renderer->invalidate();
    d.draw_changes();
  }
}
BENCHMARK(WholeFrame)->ArgsProduct({{0, 1, 2, 3, 4, 5}, {720, 1080}})->ArgNames({"screen", "height"})->Unit(benchmark::kMillisecond);

// A frame of the road (argument 2) or the pass (3; 6: the pass with its top track bought, no
// see-through lock over it) scrolled by half a wheel notch, at 720p.
void ScrollFrame(benchmark::State& state) {
  const int screen = static_cast<int>(state.range(0));
  Drawn d;
  if (screen == 6) d.harness.store.set_int("pass", 1);
  d.go(screen == 6 ? 3 : screen);
  d.draw_changes();
  const Vec2 at{960, 600};
  int step = 0;
  for (auto _ : state) {
    // Along and back, so every frame moves.
    d.game->input().wheel(at, (step++ / 20) % 2 == 0 ? -0.5f : 0.5f);
    d.game->frame(1.0 / 60);
    d.draw_changes();
  }
  const auto& r = *d.w.renderer;
  state.SetLabel(std::to_string(r.moved_area()) + " px moved, " + std::to_string(r.redrawn_area()) + " drawn, " +
                 std::to_string(r.drawn().size()) + " elements");
}
BENCHMARK(ScrollFrame)->Arg(2)->Arg(3)->Arg(6)->ArgName("screen")->Unit(benchmark::kMillisecond);

// A frame of a middle box's opening at 1080p, from the box to its last reward, over and over.
void RevealFrame(benchmark::State& state) {
  Drawn d(1080);
  d.draw_changes();
  for (auto _ : state) {
    state.PauseTiming();
    if (!d.harness.shown("box_scene")) {
      d.harness.tap("main_scene/box_buttons/Mid box");
    } else if (can_press(d.harness.at("box_scene/tap_panel")) && !d.game->tree().animating_in_view()) {
      d.harness.press("box_scene/tap_panel");
    }
    d.game->frame(1.0 / 60);
    state.ResumeTiming();
    d.draw_changes();
  }
}
BENCHMARK(RevealFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

long peak_rss_kb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

// Every screen drawn in turn, then a second of frames of the list scrolled end to end.
void PeakMemory(benchmark::State& state) {
  for (auto _ : state) {
    Drawn d;
    for (const auto& r : d.game->tree().roots()) {
      d.show(*r);
      d.game->frame(1.0 / 60);
      d.draw();
    }
    Element& list = d.game->tree().at("skirmer_scene/list");
    d.show(d.game->tree().at("skirmer_scene"));
    for (int i = 0; i < 60; ++i) {
      list.set_scroll(clamp_scroll(list, {0, static_cast<float>(i) * 100}));
      d.game->frame(1.0 / 60);
      d.draw();
    }
  }
  state.counters["peak_rss_MB"] = static_cast<double>(peak_rss_kb()) / 1024.0;
}
BENCHMARK(PeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
