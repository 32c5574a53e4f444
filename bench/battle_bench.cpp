// The cost of one play's battles on the headless platform: `fight` with its four
// panels, and beside it a bare loop of the same draws and writes (texts into
// strings, trophies into a map), so the game's own overhead reads as a ratio.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <unordered_map>

#include "core/profile.hpp"
#include "core/roster.hpp"
#include "harness.hpp"

namespace {

using namespace arena;

constexpr std::int32_t start_cups = 126;

void Fight(benchmark::State& state) {
  arena::testing::Harness harness{20261223};
  harness.store.set_int(keys::points("Kerra"), 0);
  Game& g = harness.boot();
  for (auto _ : state) {
    // Every play from the same count, so each takes the same road (four certain wins).
    harness.store.set_int(keys::trophies("Kerra"), start_cups);
    g.play.fight();
    benchmark::DoNotOptimize(g.play.passCoins);
  }
}
BENCHMARK(Fight)->MinTime(0.2);

// One play's 64 draws and its writes, with nothing around them: per panel the six
// slots' level and trophy texts, five names and six pictures, the result word and
// change; then the two trophy keys and the texts shown after the battles.
void BareFightLoop(benchmark::State& state) {
  std::unordered_map<std::string, std::int32_t> profile;
  const std::string own = "Kerracups", total = "cups";
  profile[own] = start_cups;
  profile[total] = 0;
  std::array<std::string, 4 * 25> panel_texts;
  std::array<std::string, 8> after_texts;
  std::uint64_t seed = 1;
  for (auto _ : state) {
    Xoshiro random(++seed);
    std::int32_t c = start_cups, pass = 0;
    std::size_t t = 0;
    for (int panel = 0; panel < 4; ++panel) {
      panel_texts[t++] = std::to_string(1);
      panel_texts[t++] = std::to_string(c);
      panel_texts[t++] = "icon/Kerra";
      for (int s = 1; s < 6; ++s) {
        const std::string_view id = id_at(random.range(0, s == 4 ? 38 : 42));
        panel_texts[t++] = std::to_string(1 + random.range(0, 2));
        panel_texts[t++] = std::string(id);
        panel_texts[t++] = "icon/" + std::string(id);
      }
      for (int s = 1; s < 6; ++s)
        panel_texts[t++] = std::to_string(c + (c >= 21 ? random.range(-20, 19) : random.range(0, 19)));
      const bool won = random.range(0, 149) < 300 - c;
      panel_texts[t++] = won ? "VICTORY" : "DEFIT";
      panel_texts[t++] = won ? "+8" : "-6";
      c += won ? 8 : -6;
      pass += won ? 10 : 0;
    }
    const std::int32_t change = c - profile[own];
    profile[own] = c;
    profile[total] += change;
    for (std::size_t i = 0; i < after_texts.size(); ++i) after_texts[i] = std::to_string(profile[total] + pass);
    benchmark::DoNotOptimize(panel_texts);
    benchmark::DoNotOptimize(after_texts);
    profile[own] = start_cups;
  }
}
BENCHMARK(BareFightLoop)->MinTime(0.2);

}  // namespace
