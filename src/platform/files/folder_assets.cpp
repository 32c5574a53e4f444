/*
 * Serves assets from files under one root directory, giving an empty result instead of an error
 * when a name is refused, missing or unreadable. Both entry points pass the name through
 * is_plain_asset_name before joining it to root_. The listing puts the folder in front of each
 * file name, which is the form the reading side expects.
 */
#include "platform/files/folder_assets.hpp"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace arena {

std::optional<std::string> FolderAssets::read(std::string_view name) const {
  if (!is_plain_asset_name(name)) return std::nullopt;
  const auto path = root_ / std::filesystem::path(std::string(name));
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // Read in one go: a character at a time, the screens' 300 KB took milliseconds of the start.
  std::string bytes;
  // The last chunk is usually short: the read then fails, but gcount still holds the bytes that
  // arrived, so they are appended before the loop ends.
  char chunk[1 << 16];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
  if (in.bad()) return std::nullopt;
  return bytes;
}

std::vector<std::string> FolderAssets::list(std::string_view folder) const {
  std::vector<std::string> out;
  if (!is_plain_asset_name(folder)) return out;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(root_ / std::filesystem::path(std::string(folder)), ec), end; !ec && it != end;
       it.increment(ec)) {
    std::error_code file_ec;
    if (it->is_regular_file(file_ec)) out.push_back(std::string(folder) + "/" + it->path().filename().string());
  }
  // Directory iteration has no promised order, so sorting makes the result repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace arena
