/*
 * Linear lookup behind the culling; gaps between windows and their exact edges give nullptr.
 */
#include "tracks/TrackWindows.hpp"

namespace arena {

const TrackWindow* window_at(std::span<const TrackWindow> windows, float x) {
  for (const TrackWindow& w : windows)
    if (x > w.lo && x < w.hi) return &w;
  return nullptr;
}

}  // namespace arena
