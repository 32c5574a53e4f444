// The game as a front-end or a session driver sees it: a scene tree to read and
// draw, the input door, presses and frames.
#pragma once

#include "engine/input.hpp"
#include "platform/ui.hpp"

namespace arena {

class Playable {
 public:
  virtual ~Playable() = default;
  virtual SceneTree& tree() = 0;
  virtual Input& input() = 0;
  virtual bool press(Element& button) = 0;  // a tap landing on a button; false when it cannot be pressed
  virtual void frame(double dt) = 0;        // one frame of `dt` seconds
};

}  // namespace arena
