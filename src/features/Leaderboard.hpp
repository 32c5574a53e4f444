// The leaderboard.
#pragma once

#include "engine/controller.hpp"

namespace arena {

// Not built yet: exists so the game can be assembled and its callers wired.
class Leaderboard : public Controller {
 public:
  using Controller::Controller;
  // The consent screen, shared with the ads controller.
  Element* nickname_scene = nullptr;
};

}  // namespace arena
