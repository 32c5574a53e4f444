// The connectivity gate.
#pragma once

#include "engine/controller.hpp"
#include "platform/clock.hpp"

namespace arena {

class ads;

// Asked at set moments whether the network is there: if so it has the ads controller
// preload a full-screen advert and refresh the video buttons; if not it covers the game
// with the connection screen and tests again every 0.2 s until the network is back.
// Also opens the privacy policy.
class check_connection : public Controller {
 public:
  static constexpr double retry_seconds = 0.2;

  using Controller::Controller;

  void bind() override;
  void register_operations(Registry& registry) override;

  // Tests the network and covers the game while it is away.
  void check();
  // Opens the privacy-policy link from the settings.
  void go_to_private_policy();

  arena::ads* ads = nullptr;
  Element* connection_scene = nullptr;

 private:
  Element* spinner_ = nullptr;  // turns while the cover is up
  // One retry: after a pause, uncovers the game if the network is back, else checks again.
  Sequence wait();
};

}  // namespace arena
