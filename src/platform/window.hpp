// What the game may ask of the window it runs in: full screen, and to quit.
#pragma once

namespace arena {

class Window {
 public:
  virtual ~Window() = default;
  virtual bool can_be_fullscreen() const = 0;  // false where there is no such choice (a phone)
  virtual bool fullscreen() const = 0;         // as it is now (a key of the window's own may switch it)
  virtual void set_fullscreen(bool on) = 0;
  virtual void quit() = 0;                     // the program ends after this frame

  static Window& none();                       // no window: nothing to switch, nothing to quit
};

}  // namespace arena
