// The consent screen's text in the player's language.
#pragma once

#include "engine/controller.hpp"

namespace arena {

// Not built yet: exists so the game can be assembled and its callers wired.
class gdpr_translate : public Controller {
 public:
  using Controller::Controller;

};

}  // namespace arena
