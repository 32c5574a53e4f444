// The idle motion of the closed box on the box screen.
#pragma once

#include "engine/controller.hpp"

namespace arena {

// Every 3 seconds queues the "wait" wiggle on the box picture, shown or not.
class box_mooving : public Controller {
 public:
  using Controller::Controller;

  void bind() override;
  void start() override;  // starts the countdown on the frame clock

  static constexpr double interval = 3.0;
  double countdown = interval;
  Element* open_box_image = nullptr;
};

}  // namespace arena
