// The quest placeholder.
#pragma once

#include "engine/controller.hpp"

namespace arena {

// Not built yet: exists so the game can be assembled and its callers wired.
class Quests : public Controller {
 public:
  using Controller::Controller;

};

}  // namespace arena
