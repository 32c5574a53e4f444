// The box counter and the rate prompt.
#pragma once

#include "game/controller.hpp"

namespace arena {

// Not built yet: exists so the game can be assembled and its callers wired.
class rate_game : public Controller {
 public:
  using Controller::Controller;
  std::int32_t time = 1;
};

}  // namespace arena
