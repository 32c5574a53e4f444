// Gamepads through SDL's game controller support, plugged in and out at any time:
// the pad and the left stick move the focus, A presses, B goes back, Start presses too.
#pragma once

#include <SDL.h>

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "engine/input.hpp"

namespace arena::desktop {

class Gamepads {
 public:
  Gamepads() = default;
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // Starts SDL's controller support; the pads already there then arrive as added.
  bool start();
  void add(int device_index);         // SDL_CONTROLLERDEVICEADDED
  void remove(SDL_JoystickID which);  // SDL_CONTROLLERDEVICEREMOVED
  int connected() const { return static_cast<int>(pads_.size()); }

  // The game's key for a button; nullopt for the buttons the game does not use.
  static std::optional<Key> key_for_button(Uint8 button);
  // A stick pushed past half way gives its direction once, until it comes back towards the middle.
  std::optional<Key> key_for_axis(SDL_JoystickID which, Uint8 axis, Sint16 value);

  static constexpr Sint16 pushed = 16000, released = 8000;

 private:
  std::vector<SDL_GameController*> pads_;
  std::map<std::pair<SDL_JoystickID, Uint8>, int> held_;  // -1, 0 or 1 per stick axis
  bool subsystem_ = false;
};

}  // namespace arena::desktop
