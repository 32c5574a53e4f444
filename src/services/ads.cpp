#include "services/ads.hpp"

#include "boxes/box_opening.hpp"
#include "collection/skirmers.hpp"
#include "core/profile.hpp"
#include "engine/find.hpp"
#include "platform/layout.hpp"
#include "features/Leaderboard.hpp"
#include "features/Shop.hpp"
#include "services/check_connection.hpp"

namespace arena {

namespace {

constexpr std::string_view default_nickname = "Skirmer";
constexpr std::int32_t agreed = 2, declined = 1;

// The code point starting at s[i] and its length in bytes; length 0 for a byte that
// starts no well-formed sequence (overlong forms and surrogates included).
std::pair<char32_t, std::size_t> decode(std::string_view s, std::size_t i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) return {b0, 1};
  std::size_t n = 0;
  char32_t cp = 0, least = 0;
  if ((b0 & 0xE0) == 0xC0) {
    n = 2, cp = b0 & 0x1F, least = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    n = 3, cp = b0 & 0x0F, least = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    n = 4, cp = b0 & 0x07, least = 0x10000;
  } else {
    return {0, 0};
  }
  if (i + n > s.size()) return {0, 0};
  for (std::size_t k = 1; k < n; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return {0, 0};
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {0, 0};
  return {cp, n};
}

}  // namespace

std::string ads::nickname_from(std::string_view typed) {
  std::string out;
  int count = 0;
  for (std::size_t i = 0; i < typed.size() && count < nickname_length;) {
    const auto [cp, n] = decode(typed, i);
    if (n == 0) {  // a stray byte is dropped, never stored
      ++i;
      continue;
    }
    if (!is_control_or_format(cp)) {
      out.append(typed.substr(i, n));
      ++count;
    }
    i += n;
  }
  return out.empty() ? std::string(default_nickname) : out;
}

void ads::bind() {
  nickname_scene = &element("nickname_scene");
  name_input = &element("nickname_scene/card/name_input");
  // The nickname shows on the main menu's player profile, a part other screens design.
  nickname = find_named(ctx_.tree, "nickname");
  ads_button = ctx_.tree.find("main_scene/box_buttons/Add box");
  // The skins screen's video offer is the collection's own button, bound before this.
  if (skirmers != nullptr) skinsRewardedAds = skirmers->SkinsWatchVideo;
  // One consent screen for both controllers.
  if (Leaderboard != nullptr && Leaderboard->nickname_scene == nullptr) Leaderboard->nickname_scene = nickname_scene;
}

void ads::register_operations(Registry& registry) {
  registry.add("ads.agree", [this](const OperationArg&) { agree(); });
  registry.add("ads.not_agree", [this](const OperationArg&) { not_agree(); });
}

void ads::start() {
  AdService& service = ctx_.platform.ad_service;
  service.initialise(ctx_.settings.ad_app_key);
  const std::string stored = store().get_text(keys::nickname);
  if (nickname != nullptr) nickname->set_text(stored);
  // A later visit to the screen starts from the stored name instead of renaming the player "Skirmer".
  name_input->set_text(stored);
  service.on_rewarded([this] { RewardedVideoAdRewardedEvent(); });
  clock().on_frame([this] { follow_availability(); });
  if (!store().has(keys::agree)) {
    nickname_scene->set_active(true);
    return;
  }
  service.set_consent(store().get_int(keys::agree) == agreed);
}

void ads::ShowRewardedVideo() {
  AdService& service = ctx_.platform.ad_service;
  if (!service.rewarded_available()) {
    // Left set, the type would be granted by some later, unrelated video.
    rewardType.clear();
    pending_.reset();
    refuse("no_video");
    return;
  }
  pending_ = rewardType;
  service.show_rewarded();
}

bool ads::isRewardedAdsReadyShop() { return ctx_.platform.ad_service.rewarded_available(); }

void ads::Check_Rewarded_Video(float) { show_available(ctx_.platform.ad_service.rewarded_available()); }

void ads::follow_availability() {
  const bool available = ctx_.platform.ad_service.rewarded_available();
  if (shown_available_ != available) show_available(available);
}

void ads::show_available(bool available) {
  shown_available_ = available;
  if (ads_button != nullptr) ads_button->set_interactable(available);
  if (skinsRewardedAds != nullptr) skinsRewardedAds->set_interactable(available);
  if (shop != nullptr) shop->show_video_offers(available);
}

void ads::check_intarstitial() {
  AdService& service = ctx_.platform.ad_service;
  if (!service.interstitial_ready()) service.load_interstitial();
}

void ads::Show_video() {
  AdService& service = ctx_.platform.ad_service;
  if (service.interstitial_ready()) {
    service.show_interstitial();
  } else {
    service.load_interstitial();
  }
}

void ads::agree() { choose(true); }
void ads::not_agree() { choose(false); }

void ads::choose(bool accepted) {
  Element* screen = Leaderboard != nullptr && Leaderboard->nickname_scene != nullptr ? Leaderboard->nickname_scene
                                                                                     : nickname_scene;
  screen->set_active(false);
  store().set_text(keys::nickname, nickname_from(name_input->text()));
  const std::string stored = store().get_text(keys::nickname);
  if (nickname != nullptr) nickname->set_text(stored);
  name_input->set_text(stored);
  // The check may finish on another thread: the switch captures the service alone, no game state.
  Analytics& analytics = ctx_.platform.analytics;
  analytics.check_dependencies([&analytics, accepted] { analytics.set_collection(accepted); });
  if (connect != nullptr) connect->check();
  store().set_int(keys::agree, accepted ? agreed : declined);
  ctx_.platform.ad_service.set_consent(accepted);
}

void ads::show_reward(Element* shop_text, Element* menu_text, std::int32_t total) {
  const std::string t = std::to_string(total);
  if (shop_text != nullptr) shop_text->set_text(t);
  if (menu_text != nullptr) menu_text->set_text(t);
}

void ads::RewardedVideoAdRewardedEvent() {
  rewardType.clear();
  // Ad services can report one reward twice; only a request that was shown is granted, once.
  if (!pending_) return;
  const std::string kind = std::move(*pending_);
  pending_.reset();
  if (kind == "skin") {
    if (skirmers == nullptr || skirmers->clicked_name.empty()) return;
    store().set_int(keys::skin(skirmers->clicked_name, skirmers->CurrentNumOfSkin), 1);
    if (skirmers->SelectButton != nullptr) skirmers->SelectButton->set_active(true);
    if (skirmers->SkinsWatchVideo != nullptr) skirmers->SkinsWatchVideo->set_active(false);
    if (skirmers->skirmer_upgrade_image != nullptr) skirmers->skirmer_upgrade_image->set_tint({1, 1, 1, 1});
  } else if (kind == "coins") {
    show_reward(shop != nullptr ? shop->coins : nullptr, skirmers != nullptr ? skirmers->main_menu_coins_text : nullptr,
                add_to(store(), keys::coins, coins_reward));
  } else if (kind == "gems") {
    show_reward(shop != nullptr ? shop->gems : nullptr, skirmers != nullptr ? skirmers->main_menu_gems_text : nullptr,
                add_to(store(), keys::gems, gems_reward));
  } else if (box_opening != nullptr) {
    box_opening->ads_box_opening();
  }
}

}  // namespace arena
