// The connectivity gate.
#pragma once

#include "engine/controller.hpp"

namespace arena {

// Not built yet: exists so the game can be assembled and its callers wired.
class check_connection : public Controller {
 public:
  using Controller::Controller;
  // Tests the network and covers the game while it is away.
  void check() {}
};

}  // namespace arena
