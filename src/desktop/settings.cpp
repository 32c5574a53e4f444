/*
 * Loads and stores the desktop settings as one JSON object. each_setting walks the fields, and the
 * visitor passed to it decides the direction: Reader copies checked values from the JSON into the
 * fields, Writer copies the fields into the JSON. Saving reads the file again first and updates
 * that object, then swaps the new text in through a temporary file. SettingsPreferences translates
 * between the shared settings and the Preferences of the settings screen, and saves through the
 * same function.
 */
#include "desktop/settings.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <type_traits>

namespace arena::desktop {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* folder = "crate-opener-arena";
constexpr const char* file_name = "settings.json";

// The file's bytes: none when it is missing; empty when it is not a regular file or cannot be read.
std::optional<std::string> read_text(const std::string& path) {
  std::error_code ec;
  const auto status = fs::status(path, ec);
  if (!fs::exists(status)) return std::nullopt;
  std::string text;
  // Opening a FIFO would block until something writes to it, so only a regular file is opened;
  // anything else leaves the text empty, which later fails to parse.
  if (fs::is_regular_file(status)) {
    std::ifstream in(path, std::ios::binary);
    if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return text;
}

// The file as an object; null when it is missing, unreadable or not a JSON object.
json read_object(const std::string& path, const std::optional<std::string>& text, std::string* problem) {
  if (!text) return nullptr;
  // With exceptions turned off, bad input gives a discarded value, which is not an object, so
  // empty text and broken JSON both end in the problem message.
  json j = json::parse(*text, nullptr, false);
  if (j.is_object()) return j;
  if (problem != nullptr) *problem = path + " cannot be read as a JSON object; the defaults are used";
  return nullptr;
}

// Takes one field from the file when it has the right type and lies in its range.
struct Reader {
  const json& file;
  std::vector<std::string>& problems;

  template <class T>
  void operator()(const char* key, T& field, double lo = 0, double hi = 0) const {
    const auto it = file.find(key);
    if (it == file.end()) return;
    const json& v = *it;
    bool ok = false;
    if constexpr (std::is_same_v<T, bool>) {
      if ((ok = v.is_boolean())) field = v.get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
      if ((ok = v.is_string())) field = v.get<std::string>();
    } else if constexpr (std::is_integral_v<T>) {
      // A whole number written as a float, such as 1280.0, is accepted, while 1280.5 is refused.
      if (v.is_number_integer() || (v.is_number_float() && std::trunc(v.get<double>()) == v.get<double>())) {
        const double d = v.get<double>();
        // The range is checked before the cast, because converting a double that does not fit an
        // int is undefined. A window_width of 100 is below 320, so the field keeps its default of
        // 1280.
        if ((ok = d >= lo && d <= hi)) field = static_cast<T>(d);
      }
    } else {
      static_assert(std::is_floating_point_v<T>, "a setting is a bool, a whole number, a number or a text");
      if (v.is_number()) {
        const double d = v.get<double>();
        if ((ok = std::isfinite(d) && d >= lo && d <= hi)) field = static_cast<T>(d);
      }
    }
    if (!ok) problems.push_back(std::string(key) + ": " + v.dump() + " is not a value it takes; it stays " + json(field).dump());
  }
};

// Takes the same arguments as Reader so that each_setting accepts either; the range is ignored
// here. Assigning by key leaves the object's other keys alone.
struct Writer {
  json& file;
  template <class T>
  void operator()(const char* key, const T& field, double = 0, double = 0) const {
    file[key] = field;
  }
};

}  // namespace

std::string default_settings_path() {
  const fs::path tail = fs::path(folder) / file_name;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg == '/') return (fs::path(xdg) / tail).string();
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
    return (fs::path(home) / ".config" / tail).string();
  return {};
}

LoadedSettings load_settings(const std::string& path) {
  LoadedSettings loaded;
  std::string problem;
  const json file = read_object(path, read_text(path), &problem);
  if (!problem.empty()) loaded.problems.push_back(problem);
  if (file.is_object()) each_setting(loaded.settings, Reader{file, loaded.problems});
  return loaded;
}

bool save_settings(const std::string& path, const DesktopSettings& settings, std::string& error) {
  const std::optional<std::string> old = read_text(path);
  json file = read_object(path, old, nullptr);
  if (!file.is_object()) file = json::object();
  DesktopSettings copy = settings;
  each_setting(copy, Writer{file});
  // nlohmann's default object keeps its keys sorted, so equal settings give equal text and the
  // comparison below works.
  const std::string text = file.dump(2) + "\n";
  // The file says so already (most quits change nothing): no new copy, and no sync.
  if (old == text) return true;

  std::error_code ec;
  const fs::path target(path);
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  // The temporary file sits beside the target, so that the rename stays on one file system.
  std::string temp = path + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  bool ok = true;
  for (std::size_t done = 0; ok && done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<std::size_t>(n);
  }
  // The data is forced to disk before the rename, so that the new name does not reach the disk
  // ahead of its contents.
  ok = ok && ::fchmod(fd, 0644) == 0 && ::fsync(fd) == 0;
  // close may overwrite errno, so the value is kept for the message.
  const int saved_errno = errno;
  ok = (::close(fd) == 0) && ok;
  if (ok && ::rename(temp.c_str(), path.c_str()) == 0) return true;
  error = "cannot write " + path + ": " + std::strerror(ok ? errno : saved_errno);
  ::unlink(temp.c_str());
  return false;
}

Preferences SettingsPreferences::load() const {
  Preferences p;
  p.volumes = {static_cast<float>(settings_.sound_volume), static_cast<float>(settings_.music_volume), settings_.muted};
  if (!settings_.language.empty()) p.language = settings_.language;
  p.fullscreen = settings_.fullscreen;
  p.reminders = settings_.reminders;
  p.reduce_motion = settings_.reduce_motion;
  return p;
}

// Only the player's fields change in the shared settings; the window's size stays as it was and is
// written along with them. With an empty path nothing is written and last_error stays empty.
void SettingsPreferences::save(const Preferences& p) {
  settings_.sound_volume = p.volumes.sound;
  settings_.music_volume = p.volumes.music;
  settings_.muted = p.volumes.muted;
  settings_.language = p.language;
  settings_.fullscreen = p.fullscreen;
  settings_.reminders = p.reminders;
  settings_.reduce_motion = p.reduce_motion;
  error_.clear();
  if (!path_.empty()) save_settings(path_, settings_, error_);
}

}  // namespace arena::desktop
