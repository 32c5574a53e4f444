// Assets read from a folder on disk: the desktop's assets folder, and the tests'.
#pragma once

#include <filesystem>

#include "platform/assets.hpp"

namespace arena {

class FolderAssets final : public Assets {
 public:
  explicit FolderAssets(std::filesystem::path root) : root_(std::move(root)) {}
  std::optional<std::string> read(std::string_view name) const override;   // a name that leaves the folder reads nothing
  std::vector<std::string> list(std::string_view folder) const override;   // regular files only
  std::string where() const override { return root_.string(); }

 private:
  std::filesystem::path root_;
};

}  // namespace arena
