/*
 * Keeps integers and texts in one hash map, a key holding one value of either type. Setting a key
 * with the other type replaces the value and its type. Reading a missing key, or one of the wrong
 * type, gives 0 or an empty text, so only has can tell a stored 0 from no entry.
 */
#include "platform/headless/memory_store.hpp"

namespace arena {

bool MemoryStore::has(std::string_view key) const { return values_.find(key) != values_.end(); }

std::int32_t MemoryStore::get_int(std::string_view key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return 0;
  const auto* v = std::get_if<std::int32_t>(&it->second);
  return v == nullptr ? 0 : *v;
}

std::string MemoryStore::get_text(std::string_view key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return {};
  const auto* v = std::get_if<std::string>(&it->second);
  return v == nullptr ? std::string{} : *v;
}

void MemoryStore::set_int(std::string_view key, std::int32_t value) {
  const auto it = values_.find(key);
  if (it == values_.end())
    values_.emplace(std::string(key), value);
  else
    it->second = value;
}

// A key that is missing or holds a text counts as 0, and the sum then takes the text's place.
std::int32_t MemoryStore::add_int(std::string_view key, std::int32_t amount) {
  auto it = values_.find(key);
  if (it == values_.end()) it = values_.emplace(std::string(key), std::int32_t{0}).first;
  const auto* old = std::get_if<std::int32_t>(&it->second);
  // old points into the stored value, so the sum is taken before that value is overwritten.
  const std::int32_t value = clamped_sum(old != nullptr ? *old : 0, amount);
  it->second = value;
  return value;
}

void MemoryStore::set_text(std::string_view key, std::string_view value) {
  const auto it = values_.find(key);
  if (it == values_.end())
    values_.emplace(std::string(key), std::string(value));
  else
    it->second = std::string(value);
}

void MemoryStore::erase(std::string_view key) {
  const auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

std::map<std::string, MemoryStore::Value> MemoryStore::entries() const {
  return {values_.begin(), values_.end()};
}

}  // namespace arena
