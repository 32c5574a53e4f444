// The script reader of --script mode: each line of a script file becomes one call
// of the session driver (engine/session.hpp), checked when the script is read.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/session.hpp"

namespace arena::app {

// One line of a script.
struct ScriptStep {
  int line = 0;
  enum class Verb { press, press_op, tap, point, drag, wait, await, tap_through, shot, type, key, expect, show, hide, idle } verb;
  std::string text;               // path, operation, file, text or key name
  std::optional<std::string> arg; // what press-op's button passes
  bool window_key = false;        // a key the window answers (F11), not the game
  float x = 0, y = 0;             // tap coordinates, or the seconds of wait and await
  float x2 = 0, y2 = 0;           // where a drag ends
};

// The steps of a script's text; false with `error` ("SOURCE:LINE: why") for a line that is not a command.
bool parse_script(const std::string& text, const std::string& source, std::vector<ScriptStep>& steps, std::string& error);
// The longest script file read, in bytes.
inline constexpr std::size_t max_script_bytes = 1 << 20;
// Reads a script file (a regular file of at most max_script_bytes) and parses it.
bool read_script(const std::string& path, std::vector<ScriptStep>& steps, std::string& error);

// Plays one step through the driver. `shot` and window keys are the program's own, not played here.
StepResult play_step(Session& session, const ScriptStep& step);

}  // namespace arena::app
