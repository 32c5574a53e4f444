/*
 * Runs one notice screen with a first-in, first-out queue behind it. The screen's active flag
 * alone tells whether a message is up, so bind must come before show.
 */
#include "engine/messages.hpp"

namespace arena {

void Messages::bind() {
  root_ = &element("notice");
  title_ = &root_->at("card/title");
  message_ = &root_->at("card/message");
  root_->at("card/ok");
  save_warning_ = &element("save_warning");
  save_warning_->at("message");
}

void Messages::register_operations(Registry& registry) {
  registry.add("messages.ok_pressed", [this](const OperationArg&) { ok_pressed(); });
}

void Messages::show(std::string title, std::string text) {
  if (shown()) {
    waiting_.emplace_back(std::move(title), std::move(text));
    return;
  }
  put_up({std::move(title), std::move(text)});
}

void Messages::ok_pressed() {
  root_->set_active(false);
  if (waiting_.empty()) return;
  // Moved out before pop_front destroys it; put_up then turns the screen, hidden just above, on
  // again.
  auto next = std::move(waiting_.front());
  waiting_.pop_front();
  put_up(std::move(next));
}

void Messages::put_up(std::pair<std::string, std::string> m) {
  title_->set_text(std::move(m.first));
  message_->set_text(std::move(m.second));
  root_->set_distance(95);
  root_->set_active(true);
  sound(Sound::notice);
}

}  // namespace arena
