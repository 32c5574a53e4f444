// The 46 characters of the game, in roster order, with their fixed attributes, and
// the two progression tables. Built once; every lookup is read-only.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace arena {

inline constexpr int roster_size = 46;

// Rarity codes (`name_rarery`). Only 0 to 5 drop from boxes.
namespace rarity {
inline constexpr int chromatic = 0, legendary = 1, mythic = 2, epic = 3, super_rare = 4, rare = 5;
inline constexpr int trophy_road = 6, season_pass = 10;
}  // namespace rarity

struct Character {
  std::string_view id;            // also the stem of its profile keys
  int rarity;                     // `name_rarery`
  std::string_view type;          // `name_type`, English
  std::string_view display_name;  // `name_name`
};

// The roster in order; index = `name_number`.
const std::array<Character, roster_size>& roster();

// Id at roster index i (0..45).
std::string_view id_at(int index);

// Roster index of an exact id, or nullopt for a text that is not an id.
std::optional<int> find_index(std::string_view id);

// Roster index of an id the game itself produced. An unknown id is a bug: it
// stops a debug build and gives index 0 in a release build.
int index_of(std::string_view id);

int rarity_of(std::string_view id);
std::string_view display_name_of(std::string_view id);
std::string_view type_of(std::string_view id);
std::string_view description_of(std::string_view id);   // the English paragraph

// The seven rarity labels `rare`, index 0 to 6.
const std::array<std::string_view, 7>& rarity_labels();

// English descriptions by roster index (content, in descriptions.cpp).
const std::array<std::string_view, roster_size>& descriptions();

// Power points needed to leave level L (`lvls_to_points`), L = 0..11.
inline constexpr std::array<std::int32_t, 12> default_lvls_to_points{0, 20, 30, 50, 80, 130, 210, 340, 550, 1000, 1410,
                                                                     100000};
// Coins the upgrade from level L costs (`upgrade_cost`), L = 0..9.
inline constexpr std::array<std::int32_t, 10> default_upgrade_cost{0, 20, 35, 75, 140, 290, 480, 800, 1250, 100000};

inline constexpr std::string_view default_upgrade_word = "UPGRADE";
inline constexpr std::string_view starting_character = "Kerra";

// A level read from the profile, brought inside a table of `size` entries for a
// lookup. The stored value itself is never changed by this.
int clamp_level(std::int32_t level, std::size_t size);

// Points needed at a stored level, looked up with the level clamped into the table.
std::int32_t points_needed(const std::vector<std::int32_t>& lvls_to_points, std::int32_t level);

}  // namespace arena
