#include "harness.hpp"

#include <cmath>

namespace arena::testing {

Harness::Harness() = default;

Harness::Harness(std::uint64_t seed) : seeded(seed), use_seed_(true) {}

Game& Harness::boot() {
  RandomFactory& random = use_seed_ ? static_cast<RandomFactory&>(seeded) : scripted;
  Platform platform{store, random, date, language, network, links, ad_service, analytics, notifications, *assets, debug};
  game_ = std::make_unique<Game>(platform);
  game_->start();
  return *game_;
}

bool Harness::press(std::string_view path) { return game_->press(at(path)); }

void Harness::frames(int n) {
  for (int i = 0; i < n; ++i) game_->frame(frame_seconds);
}

void Harness::run_for(double seconds) { frames(static_cast<int>(std::ceil(seconds / frame_seconds - 1e-9))); }

bool Harness::wait_until_pressable(std::string_view path, double limit) {
  Element& e = at(path);
  for (double t = 0; t <= limit; t += frame_seconds) {
    if (can_press(e)) return true;
    game_->frame(frame_seconds);
  }
  return can_press(e);
}

bool Harness::tap(std::string_view path, double limit) { return wait_until_pressable(path, limit) && press(path); }

}  // namespace arena::testing
