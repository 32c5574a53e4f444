// Culling of the season pass's long scrolled track: of its 7 sections (each a
// stretch of the top track, the bottom track and the midline) only those around
// the visible part stay shown, checked once every frame.
#pragma once

#include <array>

#include "engine/controller.hpp"
#include "tracks/TrackWindows.hpp"

namespace arena {

class SkirmPassOptimization : public Controller {
 public:
  static constexpr int sections = 7;
  // Positions of the pass's content at which sections come and go.
  static constexpr std::array<TrackWindow, 7> windows{{
      {4100, 4200, -1, 1, -1, -1},
      {2700, 2800, -1, 0, 2, 3},
      {1400, 1500, 0, 1, 3, 4},
      {0, 100, 1, 2, 4, 5},
      {-1200, -1100, 2, 3, 5, 6},
      {-2500, -2400, 3, 4, 6, -1},
      {-3800, -3700, 4, 5, -1, -1},
  }};

  using Controller::Controller;

  void bind() override;
  void start() override;  // checks on every frame from now on

  // Reads the content's position and applies the windows passed since the last check
  // and the window it lies in, if any.
  void check();

  Element* Scrol = nullptr;  // the pass's scrolled content
  std::array<Element*, sections> top{};
  std::array<Element*, sections> bot{};
  std::array<Element*, sections> midLine{};
  float possition = 0;

 private:
  float last_ = 0;  // the position of the last check: a move since then passes the windows between
  Element* scene_ = nullptr;
  Element* view_ = nullptr;
};

}  // namespace arena
