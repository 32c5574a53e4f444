/*
 * Holds the constant character table and answers lookups by index or by id. The lookups by id go
 * through find_index, which reports an unknown id, or through index_of, which asserts and then
 * falls back to index 0. The order of the rows is the roster index used by the descriptions and
 * label tables, so a row can't move alone. The level helpers at the end keep a level inside a
 * table of any size.
 */
#include "core/roster.hpp"

#include <algorithm>
#include <cassert>

namespace arena {

namespace {
// Each row holds id, rarity code, type and display name. Lookups compare the id, so Pim is found
// as "Pim" although the screen shows "PIM".
constexpr std::array<Character, roster_size> characters{{
    {"Orvin", 0, "SUPPORT", "Orvin"},
    {"Kalla", 0, "FIGHTER", "Kalla"},
    {"Wrenna", 0, "FIGHTER", "Wrenna"},
    {"Tamsk", 0, "Support", "Tamsk"},
    {"Zuli", 1, "FIREBREATHER", "Zuli"},
    {"Ferrow", 1, "SHARPDHOOTER", "Ferrow"},
    {"Ishka", 1, "TOXIC ASSASSIN", "Ishka"},
    {"Dask", 1, "STEALTHY ASSASSIN", "Dask"},
    {"Ulvra", 1, "SUPPORT", "Ulvra"},
    {"Pexa", 2, "DASHING ASSASSIN", "Pexa"},
    {"Harl", 2, "SUPPORT", "Harl"},
    {"Tirro", 2, "SUPPORT", "Tirro"},
    {"Dr.K", 2, "SHARPDHOOTER", "Dr.K"},
    {"Nubb", 2, "SUPPORT", "Nubb"},
    {"Vosk", 2, "FIGHTER", "Vosk"},
    {"Quarro", 2, "SUPPORT", "Quarro"},
    {"Lunde", 3, "SHARPDHOOTER", "Lunde"},
    {"Rix", 3, "SUPPORT", "Rix"},
    {"Oggo", 3, "HEAVYWEIGHT", "Oggo"},
    {"Tevi", 3, "BATTER", "Tevi"},
    {"Yurl", 3, "FIGHTER", "Yurl"},
    {"Kiv", 3, "ASSASIN", "Kiv"},
    {"Zomm", 3, "SHARPDHOOTER", "Zomm"},
    {"Hubo", 4, "SHARPDHOOTER", "Hubo"},
    {"Ardle", 4, "SHARPDHOOTER", "Ardle"},
    {"Munt", 4, "FIGHTER", "Munt"},
    {"Pell", 4, "HEAVYWEIGHT", "Pell"},
    {"Gurrin", 4, "HEAVYWEIGHT", "Gurrin"},
    {"Olst", 5, "THROWER", "Olst"},
    {"Siv", 5, "SUPPORT", "Siv"},
    {"Tebb", 5, "HEAVYWEIGHT", "Tebb"},
    {"Oz Mandro", 5, "HEAVYWEIGHT", "Oz Mandro"},
    {"Kerra", 6, "FIGHTER", "Kerra"},
    {"Wolle", 6, "FIGHTER", "Wolle"},
    {"Yarro", 6, "SHARPDHOOTER", "Yarro"},
    {"Drom", 6, "HEAVYWEIGHT", "Drom"},
    {"Lyrr", 6, "FIGHTER", "Lyrr"},
    {"Fenn", 6, "SHARPDHOOTER", "Fenn"},
    {"Quabbo", 6, "THROWER", "Quabbo"},
    {"Ix", 6, "FIGHTER", "Ix"},
    {"Marl", 6, "THROWER", "Marl"},
    {"4-Pod", 6, "SHARPDHOOTER", "4-Pod"},
    {"Ulke", 6, "FIGHTER", "Ulke"},
    {"Warden Hobb", 0, "SUPPORT", "Warden Hobb"},
    {"Pim", 6, "ACTION ASSASSIN", "PIM"},
    {"Orra", 10, "SHARPSHOOTER", "ORRA"},
}};

// Indexed by label, 0 to 6. A rarity code can lie outside that range, as Orra's 10 does, so it
// must be mapped before it is used here.
constexpr std::array<std::string_view, 7> labels{"CHROMATIC", "LEGENDARY",  "MYTHIC",
                                                 "EPIC",      "DUPER RARE", "RARE",
                                                 "TROPHY ROAD REWARD"};
}  // namespace

const std::array<Character, roster_size>& roster() { return characters; }

std::string_view id_at(int index) {
  assert(index >= 0 && index < roster_size && "roster index out of range");
  // Where asserts are compiled out, a bad index still reads a real row: -1 gives the first,
  // roster_size the last.
  return characters[static_cast<std::size_t>(std::clamp(index, 0, roster_size - 1))].id;
}

std::optional<int> find_index(std::string_view id) {
  // Matching is exact and case-sensitive.
  for (int i = 0; i < roster_size; ++i)
    if (characters[static_cast<std::size_t>(i)].id == id) return i;
  return std::nullopt;
}

int index_of(std::string_view id) {
  const auto i = find_index(id);
  assert(i.has_value() && "character id outside the roster");
  // With asserts off, an unknown id is treated as Orvin, so callers with unchecked text should use
  // find_index.
  return i.value_or(0);
}

int rarity_of(std::string_view id) { return characters[static_cast<std::size_t>(index_of(id))].rarity; }

std::string_view display_name_of(std::string_view id) {
  return characters[static_cast<std::size_t>(index_of(id))].display_name;
}

std::string_view type_of(std::string_view id) { return characters[static_cast<std::size_t>(index_of(id))].type; }

std::string_view description_of(std::string_view id) { return descriptions()[static_cast<std::size_t>(index_of(id))]; }

const std::array<std::string_view, 7>& rarity_labels() { return labels; }

int clamp_level(std::int32_t level, std::size_t size) {
  // An empty table would make the upper bound -1, below the lower bound 0, which std::clamp does
  // not allow.
  if (size == 0) return 0;
  // With size 5, level 9 gives 4 and level -2 gives 0.
  return static_cast<int>(std::clamp<std::int64_t>(level, 0, static_cast<std::int64_t>(size) - 1));
}

std::int32_t points_needed(const std::vector<std::int32_t>& lvls_to_points, std::int32_t level) {
  if (lvls_to_points.empty()) return 0;
  // Levels past the end reuse the last entry: with {20, 50}, level 7 needs 50.
  return lvls_to_points[static_cast<std::size_t>(clamp_level(level, lvls_to_points.size()))];
}

}  // namespace arena
