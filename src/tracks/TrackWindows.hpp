// What the two culling controllers share: a table of windows over the scrolled
// content's horizontal position, each showing and hiding sections of the track.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "platform/ui.hpp"

namespace arena {

// One window: while the position lies strictly between `lo` and `hi`, hide section
// `hide_first`, show `show_a` and `show_b`, then hide `hide_last`; -1 is no action.
struct TrackWindow {
  float lo, hi;
  int hide_first, show_a, show_b, hide_last;
};

// The first window holding x strictly inside, or nullptr.
const TrackWindow* window_at(std::span<const TrackWindow> windows, float x);

// The content's horizontal place in its scroll view, as if scrolling moved the
// content itself: its own position less the view's offset. Largest at the start.
inline float content_position(const Element& view, const Element& content) {
  return content.local_position().x - view.scroll().x;
}

}  // namespace arena
