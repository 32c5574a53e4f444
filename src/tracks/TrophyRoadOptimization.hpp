// Culling of the trophy road's long scrolled track.
#pragma once

#include "engine/controller.hpp"

namespace arena {

// Not built yet: exists so the game can be assembled and its callers wired.
class TrophyRoadOptimization : public Controller {
 public:
  using Controller::Controller;

};

}  // namespace arena
