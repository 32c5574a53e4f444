/*
 * Copies the constant roster texts into strings the table owns, so one table's labels can be
 * replaced without touching the shared constants.
 */
#include "core/labels.hpp"

namespace arena {

LabelTables LabelTables::english() {
  LabelTables t;
  for (std::size_t i = 0; i < t.rare.size(); ++i) t.rare[i] = std::string(rarity_labels()[i]);
  for (std::size_t i = 0; i < roster_size; ++i) {
    t.name_name[i] = std::string(roster()[i].display_name);
    t.name_type[i] = std::string(roster()[i].type);
    t.name_description[i] = std::string(descriptions()[i]);
  }
  return t;
}

}  // namespace arena
