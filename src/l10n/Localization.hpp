// Picks a language table from the system language and installs its words.
#pragma once

#include "engine/controller.hpp"

namespace arena {

// Not built yet: exists so the game can be assembled and its callers wired.
class Localization : public Controller {
 public:
  using Controller::Controller;

};

}  // namespace arena
