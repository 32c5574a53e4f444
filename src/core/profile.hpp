// Profile key names and the tolerant reads every controller shares. The key names
// are the profile's file format and are spelt exactly as stored.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/store.hpp"

namespace arena::keys {

inline constexpr std::string_view coins = "coins";
inline constexpr std::string_view gems = "gems";
inline constexpr std::string_view box = "box";
inline constexpr std::string_view choosen_skirmer = "choosen_skirmer";
inline constexpr std::string_view cups = "cups";
inline constexpr std::string_view time = "time";
inline constexpr std::string_view nickname = "nickname";
inline constexpr std::string_view agree = "agree";
inline constexpr std::string_view day = "day";
inline constexpr std::string_view next_road_level = "NextTropyhLvlToOPen";

// Per-character keys: the bare id holds power points.
inline std::string_view points_key(std::string_view id) { return id; }  // the same key, with no copy
inline std::string points(std::string_view id) { return std::string(points_key(id)); }
inline std::string level(std::string_view id) { return std::string(id) + "lvl"; }
inline std::string trophies(std::string_view id) { return std::string(id) + "cups"; }
inline std::string skin(std::string_view id, int index) { return std::string(id) + std::to_string(index); }

}  // namespace arena::keys

namespace arena {

// Adds `amount` to an integer key, saturating instead of wrapping; returns the new value.
std::int32_t add_to(Store& store, std::string_view key, std::int32_t amount);

// The chosen character, or the starting character when the stored id is not one of
// the roster (a damaged or hand-edited profile). The stored text is left alone.
std::string chosen_character(const Store& store);

}  // namespace arena
