// The backup file's format: written and read without the profile store, so the
// reading can be fuzzed on its own.
#include <algorithm>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "core/roster.hpp"
#include "desktop/profile_backup.hpp"

namespace arena::desktop {

namespace {

using nlohmann::json;

// The keys whose kind the game relies on; any other key is kept as it comes.
constexpr std::string_view text_keys[] = {"choosen_skirmer", "nickname"};
// A backup giving one of these keys as a text is refused by parse_backup, just as one giving a
// number for a key in text_keys is.
constexpr std::string_view int_keys[] = {"coins", "gems", "box", "cups", "time", "agree", "day",
                                         "NextTropyhLvlToOPen", "passPoints", "passLvl", "topLvlMustBeUnlocked",
                                         "botLvlMustBeUnlocked", "pass", "botIsOpen", "nextTopLvl",
                                         "minPassLvlForOpen"};

// True when the game reads the key as a number, either by the fixed list or by a roster id with a
// known ending. With the id "Kerra", the keys "Kerra", "Kerralvl", "Kerracups" and "Kerra12"
// match, while "Kerrax" does not.
bool is_int_key(std::string_view key) {
  for (auto k : int_keys)
    if (key == k) return true;
  // A character's points, level, trophies or a skin: the id, then nothing, "lvl", "cups" or digits.
  for (const auto& c : roster()) {
    if (key.substr(0, c.id.size()) != c.id) continue;
    const std::string_view tail = key.substr(c.id.size());
    if (tail.empty() || tail == "lvl" || tail == "cups") return true;
    // A tail that fits nothing does not end the search: one id may begin with another, so the
    // remaining ids still get their turn.
    if (tail.find_first_not_of("0123456789") == std::string_view::npos) return true;
  }
  return false;
}

bool is_text_key(std::string_view key) {
  for (auto k : text_keys)
    if (key == k) return true;
  return false;
}

// Checks each sequence by its lead byte, its continuation bytes and the decoded code point. The
// JSON library throws when it dumps a string that is not UTF-8, so text_json asks here first.
bool valid_utf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // The length is checked before the bytes after the lead are read, so a sequence cut off at the
    // end is refused. Leads C0 and C1 could only spell ASCII in two bytes.
    if (n == 0 || i + n > s.size() || (n == 2 && c < 0xC2)) return false;
    // The mask keeps the payload bits of the lead byte. For C3 A9, n is 2 and the mask 0x1F, which
    // leaves 3; the loop then makes (3 << 6) | 0x29 = 0xE9.
    std::uint32_t cp = n == 1 ? c : c & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
      const auto d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    // Refuses code points written longer than needed, the surrogates, and values past 0x10FFFF.
    if ((n == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
      return false;
    i += n;
  }
  return true;
}

// A text as JSON, byte for byte: a plain string when it is UTF-8, else {"hex": ...}.
json text_json(const std::string& s) {
  if (valid_utf8(s)) return s;
  static constexpr char digits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char c : s) {
    hex += digits[c >> 4];
    hex += digits[c & 15];
  }
  return json{{"hex", hex}};
}

// The reverse of text_json: a plain string, or an object whose single member "hex" holds an even
// number of lower-case hex digits. Any other shape gives nullopt, so "C3" is refused where "c3"
// gives the byte 12 * 16 + 3 = 195.
std::optional<std::string> json_text(const json& j) {
  if (j.is_string()) return j.get<std::string>();
  if (!j.is_object() || j.size() != 1 || !j.contains("hex") || !j["hex"].is_string()) return std::nullopt;
  const auto& hex = j["hex"].get_ref<const std::string&>();
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string out;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    auto nibble = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1; };
    const int hi = nibble(hex[i]), lo = nibble(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out += static_cast<char>(hi * 16 + lo);
  }
  return out;
}

// FNV-1a over the canonical text of the content: it finds a damaged or edited file, not a forger.
std::string checksum_of(const json& content) {
  std::uint64_t hash = 14695981039346656037ull;
  // The library keeps object members sorted by name, and dump() without arguments adds no spaces,
  // so the hash does not depend on the file's indentation or member order. The product wraps at 64
  // bits, as FNV needs.
  for (unsigned char c : content.dump()) hash = (hash ^ c) * 1099511628211ull;
  char out[32];
  std::snprintf(out, sizeof out, "fnv1a64:%016llx", static_cast<unsigned long long>(hash));
  return out;
}

