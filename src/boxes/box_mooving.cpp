/*
 * Counts frame time down and queues the wiggle at each expiry; bind must precede start, whose
 * callback uses its element.
 */
#include "boxes/box_mooving.hpp"

namespace arena {

void box_mooving::bind() { open_box_image = &element("box_scene/box_appearance/open_box_image"); }

void box_mooving::start() {
  countdown = interval;
  clock().on_frame([this] {
    countdown -= clock().delta_time();
    if (countdown < 0) {
      open_box_image->queue("wait");
      countdown = interval;
    }
  });
}

}  // namespace arena
