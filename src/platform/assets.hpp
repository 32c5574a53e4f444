// The files shipped with the game (screen designs, settings), read by name. A phone
// package serves them from inside the package; the game itself opens no file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace arena {

class Assets {
 public:
  virtual ~Assets() = default;
  // The bytes of "screens/10_main_scene.json" or "settings.json"; empty when there is no such asset.
  virtual std::optional<std::string> read(std::string_view name) const = 0;
  // The names of the assets directly in a folder ("screens"), in name order, each with the folder in front.
  virtual std::vector<std::string> list(std::string_view folder) const = 0;
  // Where the assets come from, for messages ("assets/", "memory").
  virtual std::string where() const = 0;

  // What the game made of the assets at an earlier start, kept under `key` (which names the
  // assets' content); none by default. A program with somewhere to keep it saves the
  // screens' reading at every start.
  virtual std::optional<std::string> made(std::string_view key) const {
    (void)key;
    return std::nullopt;
  }
  virtual void keep(std::string_view key, std::string_view bytes) const {
    (void)key;
    (void)bytes;
  }
};

// An asset name is relative and stays inside the assets: no empty part, "." or "..".
bool is_plain_asset_name(std::string_view name);

}  // namespace arena
