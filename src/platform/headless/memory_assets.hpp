// Assets held in memory, for tests that change a design without touching a file.
#pragma once

#include <map>

#include "platform/assets.hpp"

namespace arena {

class MemoryAssets final : public Assets {
 public:
  MemoryAssets() = default;
  // A copy of every screen and the settings of another source.
  explicit MemoryAssets(const Assets& from);

  std::map<std::string, std::string, std::less<>> files;  // name -> bytes

  std::optional<std::string> read(std::string_view name) const override;
  std::vector<std::string> list(std::string_view folder) const override;
  std::string where() const override { return "memory"; }
};

}  // namespace arena
