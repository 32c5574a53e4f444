// The session driver: plays the game the way a player, a script or a bot does,
// one step at a time, in game time. The test harness and the program's script
// mode both stand on it. Every step answers with success or with what went wrong.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/playable.hpp"

namespace arena {

inline constexpr double frame_seconds = 1.0 / 60.0;

// What a step came to: empty `error` when it did what it says.
struct StepResult {
  std::string error;
  bool ok() const { return error.empty(); }
  explicit operator bool() const { return ok(); }
};

class Session {
 public:
  explicit Session(Playable& game) : game_(game) {}

  // Runs after every input the session gives and every frame it plays: the desktop
  // commits the profile there, so each lands as its own transaction.
  std::function<void()> after_each;

  // Presses the button at `path` straight away (as the screens allow: shown,
  // interactable, enabled, calling something).
  StepResult press(std::string_view path);
  // Presses the one shown, pressable button that calls `operation`; with `arg`, the one
  // that passes that number or text (or, for a button that passes itself, is so named).
  // Fails naming the buttons when none or several match.
  StepResult press_op(std::string_view operation, std::optional<std::string> arg = std::nullopt);
  StepResult tap(Vec2 at);                 // pointer down and up at a design point
  StepResult point(Vec2 at);               // the pointer moved there without a press (a mouse's hover)
  StepResult drag(Vec2 from, Vec2 to);     // pointer down, moved in steps, up
  StepResult wait(double seconds);         // frames of 1/60 s until `seconds` have passed
  // Frames until `path` can be pressed, at most `limit` seconds.
  StepResult await(std::string_view path, double limit = 30);
  // Presses `path` whenever it can be pressed, a frame between, until it is hidden.
  StepResult tap_through(std::string_view path, double limit = 300);
  StepResult type(std::string_view text);  // into the focused input field
  StepResult key(std::string_view name);   // Escape, Return, Tab, Up... (see key_named)
  StepResult back();
  StepResult expect(std::string_view path, std::string_view text);  // the element shows exactly `text`
  StepResult show(std::string_view screen);  // brings a screen in front, as the game would

  void frames(long n);
  Element* find(std::string_view path) const { return game_.tree().find(path); }
  Playable& game() { return game_; }

  static long frames_for(double seconds);

 private:
  void settle() {
    if (after_each) after_each();
  }

  Playable& game_;
};

}  // namespace arena
