// The idle motion of the closed box on the box screen.
#pragma once

#include "game/controller.hpp"

namespace arena {

// Not built yet: exists so the game can be assembled and its callers wired.
class box_mooving : public Controller {
 public:
  using Controller::Controller;

};

}  // namespace arena
