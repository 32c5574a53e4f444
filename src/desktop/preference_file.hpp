// The player's settings on a desktop: $XDG_CONFIG_HOME/crate-opener-arena/settings.json
// (an absolute XDG_CONFIG_HOME only), else ~/.config/crate-opener-arena/settings.json.
// Forgiving: a missing or damaged file, or a value of the wrong type or out of range,
// gives that setting its default. Written whole through a temporary file renamed over
// the old one, keeping the keys it does not know.
#pragma once

#include <string>

#include "platform/preferences.hpp"

namespace arena::desktop {

class PreferenceFile final : public PreferenceStore {
 public:
  explicit PreferenceFile(std::string path) : path_(std::move(path)) {}

  Preferences load() const override;
  void save(const Preferences& p) override;

  const std::string& path() const { return path_; }
  const std::string& last_error() const { return error_; }  // of the last save; empty when it was kept

  // Empty when neither XDG_CONFIG_HOME nor HOME says where.
  static std::string default_path();

 private:
  std::string path_;
  std::string error_;
};

}  // namespace arena::desktop
