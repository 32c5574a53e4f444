// The season pass.
#pragma once

#include "engine/controller.hpp"

namespace arena {

// Not built yet: exists so the game can be assembled and its callers wired.
class SkirmPass : public Controller {
 public:
  using Controller::Controller;
  // Adds the pass points of a play to the pass (hook until the pass is built).
  void addPassPoints(std::int32_t points) { (void)points; }

};

}  // namespace arena
