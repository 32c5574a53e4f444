// The label tables the screens show for the roster: rarity labels, display names, type
// labels and descriptions. English when made; a language table may replace them at start.
#pragma once

#include <array>
#include <string>

#include "core/roster.hpp"

namespace arena {

struct LabelTables {
  std::array<std::string, 7> rare;                                     // `rare`, by rarity code 0 to 6
  std::array<std::string, roster_size> name_name, name_type, name_description;  // by roster index
  static LabelTables english();
};

}  // namespace arena
