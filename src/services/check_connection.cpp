#include "services/check_connection.hpp"

#include "services/ads.hpp"

namespace arena {

void check_connection::bind() {
  connection_scene = &element("connection_scene");
  spinner_ = &connection_scene->at("card/retry_spinner");
}

void check_connection::register_operations(Registry& registry) {
  registry.add("check_connection.go_to_private_policy", [this](const OperationArg&) { go_to_private_policy(); });
}

void check_connection::check() {
  if (ctx_.platform.network.reachable()) {
    if (ads != nullptr) {
      ads->check_intarstitial();
      ads->Check_Rewarded_Video(0);
    }
    return;
  }
  connection_scene->set_active(true);
  // The spinner turns while the retries run: the player sees the game is still trying.
  spinner_->play("spin");
  wait();
}

Sequence check_connection::wait() {
  co_await clock().wait(retry_seconds);
  // Back through this path the game is uncovered without a preload: the next check does that.
  if (ctx_.platform.network.reachable()) {
    connection_scene->set_active(false);
    spinner_->stop();
  } else {
    check();
  }
}

void check_connection::go_to_private_policy() { ctx_.platform.links.open(ctx_.settings.privacy_policy); }

}  // namespace arena
