/*
 * Supplies one shared log that drops its lines, created on first use.
 */
#include "platform/debug_log.hpp"

namespace arena {

namespace {
class Discard final : public DebugLog {
 public:
  void write(std::string_view) override {}
};
}  // namespace

DebugLog& DebugLog::none() {
  static Discard discard;
  return discard;
}

}  // namespace arena
