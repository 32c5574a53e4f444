/*
 * Shared profile helpers that pass additions on to the store and check a stored character id
 * against the roster before handing it out.
 */
#include "core/profile.hpp"

#include <algorithm>
#include <limits>

#include "core/roster.hpp"

namespace arena {

std::int32_t add_to(Store& store, std::string_view key, std::int32_t amount) { return store.add_int(key, amount); }

std::string chosen_character(const Store& store) {
  std::string id = store.get_text(keys::choosen_skirmer);
  if (!find_index(id)) id = std::string(starting_character);
  return id;
}

}  // namespace arena
