// The game's settings, shipped with the assets (settings.json): nothing in them is secret.
#pragma once

#include <string>

namespace arena {

struct Settings {
  std::string ad_app_key;        // ad-mediation app key
  std::string store_page;        // this game's store page
  std::string other_game_page;   // the store page of the maker's other game
  std::string privacy_policy;    // the privacy-policy link

  // From the text of settings.json; throws std::runtime_error naming `source`.
  static Settings parse(const std::string& json_text, const std::string& source);
};

}  // namespace arena
