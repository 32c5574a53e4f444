// The cost of boxes on the headless platform: generation of each kind and of the
// ultimate box, a whole middle box driven through its taps frame by frame, and,
// beside them, a bare loop of the same draws and map writes, so the overhead of
// the game's own generation reads as a ratio.
#include <benchmark/benchmark.h>

#include <memory>
#include <numeric>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/profile.hpp"
#include "harness.hpp"

namespace {

using namespace arena;

// Ten owned characters, so every kind draws its full number of them.
const std::vector<std::string> owned{"Kerra", "Olst", "Siv", "Tebb", "Oz Mandro", "Hubo", "Ardle", "Munt", "Pell", "Gurrin"};

// The whole game on the in-memory store, started, with plenty to pay for boxes.
struct Headless {
  arena::testing::Harness harness{20261223};
  MemoryStore& store = harness.store;
  Game* game = nullptr;

  Headless() {
    for (const auto& id : owned) store.set_int(keys::level(id), 1);
    store.set_int(keys::coins, 2'000'000'000);
    game = &harness.boot();
    // Box 1 of the history: a plain box with its gem chance, which leaves the collection as it is.
    game->rate_game.time = 1;
  }
};

void Generate(benchmark::State& state) {
  Headless h;
  auto& b = h.game->box_opening;
  h.store.set_int(keys::box, static_cast<std::int32_t>(state.range(0)));
  for (auto _ : state) {
    b.generate();
    benchmark::DoNotOptimize(b.item_counter);
  }
}
BENCHMARK(Generate)->ArgName("kind")->DenseRange(0, 3)->MinTime(0.2);

void UltimateBoxGenerate(benchmark::State& state) {
  Headless h;
  auto& b = h.game->box_opening;
  for (auto _ : state) {
    b.UltimateBoxGenerate();
    benchmark::DoNotOptimize(b.item_counter);
  }
}
BENCHMARK(UltimateBoxGenerate)->MinTime(0.2);

// A middle box from the button to the close, at 60 frames a second, each tap made
// on the first frame the tap surface takes it.
void WholeMiddleBoxOpening(benchmark::State& state) {
  Headless h;
  Game& g = *h.game;
  Element& button = g.tree().at("main_scene/box_buttons/Mid box");
  Element& tap_panel = g.tree().at("box_scene/tap_panel");
  Element& box_scene = g.tree().at("box_scene");
  std::int64_t frames = 0, taps = 0;
  for (auto _ : state) {
    g.rate_game.time = 1;
    g.press(button);
    while (box_scene.active()) {
      if (g.press(tap_panel)) {
        ++taps;
      } else {
        g.frame(1.0 / 60);
        ++frames;
      }
    }
  }
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  state.counters["taps"] = benchmark::Counter(static_cast<double>(taps), benchmark::Counter::kAvgIterations);
}
BENCHMARK(WholeMiddleBoxOpening)->Unit(benchmark::kMicrosecond)->MinTime(0.2);

// The draws and writes of one middle box, with nothing around them: a source per
// box, coins, two characters out of the owned ones with their points, the gem chance.
void BareMiddleBoxLoop(benchmark::State& state) {
  std::unordered_map<std::string, std::int32_t> profile;
  const std::string coins = "coins", gems = "gems";
  for (const auto& id : owned) profile[id] = 0;
  profile[coins] = 0;
  profile[gems] = 0;
  std::uint64_t seed = 1;
  std::vector<std::size_t> pool;
  for (auto _ : state) {
    Xoshiro random(++seed);
    profile.find(coins)->second += random.range(36, 60);
    pool.resize(owned.size());
    std::iota(pool.begin(), pool.end(), std::size_t{0});
    for (int slot = 0; slot < 2; ++slot) {
      const auto at = static_cast<std::size_t>(random.range(0, static_cast<std::int32_t>(pool.size()) - 1));
      const std::string& id = owned[pool[at]];
      pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
      profile.find(id)->second += random.range(8, 19);
    }
    if (random.range(0, 4) >= 3) profile.find(gems)->second += random.range(3, 5);
    benchmark::DoNotOptimize(profile);
  }
}
BENCHMARK(BareMiddleBoxLoop)->MinTime(0.2);

}  // namespace
