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
#include <string>
#include <vector>

#include "core/profile.hpp"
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

Run spawn(const std::vector<std::string>& args) {
  // The window's settings of these runs stay in a folder of their own, away from the user's.
  static const testing::TempDir config("arena-bench-config");
  std::vector<std::string> env{"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", path_with_service_manager(),
                               "XDG_CONFIG_HOME=" + config.path().string()};
  for (char** e = environ; *e != nullptr; ++e)
    if (std::string(*e).rfind("SDL_", 0) != 0 && std::string(*e).rfind("PATH=", 0) != 0 &&
        std::string(*e).rfind("XDG_CONFIG_HOME=", 0) != 0)
      env.emplace_back(*e);
  std::vector<char*> envp, argv;
  for (auto& s : env) envp.push_back(s.data());
  envp.push_back(nullptr);
  std::vector<std::string> all{program()};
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

// The whole game on the in-memory store, drawn off screen in software at 1280 x 720.
struct Drawn {
  arena::testing::Harness harness{20261223};
  Game* game = nullptr;
  Layout layout;
  bench::OffscreenWindow w;

  Drawn() {
    for (const auto& c : roster()) harness.store.set_int(keys::level(c.id), 1);  // every character owned: 46 buttons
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

  void draw() {
    layout.compute(game->tree());
    w.draw(layout);
  }
};

// One frame of the character list: laying the tree out, drawing it, presenting it.
void DrawCharacterList(benchmark::State& state) {
  Drawn d;
  d.show(d.game->tree().at("skirmer_scene"));
  d.draw();  // pictures and texts are made once, then cached
  for (auto _ : state) d.draw();
  std::size_t buttons = 0;
  for (const Placed& p : d.layout.placed())
    if (p.shown && p.element->kind() == ElementKind::button) ++buttons;
  state.counters["buttons_shown"] = static_cast<double>(buttons);
}
BENCHMARK(DrawCharacterList)->Unit(benchmark::kMillisecond)->MinTime(1.0);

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
