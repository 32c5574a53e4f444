// The trophy road.
#pragma once

#include "engine/controller.hpp"

namespace arena {

// Not built yet: exists so the game can be assembled and its callers wired.
class TrothyRoad : public Controller {
 public:
  using Controller::Controller;
  // Re-checks the road's milestones after the trophies changed (hook until the road is built).
  void CheckCups() {}
  // Records the next road reward as claimed.
  void goNextLvl() {}
};

}  // namespace arena
