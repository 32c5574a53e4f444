// The economy simulator's speed: one player of 120 days of the default strategy on one
// core, the game headless. Players per second per core is the inverse of its time.
#include <benchmark/benchmark.h>

#include "platform/files/folder_assets.hpp"
#include "platform/headless/memory_assets.hpp"
#include "sim/economy.hpp"

namespace {

void BM_EconomyPlayer120Days(benchmark::State& state) {
  const arena::FolderAssets folder(ARENA_ASSETS_DIR);
  const arena::MemoryAssets assets(folder);
  arena::sim::Strategy strategy;
  strategy.days = 120;  // as in the README's report
  std::uint64_t seed = 1;
  for (auto _ : state) benchmark::DoNotOptimize(arena::sim::play(strategy, seed++, assets));
  state.counters["players_per_second_per_core"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EconomyPlayer120Days)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
