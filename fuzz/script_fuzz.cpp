// The script reader of --script mode: any text is either a list of steps, each from a line of the
// text, or one message naming the line that is not a command.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<arena::app::ScriptStep> steps;
  std::string error;
  const bool ok = arena::app::parse_script(text, "fuzz.script", steps, error);
  if (!ok) {
    if (error.rfind("fuzz.script:", 0) != 0) __builtin_trap();
    return 0;
  }
  if (!error.empty()) __builtin_trap();
  int lines = 1;
  for (char c : text) lines += c == '\n';
  int last = 0;
  for (const auto& s : steps) {
    if (s.line <= last || s.line > lines) __builtin_trap();  // in the order of the text, one per line
    last = s.line;
    if (!std::isfinite(s.x) || !std::isfinite(s.y) || !std::isfinite(s.x2) || !std::isfinite(s.y2)) __builtin_trap();
  }
  return 0;
}
