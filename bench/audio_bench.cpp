// Sound: what one buffer of the audio device's callback costs (1024 stereo frames,
// 21 ms of sound at 48 kHz) with nothing, the loop, and many effects at once; and
// the start-up cost of making every clip in code. The program's start with sound
// and without is FirstFrame in desktop_bench.
#include <benchmark/benchmark.h>

#include <vector>

#include "desktop/mixer.hpp"
#include "desktop/sounds.hpp"

namespace {

using namespace arena;
using arena::desktop::Mixer;
using arena::desktop::SoundBank;

constexpr std::size_t buffer_frames = 1024;

const SoundBank& bank() {
  static const SoundBank b;
  return b;
}

// effects: how many play at once (kept playing by starting each again as it ends); loop: the menu loop on.
void MixBuffer(benchmark::State& state) {
  const auto effects = static_cast<int>(state.range(0));
  const bool loop = state.range(1) == 1;
  Mixer m(bank());
  m.set_volumes({.sound = 0.8f, .music = 0.25f});
  if (loop) m.music(Music::menus);
  std::vector<float> out(2 * buffer_frames);
  for (auto _ : state) {
    while (m.playing() < effects) m.play(Sound::new_chromatic);
    m.mix(out.data(), buffer_frames);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["buffer_ms"] = 1000.0 * buffer_frames / desktop::sample_rate;
}
BENCHMARK(MixBuffer)->ArgNames({"effects", "loop"})->ArgsProduct({{0, 1, 4, 16}, {0, 1}})->Unit(benchmark::kMicrosecond);

// Every effect and the loop, made at start.
void MakeSoundBank(benchmark::State& state) {
  for (auto _ : state) {
    SoundBank b;
    benchmark::DoNotOptimize(b.clip(Sound::press).data());
  }
}
BENCHMARK(MakeSoundBank)->Unit(benchmark::kMillisecond)->MinTime(0.5);

}  // namespace
