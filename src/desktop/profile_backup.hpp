// Backup and restore of a whole profile as one JSON file: every key with its kind and
// value, the box history, a format version and a checksum. A file is read whole and
// checked before anything of the profile changes.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "desktop/sqlite_store.hpp"

namespace arena::desktop {

inline constexpr const char* backup_format = "crate-opener-arena profile";
inline constexpr int backup_version = 1;
inline constexpr std::size_t backup_key_max = 256, backup_text_max = 4096;
inline constexpr std::size_t backup_file_max = 64u << 20;  // bytes; a profile is a few kilobytes

struct Backup {
  std::vector<std::pair<std::string, SqliteStore::Value>> entries;  // keys in byte order
  std::vector<BoxRecord> boxes;
};

// The file's text for a profile's content.
std::string backup_text(const Backup& content);
// The content of a backup's text, or nullopt with `error` saying, for the player, what is wrong.
std::optional<Backup> parse_backup(const std::string& text, std::string& error);

// Writes the profile to `file`: through a new file beside it renamed into place, so neither a
// link planted at the name nor a device is ever written through. Empty on success, else why not.
std::string export_profile(SqliteStore& store, const std::string& file);

struct ImportResult {
  std::string error;       // empty when the profile now holds the file's content
  std::string kept_aside;  // where the profile as it was before is kept
};
// Checks `file` whole, keeps the current profile aside under a new name, then replaces it.
ImportResult import_profile(SqliteStore& store, const std::string& file);

}  // namespace arena::desktop
