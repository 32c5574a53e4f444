#include "harness.hpp"

namespace arena::testing {

Harness::Harness() = default;

Harness::Harness(std::uint64_t seed) : seeded(seed), use_seed_(true) {}

Game& Harness::boot() {
  RandomFactory& random = use_seed_ ? static_cast<RandomFactory&>(seeded) : scripted;
  Platform platform{store, random, date, language, network, links, ad_service, analytics, notifications, *assets, debug, history, audio, preferences, window};
  session_.reset();
  // The services forget the closed game's callbacks, as a restarted program's would.
  ad_service.reward_callbacks.clear();
  analytics.pending.clear();
  game_.reset();
  game_ = std::make_unique<Game>(platform);
  game_->start();
  session_ = std::make_unique<Session>(*game_);
  return *game_;
}

// A path the screens lack is a broken test, not a button that cannot be pressed: at() throws.
bool Harness::press(std::string_view path) {
  at(path);
  return session_->press(path).ok();
}

void Harness::frames(int n) { session_->frames(n); }

void Harness::run_for(double seconds) { session_->wait(seconds); }

bool Harness::wait_until_pressable(std::string_view path, double limit) {
  at(path);
  return session_->await(path, limit).ok();
}

bool Harness::tap(std::string_view path, double limit) { return wait_until_pressable(path, limit) && press(path); }

}  // namespace arena::testing
