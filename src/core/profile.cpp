#include "core/profile.hpp"

#include <algorithm>
#include <limits>

#include "core/roster.hpp"

namespace arena {

std::int32_t add_to(Store& store, std::string_view key, std::int32_t amount) {
  const std::int64_t sum = static_cast<std::int64_t>(store.get_int(key)) + amount;
  const auto value = static_cast<std::int32_t>(std::clamp<std::int64_t>(
      sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
  store.set_int(key, value);
  return value;
}

std::string chosen_character(const Store& store) {
  std::string id = store.get_text(keys::choosen_skirmer);
  if (!find_index(id)) id = std::string(starting_character);
  return id;
}

}  // namespace arena
