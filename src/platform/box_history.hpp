// The profile's box history: every box opened, kept beside the profile's keys and
// saved with the writes that credited it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/date.hpp"

namespace arena {

// One filled slot of a box: "coins", "gems", or a character id with its power points (-1: new).
struct BoxItem {
  std::string name;
  std::int32_t count = 0;
  friend bool operator==(const BoxItem&, const BoxItem&) = default;
};

struct BoxRecord {
  LocalDateTime when;                // local time of the opening
  int kind = 0;                      // 0 simple, 1 middle, 2 mega, 3 advert, 4 ultimate
  std::string source;                // where it came from, one of box_sources
  std::int32_t box_number = 0;       // the box counter when it was opened
  std::vector<BoxItem> items;        // the drop list's filled slots, in order
  std::int64_t chance_num = 0, chance_den = 1;  // its chance of a new character, before it was opened
  friend bool operator==(const BoxRecord&, const BoxRecord&) = default;
};

// The places a box comes from, as stored.
inline constexpr std::string_view box_sources[] = {"menu", "shop", "pass", "road", "video"};
inline constexpr int box_kinds_recorded = 5;
inline constexpr std::size_t box_item_name_max = 64;

class BoxHistory {
 public:
  virtual ~BoxHistory() = default;
  virtual void append(BoxRecord record) = 0;                  // saved with the profile writes of the same step
  virtual const std::vector<BoxRecord>& records() const = 0;  // oldest first

  static BoxHistory& none();  // keeps nothing: for a game that has no history to show
};

// The items as stored: a JSON array of [name, count] pairs.
std::string items_to_text(const std::vector<BoxItem>& items);
// Parsed and checked (names of 1 to box_item_name_max bytes, at most 11 slots); nullopt when not.
std::optional<std::vector<BoxItem>> items_from_text(std::string_view text);
// "2026-12-25 07:45:00", and back; nullopt for a text that is not such a time.
std::string time_to_text(const LocalDateTime& t);
std::optional<LocalDateTime> time_from_text(std::string_view text);
// A record read from outside (a file, a backup) that the game can show: known kind and source,
// a chance between 0 and 1. Why not, in words, or empty when it is sound.
std::string record_problem(const BoxRecord& record);

}  // namespace arena
