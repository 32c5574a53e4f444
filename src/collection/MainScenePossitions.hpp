// Where the chosen character and its shadow stand on the main menu.
#pragma once

#include "engine/controller.hpp"

namespace arena {

// Not built yet: exists so the game can be assembled and its callers wired.
class MainScenePossitions : public Controller {
 public:
  using Controller::Controller;

};

}  // namespace arena
