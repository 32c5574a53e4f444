/*
 * Judges an asset name by its spelling alone, part by part between slashes, without looking
 * anything up.
 */
#include "platform/assets.hpp"

namespace arena {

bool is_plain_asset_name(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
      name.find('\0') != std::string_view::npos)
    return false;
  std::size_t start = 0;
  for (;;) {
    const std::size_t slash = name.find('/', start);
    const std::string_view part = name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    // Doubled and trailing slashes fail here too: "a//b" and "a/" each leave an empty part.
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

}  // namespace arena
