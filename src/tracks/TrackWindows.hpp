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

// Calls `apply` for every window a move of the position from `from` to `to` passes
// over, in the order the move meets them, then for the window `to` lies in, if any:
// a flick that crosses whole windows in one check leaves the sections as a slow
// scroll would. The window `from` lies in was applied at the check made there.
// `windows` runs from the start of the track (largest positions) to its end.
// `set(section, shown)` for one window's actions, in the order of its columns.
template <typename Set>
void apply_window(const TrackWindow& w, Set set) {
  set(w.hide_first, false);
  set(w.show_a, true);
  set(w.show_b, true);
  set(w.hide_last, false);
}

template <typename Apply>
void apply_windows_passed(std::span<const TrackWindow> windows, float from, float to, Apply apply) {
  const TrackWindow* at_from = window_at(windows, from);
  const TrackWindow* at_to = window_at(windows, to);
  const float low = from < to ? from : to, high = from < to ? to : from;
  const std::size_t n = windows.size();
  for (std::size_t k = 0; k < n; ++k) {
    const TrackWindow& w = windows[to < from ? k : n - 1 - k];
    if (&w != at_from && &w != at_to && w.hi > low && w.lo < high) apply(w);
  }
  if (at_to != nullptr) apply(*at_to);
}

// The content's horizontal place in its scroll view, as if scrolling moved the
// content itself: its own position less the view's offset. Largest at the start.
inline float content_position(const Element& view, const Element& content) {
  return content.local_position().x - view.scroll().x;
}

}  // namespace arena
