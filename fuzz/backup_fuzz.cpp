// The backup reader of --import: any bytes are either refused with a reason or read into
// a profile that writes back to a file read again into the very same profile.
#include <cstddef>
#include <cstdint>
#include <string>

#include "desktop/profile_backup.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto content = arena::desktop::parse_backup(text, error);
  if (!content) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  std::string again_error;
  const auto again = arena::desktop::parse_backup(arena::desktop::backup_text(*content), again_error);
  if (!again || again->entries != content->entries || again->boxes != content->boxes) __builtin_trap();
  return 0;
}
