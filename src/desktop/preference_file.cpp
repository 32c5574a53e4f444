/*
 * Loads and saves the player's preferences as one JSON object. Loading starts from a default
 * Preferences and overwrites a field only when the file holds a usable value for it. Saving reads
 * the file again, sets the known keys on that object and swaps the result in by rename, so a
 * failed write leaves the old file in place. A failed save is reported only through error_, which
 * each save clears first.
 */
#include "desktop/preference_file.hpp"


#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

namespace arena::desktop {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The file as an object; an empty one when it is missing or is no JSON object.
json read_object(const std::string& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return json::object();
  std::ifstream in(path, std::ios::binary);
  if (!in) return json::object();
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // With exceptions turned off, bad JSON gives a discarded value, which is not an object and so
  // becomes an empty one below.
  json j = json::parse(text, nullptr, false);
  return j.is_object() ? j : json::object();
}

// `out` keeps what it held when the key is missing or of another type, which is how defaults
// survive.
void take(const json& j, const char* key, bool& out) {
  if (const auto it = j.find(key); it != j.end() && it->is_boolean()) out = it->get<bool>();
}

void take_volume(const json& j, const char* key, float& out) {
  if (const auto it = j.find(key); it != j.end() && it->is_number()) {
    const double v = it->get<double>();
    // Both ends count: 0 and 1 are taken, while 1.5 leaves the default rather than being clamped
    // to 1.
    if (v >= 0 && v <= 1) out = static_cast<float>(v);
  }
}

}  // namespace

std::string PreferenceFile::default_path() {
  const fs::path tail = fs::path("crate-opener-arena") / "settings.json";
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg == '/') return (fs::path(xdg) / tail).string();
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
    return (fs::path(home) / ".config" / tail).string();
  return {};
}

Preferences PreferenceFile::load() const {
  Preferences p;
  const json j = read_object(path_);
  take_volume(j, "sound_volume", p.volumes.sound);
  take_volume(j, "music_volume", p.volumes.music);
  take(j, "muted", p.volumes.muted);
  if (const auto it = j.find("language"); it != j.end() && it->is_string() && !it->get<std::string>().empty())
    p.language = it->get<std::string>();
  take(j, "fullscreen", p.fullscreen);
  take(j, "reminders", p.reminders);
  take(j, "reduce_motion", p.reduce_motion);
  return p;
}

void PreferenceFile::save(const Preferences& p) {
  error_.clear();
  json j = read_object(path_);  // what other versions keep here stays
  j["sound_volume"] = p.volumes.sound;
  j["music_volume"] = p.volumes.music;
  j["muted"] = p.volumes.muted;
  j["language"] = p.language;
  j["fullscreen"] = p.fullscreen;
  j["reminders"] = p.reminders;
  j["reduce_motion"] = p.reduce_motion;
  std::error_code ec;
  const fs::path target(path_);
  // `ec` is not looked at: if the folder could not be made, opening the temporary file fails and
  // is reported there.
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  const std::string temp = path_ + ".tmp";
  {
    // The inner block closes the stream before the rename, and the flush makes a full disk show up
    // in the check.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << j.dump(2) << "\n";
    out.flush();
    if (!out) {
      error_ = temp + " cannot be written";
      std::remove(temp.c_str());
      return;
    }
  }
  if (std::rename(temp.c_str(), path_.c_str()) != 0) {
    error_ = path_ + " cannot be replaced";
    std::remove(temp.c_str());
  }
}

}  // namespace arena::desktop
