// Shared steps of the track tests: scrolling a track as a finger would, a little
// at a time, so that the culling sees every position on the way.
#pragma once

#include <cmath>
#include <string_view>

#include "harness.hpp"
#include "platform/layout.hpp"

namespace arena::testing {

inline constexpr std::string_view road_view = "RoadScene/road";
inline constexpr std::string_view pass_view = "PassScene/track";

// Moves the view's scroll offset to `x` in steps of `step`, two frames a step
// (at least one fixed step each); returns where it ended, kept within the content.
inline float scroll_to(Harness& h, std::string_view view, float x, float step = 40) {
  Element& v = h.at(view);
  float at = v.scroll().x;
  const float target = clamp_scroll(v, {x, 0}).x;
  while (std::fabs(target - at) > 0.5f) {
    at = target > at ? std::min(target, at + step) : std::max(target, at - step);
    v.set_scroll({at, 0});
    h.frames(2);
  }
  return at;
}

// The scroll offset that brings the road's section `part` to the view's left edge.
inline float road_section_offset(int part) { return 700.f + 1875.f * static_cast<float>(part); }

}  // namespace arena::testing
