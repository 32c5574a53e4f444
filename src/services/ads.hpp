// The single door to the ad service and analytics; the consent screen.
#pragma once

#include <string>

#include "engine/controller.hpp"

namespace arena {

// Not built yet: exists so the game can be assembled and its callers wired.
class ads : public Controller {
 public:
  using Controller::Controller;
  // The kind of reward the next rewarded-video event grants: "coins", "gems", "skin", or "" for an advert box.
  std::string rewardType;
  // Whether a rewarded video is available, for the shop.
  bool isRewardedAdsReadyShop() { return false; }
  // Makes the request buttons non-interactable while no video is available; the argument is ignored.
  void Check_Rewarded_Video(float ignored) { (void)ignored; }
  // Loads an interstitial when none is ready.
  void check_intarstitial() {}
  // A full-screen advert when one is ready.
  void Show_video() {}
  // A rewarded video when one is available.
  void ShowRewardedVideo() {}
};

}  // namespace arena
