/*
 * Keeps the open controllers and turns their buttons and left stick into the game's keys. start()
 * has to succeed before pads can be added; add() takes a device index, while remove() and the
 * stick go by the instance id, which stays with a pad while it is plugged in.
 */
#include "desktop/gamepads.hpp"

#include <algorithm>

namespace arena::desktop {

// Pads are closed while the subsystem that owns them is still running.
Gamepads::~Gamepads() {
  for (SDL_GameController* p : pads_) SDL_GameControllerClose(p);
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Gamepads::start() {
  if (subsystem_) return true;
  subsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  return subsystem_;
}

void Gamepads::add(int device_index) {
  if (!SDL_IsGameController(device_index)) return;
  SDL_GameController* p = SDL_GameControllerOpen(device_index);
  if (p == nullptr) return;
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p));
  for (SDL_GameController* q : pads_)
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(q)) == id) {
      SDL_GameControllerClose(p);  // already open (SDL may announce a pad twice at start)
      return;
    }
  pads_.push_back(p);
}

void Gamepads::remove(SDL_JoystickID which) {
  const auto it = std::find_if(pads_.begin(), pads_.end(), [which](SDL_GameController* p) {
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p)) == which;
  });
  // An id that was never opened here is ignored.
  if (it == pads_.end()) return;
  SDL_GameControllerClose(*it);
  pads_.erase(it);
  // The stick state goes with its pad, so `held_` does not grow with every reconnection.
  std::erase_if(held_, [which](const auto& h) { return h.first.first == which; });
}

std::optional<Key> Gamepads::key_for_button(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::right;
    case SDL_CONTROLLER_BUTTON_A:
    case SDL_CONTROLLER_BUTTON_START: return Key::enter;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK: return Key::escape;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return Key::back_tab;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return Key::tab;
    default: return std::nullopt;
  }
}

std::optional<Key> Gamepads::key_for_axis(SDL_JoystickID which, Uint8 axis, Sint16 value) {
  if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return std::nullopt;
  // Two thresholds keep a trembling stick from repeating. On the x axis 17000 gives right, 12000
  // keeps the direction held, a new 17000 gives nothing, and 5000 frees it. A swing straight to
  // -17000 gives left at once.
  int& held = held_[{which, axis}];
  const int now = value >= pushed ? 1 : value <= -pushed ? -1 : 0;
  if (now == 0) {
    if (value < released && value > -released) held = 0;
    return std::nullopt;
  }
  if (now == held) return std::nullopt;
  held = now;
  if (axis == SDL_CONTROLLER_AXIS_LEFTX) return now > 0 ? Key::right : Key::left;
  return now > 0 ? Key::down : Key::up;  // SDL's y grows downwards
}

}  // namespace arena::desktop