// Keys are array elements rather than member names, because a key that is not UTF-8 becomes an
// object, which JSON does not allow as a name. The member counts written here, three per key and
// six per box, are the ones parse_backup demands.
json content_json(const Backup& b) {
  json keys = json::array();
  for (const auto& [key, value] : b.entries) {
    if (const auto* n = std::get_if<std::int32_t>(&value))
      keys.push_back({{"key", text_json(key)}, {"kind", "int"}, {"value", *n}});
    else
      keys.push_back({{"key", text_json(key)}, {"kind", "text"}, {"value", text_json(std::get<std::string>(value))}});
  }
  json boxes = json::array();
  for (const auto& r : b.boxes) {
    json items = json::array();
    for (const auto& item : r.items) items.push_back({text_json(item.name), item.count});
    boxes.push_back({{"when", time_to_text(r.when)}, {"kind", r.kind}, {"source", r.source},
                     {"box_number", r.box_number}, {"items", items}, {"chance", {r.chance_num, r.chance_den}}});
  }
  return {{"format", backup_format}, {"version", backup_version}, {"keys", keys}, {"boxes", boxes}};
}

// Reads through 64 bits so that the range of T is checked before narrowing: 2147483648 does not
// fit an int32 and gives false. A number written as 5.0 is a float to the library and is refused
// too. `out` is set only on success.
template <typename T>
bool get_int(const json& j, T& out) {
  if (!j.is_number_integer()) return false;
  const auto v = j.get<std::int64_t>();
  if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) return false;
  out = static_cast<T>(v);
  return true;
}

// Makes a key from the file fit for an error message: control characters become '?', and a key
// over 40 bytes is cut there and ends in "...".
std::string quoted(const std::string& key) {
  std::string out;
  for (char c : key.substr(0, 40)) out += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
  return "\"" + out + (key.size() > 40 ? "...\"" : "\"");
}


}  // namespace

std::string backup_text(const Backup& content) {
  json doc = content_json(content);
  // The right side of an assignment is evaluated first, so the hash covers the document before it
  // has a checksum member. Were the member created earlier, the hash would cover it and
  // parse_backup would not find the same value.
  doc["checksum"] = checksum_of(doc);
  return doc.dump(1, '\t') + "\n";
}

