// The daily reminder notifications.
#pragma once

#include "engine/controller.hpp"

namespace arena {

// Not built yet: exists so the game can be assembled and its callers wired.
class Notification : public Controller {
 public:
  using Controller::Controller;

};

}  // namespace arena
