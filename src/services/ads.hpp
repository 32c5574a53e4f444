// The single door to the ad service and analytics; the consent screen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/controller.hpp"

namespace arena {

class Leaderboard;
class Shop;
class box_opening;
class check_connection;
class skirmers;

// Starts the ad service with the player's stored consent, or asks for it on a fresh
// profile; shows rewarded videos and full-screen adverts when other controllers ask,
// and grants a watched video's reward: 300 coins, 30 gems, the skin on show, or the
// advert box. Owns the consent and nickname screen (nickname_scene).
class ads : public Controller {
 public:
  static constexpr int nickname_length = 20;  // code points
  static constexpr std::int32_t coins_reward = 300;
  static constexpr std::int32_t gems_reward = 30;

  using Controller::Controller;

  void bind() override;
  void register_operations(Registry& registry) override;
  // Initialises the ad service, shows the nickname, and asks for consent on a fresh profile.
  void start() override;

  // The kind of reward the next rewarded-video event grants: "coins", "gems", "skin", or "" for an advert box.
  // Each requester sets it right before ShowRewardedVideo.
  std::string rewardType;

  // Shows a rewarded video for the reward type set now; with none available nothing is
  // shown and no request stays pending.
  void ShowRewardedVideo();
  // Whether a rewarded video is available, for the shop.
  bool isRewardedAdsReadyShop();
  // Makes the request buttons non-interactable while no video is available; the argument is ignored.
  void Check_Rewarded_Video(float ignored);
  // Once a frame: when availability changed, every video request follows it (the video box,
  // the skins offer, and the shop's two offers with their covers). A video that loads after
  // a check, or one lost after it, is seen without waiting for the next check.
  void follow_availability();
  // Loads an interstitial when none is ready.
  void check_intarstitial();
  // A full-screen advert when one is ready, else a load for next time.
  void Show_video();
  // The consent screen's accept and decline: store the name and the choice, hand it on.
  void agree();
  void not_agree();
  // The ad service's word that a video earned its reward; grants the pending request once.
  void RewardedVideoAdRewardedEvent();

  // The name a player typed as it is stored: well-formed UTF-8 only, control and
  // invisible format characters dropped (is_control_or_format), at most nickname_length code points; "Skirmer" when nothing is left.
  static std::string nickname_from(std::string_view typed);

  arena::Leaderboard* Leaderboard = nullptr;
  arena::check_connection* connect = nullptr;
  arena::skirmers* skirmers = nullptr;
  arena::Shop* shop = nullptr;
  arena::box_opening* box_opening = nullptr;

  Element* nickname_scene = nullptr;
  Element* name_input = nullptr;
  Element* nickname = nullptr;          // where the nickname shows; optional, it lives on a screen others design
  Element* ads_button = nullptr;        // the main menu's video box
  Element* skinsRewardedAds = nullptr;  // the skins screen's video offer (skirmers' SkinsWatchVideo)

  // The reward type of the video on show, until its reward event; none when nothing is pending.
  const std::optional<std::string>& pending() const { return pending_; }

 private:
  void choose(bool accepted);
  void show_reward(Element* shop_text, Element* menu_text, std::int32_t total);
  void show_available(bool available);

  std::optional<std::string> pending_;
  std::optional<bool> shown_available_;  // what the request buttons show now
};

}  // namespace arena
