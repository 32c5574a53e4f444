// The battles and the play screen; holds the shared interstitial counter.
#pragma once

#include "engine/controller.hpp"

namespace arena {

// Not built yet: exists so the game can be assembled and its callers wired.
class play : public Controller {
 public:
  using Controller::Controller;
  // Counts box openings and play presses since the last interstitial; never stored.
  std::int32_t ads_counter = 0;
};

}  // namespace arena
