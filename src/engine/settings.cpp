/*
 * Reads the settings from JSON and turns every failure, from broken syntax to a missing text, into
 * a std::runtime_error that starts with `source`.
 */
#include "engine/settings.hpp"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace arena {

Settings Settings::parse(const std::string& json_text, const std::string& source) {
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(json_text);
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(source + ": not valid JSON: " + e.what());
  }
  if (!j.is_object()) throw std::runtime_error(source + ": needs an object of texts");
  Settings s;
  auto text = [&](const char* key, std::string& out) {
    // contains() has to come first, because operator[] on a non-const object would insert a
    // missing key as null. An empty text is accepted.
    if (!j.contains(key) || !j[key].is_string()) throw std::runtime_error(source + ": needs a text \"" + key + "\"");
    out = j[key].get<std::string>();
  };
  text("ad_app_key", s.ad_app_key);
  text("store_page", s.store_page);
  text("other_game_page", s.other_game_page);
  text("privacy_policy", s.privacy_policy);
  return s;
}

}  // namespace arena
