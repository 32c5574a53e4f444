// Messages to the player ("A FRESH START" after a damaged profile, and the like):
// one modal screen (screens/90_notice.json) over everything else, closed by its OK.
// Messages that arrive while one is shown wait their turn.
#pragma once

#include <deque>
#include <string>
#include <utility>

#include "engine/controller.hpp"

namespace arena {

class Messages : public Controller {
 public:
  using Controller::Controller;

  void bind() override;
  void register_operations(Registry& registry) override;

  // Shows a message now, or after the ones before it are closed.
  void show(std::string title, std::string text);
  // The OK: closes the message in front and shows the next one.
  void ok_pressed();
  bool shown() const { return root_->active(); }
  // The banner that says progress is not being saved: up while the profile cannot be written.
  // It covers no button, so play goes on under it.
  void show_save_warning(bool up) { save_warning_->set_active(up); }
  bool save_warning_shown() const { return save_warning_->active(); }

 private:
  void put_up(std::pair<std::string, std::string> m);

  Element* root_ = nullptr;
  Element* title_ = nullptr;
  Element* message_ = nullptr;
  Element* save_warning_ = nullptr;
  std::deque<std::pair<std::string, std::string>> waiting_;
};

}  // namespace arena
