// The character list, the details screen, upgrade and selection.
#pragma once

#include "game/controller.hpp"

namespace arena {

// Not built yet: exists so the game can be assembled and its callers wired.
class skirmers : public Controller {
 public:
  using Controller::Controller;

};

}  // namespace arena
