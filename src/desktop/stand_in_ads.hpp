// Stand-ins for the services a desktop lacks and a phone has: the ad network and analytics.
// They sit behind the same interfaces a mobile ad-mediation and analytics service would.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ads.hpp"
#include "platform/analytics.hpp"
#include "platform/network.hpp"
#include "platform/ui.hpp"

namespace arena::desktop {

// Adverts played in the program's own overlay. A rewarded video is a full-screen
// "advert" with a countdown and a close button; its reward fires only when the countdown
// ran to the end, and closing it early forfeits it. An interstitial can be closed after
// two seconds. Videos and interstitials become available a moment after a load request,
// and only while the network is reachable (a load that ends offline fails). Like the ad
// networks, the stand-in loads its next rewarded video by itself.
//
// The overlay is a root of the game's own scene tree (attach), above every screen and
// modal, so the game's input door keeps taps from the game beneath it; the program routes
// presses on it to press() and calls tick() every frame. Everything runs on the game thread.
class StandInAds final : public AdService {
 public:
  static constexpr double load_seconds = 1.0;
  static constexpr double video_seconds = 5.0;
  static constexpr double interstitial_lock_seconds = 2.0;
  static constexpr int overlay_layer = 90;  // over the game's screens, under its messages

  explicit StandInAds(const Network& network);
  StandInAds(const StandInAds&) = delete;
  StandInAds& operator=(const StandInAds&) = delete;

  // Adds the overlay, hidden, as the root "advert" of `tree`, which must outlive every later
  // call; until then nothing can be shown, so nothing is offered.
  void attach(SceneTree& tree);

  void initialise(std::string_view app_key) override;            // starts loading the first video
  void set_consent(bool consent) override { consent_ = consent; }
  void on_rewarded(std::function<void()> callback) override { reward_ = std::move(callback); }
  bool rewarded_available() const override;                      // loaded and reachable, even under an interstitial
  void show_rewarded() override;                                 // the overlay and its countdown, when nothing is on show
  bool interstitial_ready() const override;
  void load_interstitial() override;                             // a load already under way is not restarted
  void show_interstitial() override;

  // Moves the loads and the countdown on by `dt` seconds; a video that reaches its end
  // closes and fires the reward.
  void tick(double dt);
  bool showing() const;
  // A press on an overlay element: the close button closes when it may. True when the
  // element belongs to the overlay, so the game never sees it.
  bool press(const Element& e);
  // Closes the advert on show if it may be closed now; false otherwise.
  bool close();

  Element* overlay() const { return root_; }
  Element* close_button() const { return close_; }

  const std::string& app_key() const { return app_key_; }
  std::optional<bool> consent() const { return consent_; }
  int interstitial_loads() const { return interstitial_loads_; }

 private:
  enum class Showing { nothing, rewarded, interstitial };
  struct Load {
    bool loaded = false;
    std::optional<double> due;  // when the load under way ends
  };
  void request(Load& load);
  void finish(Load& load);
  void end_show();
  void refresh();  // the overlay's texts for the time on show
  bool locked() const;  // an interstitial in its first two seconds

  const Network& network_;
  std::string app_key_;
  std::optional<bool> consent_;
  std::function<void()> reward_;
  int interstitial_loads_ = 0;
  double now_ = 0;
  Load rewarded_, interstitial_;
  Showing showing_ = Showing::nothing;
  double shown_for_ = 0;

  Element* root_ = nullptr;
  Element* kind_ = nullptr;
  Element* countdown_ = nullptr;
  Element* status_ = nullptr;
  Element* progress_ = nullptr;
  Element* close_ = nullptr;
  Element* close_label_ = nullptr;
};

// Analytics that collect nothing: the readiness check completes at once, on the calling
// thread, and the switch is only kept in memory; nothing is ever sent.
class DesktopAnalytics final : public Analytics {
 public:
  void check_dependencies(std::function<void()> done) override {
    if (done) done();
  }
  void set_collection(bool on) override { collecting_ = on; }
  bool collecting() const { return collecting_; }

 private:
  bool collecting_ = false;
};

}  // namespace arena::desktop
