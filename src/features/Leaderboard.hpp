// The leaderboard.
#pragma once

#include "engine/controller.hpp"

namespace arena {

// Not built yet: exists so the game can be assembled and its callers wired.
class Leaderboard : public Controller {
 public:
  using Controller::Controller;

};

}  // namespace arena
