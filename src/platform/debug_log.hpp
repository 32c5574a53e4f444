// The platform's debug output: bare lines for a developer, never shown to a player.
#pragma once

#include <string_view>

namespace arena {

class DebugLog {
 public:
  virtual ~DebugLog() = default;
  virtual void write(std::string_view line) = 0;  // one line, without its end; the platform may drop it

  static DebugLog& none();                        // drops every line
};

}  // namespace arena
