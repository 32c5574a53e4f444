// The single door to the ad service and analytics; the consent screen.
#pragma once

#include "engine/controller.hpp"

namespace arena {

// Not built yet: exists so the game can be assembled and its callers wired.
class ads : public Controller {
 public:
  using Controller::Controller;
  // A full-screen advert when one is ready.
  void Show_video() {}
  // A rewarded video when one is available.
  void ShowRewardedVideo() {}
};

}  // namespace arena
