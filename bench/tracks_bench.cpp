// One scroll step of the season pass: the content moved by a finger's step, one
// frame of the game (the culling's check among it), and the tree laid out (and,
// with the desktop built, drawn in software at 1280 x 720). Each beside the same
// step with every section kept shown, as the pass would be without its culling.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include "harness.hpp"
#include "platform/layout.hpp"

#if __has_include(<SDL.h>)
#include <SDL.h>
#include <SDL_ttf.h>

#include "offscreen_window.hpp"
#define ARENA_BENCH_DRAWS 1
#endif

namespace {

using namespace arena;

constexpr float step = 40;  // design units a frame, a brisk swipe

struct PassScroll {
  testing::Harness harness{20261223};
  Game* game = nullptr;
  Element* view = nullptr;
  float end = 0;
  float at = 0;
  float direction = 1;

  PassScroll() {
    game = &harness.boot();
    game->SkirmPass.GoToSkirmPass();
    view = &game->tree().at("PassScene/track");
    end = clamp_scroll(*view, {1e9f, 0}).x;
  }

  // Back and forth over the whole pass, so every window is passed in turn.
  void scroll() {
    at += direction * step;
    if (at >= end || at <= 0) {
      at = std::clamp(at, 0.f, end);
      direction = -direction;
    }
    view->set_scroll({at, 0});
    game->frame(1.0 / 60);
  }

  // Without culling: every section stays shown whatever the position.
  void show_everything() {
    auto& o = game->SkirmPassOptimization;
    for (int i = 0; i < SkirmPassOptimization::sections; ++i) {
      o.top[i]->set_active(true);
      o.bot[i]->set_active(true);
      o.midLine[i]->set_active(true);
    }
  }
};

std::size_t shown_count(const Layout& layout) {
  std::size_t n = 0;
  for (const Placed& p : layout.placed()) n += p.shown;
  return n;
}

// Argument 1: with the culling; 0: every section shown.
void PassScrollStepLaidOut(benchmark::State& state) {
  PassScroll p;
  const bool culled = state.range(0) == 1;
  Layout layout;
  std::size_t shown = 0, steps = 0;
  for (auto _ : state) {
    p.scroll();
    if (!culled) p.show_everything();
    layout.compute(p.game->tree());
    shown += shown_count(layout);
    ++steps;
  }
  state.counters["elements_shown"] = static_cast<double>(shown) / static_cast<double>(std::max<std::size_t>(steps, 1));
}
BENCHMARK(PassScrollStepLaidOut)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

#ifdef ARENA_BENCH_DRAWS
using Window = bench::OffscreenWindow;

// Argument 1: with the culling; 0: every section shown.
void PassScrollStepDrawn(benchmark::State& state) {
  PassScroll p;
  Window w;
  const bool culled = state.range(0) == 1;
  Layout layout;
  // One pass over the whole track first: pictures and texts are made once, then cached.
  for (float s = 0; s <= p.end; s += 200) {
    p.view->set_scroll({s, 0});
    p.show_everything();
    layout.compute(p.game->tree());
    w.draw(layout, false);
  }
  for (auto _ : state) {
    p.scroll();
    if (!culled) p.show_everything();
    layout.compute(p.game->tree());
    w.draw(layout);
  }
}
BENCHMARK(PassScrollStepDrawn)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(1.0);
#endif

}  // namespace
