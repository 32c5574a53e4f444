// The skin catalog: every character's skin pictures.
#pragma once

#include "engine/controller.hpp"

namespace arena {

// Not built yet: exists so the game can be assembled and its callers wired.
class SkirmersUpgradeSkins : public Controller {
 public:
  using Controller::Controller;

};

}  // namespace arena
