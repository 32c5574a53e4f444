/*
 * Keeps assets in a map from name to bytes, filled by hand or copied from another source.
 */
#include "platform/headless/memory_assets.hpp"

namespace arena {

MemoryAssets::MemoryAssets(const Assets& from) {
  // A name that is listed but can't be read is left out.
  for (const auto& name : from.list("screens"))
    if (auto bytes = from.read(name)) files[name] = std::move(*bytes);
  if (auto bytes = from.read("settings.json")) files["settings.json"] = std::move(*bytes);
}

std::optional<std::string> MemoryAssets::read(std::string_view name) const {
  const auto it = files.find(name);
  if (it == files.end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> MemoryAssets::list(std::string_view folder) const {
  std::vector<std::string> out;
  const std::string prefix = std::string(folder) + "/";
  // The second test refuses a further slash: listing "screens" gives "screens/a" but not
  // "screens/old/a". The map's order keeps the result sorted.
  for (const auto& [name, _] : files)
    if (name.starts_with(prefix) && name.find('/', prefix.size()) == std::string::npos) out.push_back(name);
  return out;
}

}  // namespace arena
