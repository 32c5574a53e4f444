// Culling of the trophy road's long scrolled track: of its 17 sections only the
// three around the visible part stay shown, checked once every fixed step.
#pragma once

#include <array>

#include "engine/controller.hpp"
#include "tracks/TrackWindows.hpp"

namespace arena {

class TrophyRoadOptimization : public Controller {
 public:
  static constexpr int sections = 17;
  // Positions of the road's content at which sections come and go.
  static constexpr std::array<TrackWindow, 16> windows{{
      {14300, 14500, -1, 1, -1, -1},
      {12600, 12800, -1, 0, 2, 3},
      {10750, 10950, 0, 1, 3, 4},
      {8900, 9100, 1, 2, 4, 5},
      {7200, 7400, 2, 3, 5, 6},
      {5350, 5550, 3, 4, 6, 7},
      {3400, 3600, 4, 5, 7, 8},
      {1550, 1750, 5, 6, 8, 9},
      {-350, -150, 6, 7, 9, 10},
      {-2200, -2000, 7, 8, 10, 11},
      {-4100, -3900, 8, 9, 11, 12},
      {-5950, -5750, 9, 10, 12, 13},
      {-7850, -7650, 10, 11, 13, 14},
      {-9700, -9500, 11, 12, 14, 15},
      {-11550, -11350, 12, 13, 15, 16},
      {-13450, -13250, 13, 14, 16, -1},
  }};

  using Controller::Controller;

  void bind() override;
  void start() override;  // checks on every fixed step from now on

  // Reads the content's position and applies the windows passed since the last check
  // and the window it lies in, if any.
  void check();

  Element* Scrol = nullptr;  // the road's scrolled content
  std::array<Element*, sections> TrophyRoadParts{};
  float possition = 0;

 private:
  float last_ = 0;  // the position of the last check: a move since then passes the windows between
  Element* scene_ = nullptr;
  Element* view_ = nullptr;
};

}  // namespace arena
