// The ad-mediation service: rewarded videos and full-screen adverts.
#pragma once

#include <functional>
#include <string_view>

namespace arena {

class AdService {
 public:
  virtual ~AdService() = default;
  virtual void initialise(std::string_view app_key) = 0;         // once, at start
  virtual void set_consent(bool consent) = 0;                    // the player's data-processing choice
  virtual void on_rewarded(std::function<void()> callback) = 0;  // called on the game thread per earned reward
  virtual bool rewarded_available() const = 0;
  virtual void show_rewarded() = 0;                              // default placement
  virtual bool interstitial_ready() const = 0;
  virtual void load_interstitial() = 0;
  virtual void show_interstitial() = 0;
};

}  // namespace arena