// Goes from the outer shape to the checksum and only then to the single keys and boxes. The first
// problem ends the reading with `error` set and nullopt returned, so a caller never gets a partly
// read backup.
std::optional<Backup> parse_backup(const std::string& text, std::string& error) {
  // With exceptions turned off, bad JSON comes back as a discarded value instead of a throw.
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = "it is not a profile backup of this game (not readable JSON; a truncated or damaged file?)";
    return std::nullopt;
  }
  if (!doc.contains("format") || doc["format"] != backup_format) {
    error = "it is not a profile backup of this game";
    return std::nullopt;
  }
  if (!doc.contains("version") || !doc["version"].is_number_integer()) {
    error = "it has no format version";
    return std::nullopt;
  }
  if (doc["version"].get<std::int64_t>() != backup_version) {
    error = doc["version"].get<std::int64_t>() > backup_version ? "it was made by a newer version of the game"
                                                                : "its format version is unknown";
    return std::nullopt;
  }
  // The checksum covers an extra member as well, so without this test one could pass and be
  // dropped unnoticed.
  for (const auto& [name, value] : doc.items()) {
    if (name != "format" && name != "version" && name != "keys" && name != "boxes" && name != "checksum") {
      error = "it holds an unknown part \"" + quoted(name) + "\"";
      return std::nullopt;
    }
  }
  if (!doc.contains("keys") || !doc["keys"].is_array() || !doc.contains("boxes") || !doc["boxes"].is_array() ||
      !doc.contains("checksum") || !doc["checksum"].is_string()) {
    error = "parts of it are missing (a truncated file?)";
    return std::nullopt;
  }
  json content = doc;
  // The checksum was computed before it was added, so it has to be taken out again before hashing.
  content.erase("checksum");
  if (checksum_of(content) != doc["checksum"].get<std::string>()) {
    error = "its checksum does not match its content: it was changed or damaged since it was made";
    return std::nullopt;
  }

  Backup b;
  std::set<std::string> seen;
  for (const auto& k : doc["keys"]) {
    if (!k.is_object() || k.size() != 3 || !k.contains("key") || !k.contains("kind") || !k.contains("value")) {
      error = "a key of it is not shaped as a key";
      return std::nullopt;
    }
    const auto key = json_text(k["key"]);
    if (!key || key->empty() || key->size() > backup_key_max) {
      error = "a key of it has no proper name";
      return std::nullopt;
    }
    // Compares decoded bytes: "box" and {"hex": "626f78"} are the same key and count as a
    // duplicate.
    if (!seen.insert(*key).second) {
      error = "the key " + quoted(*key) + " is in it twice";
      return std::nullopt;
    }
    if (k["kind"] == "int") {
      std::int32_t n = 0;
      if (!get_int(k["value"], n)) {
        error = "the key " + quoted(*key) + " holds no 32-bit whole number";
        return std::nullopt;
      }
      if (is_text_key(*key)) {
        error = "the key " + quoted(*key) + " must hold a text";
        return std::nullopt;
      }
      b.entries.emplace_back(*key, n);
    } else if (k["kind"] == "text") {
      const auto value = json_text(k["value"]);
      if (!value || value->size() > backup_text_max) {
        error = "the key " + quoted(*key) + " holds no proper text";
        return std::nullopt;
      }
      // Keys that neither is_int_key nor is_text_key knows pass with either kind.
      if (is_int_key(*key)) {
        error = "the key " + quoted(*key) + " must hold a whole number";
        return std::nullopt;
      }
      b.entries.emplace_back(*key, *value);
    } else {
      error = "the key " + quoted(*key) + " is of an unknown kind";
      return std::nullopt;
    }
  }
  // The result does not depend on the file's order; the names are unique by now, so no ties are
  // left.
  std::sort(b.entries.begin(), b.entries.end(), [](const auto& x, const auto& y) { return x.first < y.first; });

  for (const auto& r : doc["boxes"]) {
    BoxRecord rec;
    // The order of the tests matters: operator[] on a const object needs the member to exist, so
    // each contains() comes before its access. The get_int calls fill `rec` along the way, and a
    // half-filled one is dropped with the return below.
    const bool shaped = r.is_object() && r.size() == 6 && r.contains("when") && r["when"].is_string() &&
                        r.contains("kind") && get_int(r["kind"], rec.kind) && r.contains("source") &&
                        r["source"].is_string() && r.contains("box_number") && get_int(r["box_number"], rec.box_number) &&
                        r.contains("items") && r["items"].is_array() && r.contains("chance") && r["chance"].is_array() &&
                        r["chance"].size() == 2 && get_int(r["chance"][0], rec.chance_num) &&
                        get_int(r["chance"][1], rec.chance_den);
    const auto when = shaped ? time_from_text(r["when"].get<std::string>()) : std::nullopt;
    bool items_ok = shaped && when.has_value();
    if (items_ok) {
      rec.when = *when;
      rec.source = r["source"].get<std::string>();
      for (const auto& item : r["items"]) {
        BoxItem it;
        // A name here also proves that the item is an array of two, which makes item[1] valid in
        // the next test.
        const auto name = item.is_array() && item.size() == 2 ? json_text(item[0]) : std::nullopt;
        if (!name || !get_int(item[1], it.count)) {
          items_ok = false;
          break;
        }
        it.name = *name;
        rec.items.push_back(std::move(it));
      }
    }
    // record_problem sees only a fully read record. The message counts boxes from 1, so a failure
    // after two good ones names box 3.
    if (!items_ok || !record_problem(rec).empty()) {
      error = "box " + std::to_string(b.boxes.size() + 1) + " of its history is not shaped as a box" +
              (items_ok ? " (" + record_problem(rec) + ")" : "");
      return std::nullopt;
    }
    b.boxes.push_back(std::move(rec));
  }
  return b;
}

}  // namespace arena::desktop
