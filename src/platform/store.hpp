// The persistent key-value profile: texts and 32-bit integers under text keys.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace arena {

class Store {
 public:
  virtual ~Store() = default;
  virtual bool has(std::string_view key) const = 0;                      // present, whatever it holds
  virtual std::int32_t get_int(std::string_view key) const = 0;          // absent or a text reads 0
  virtual std::string get_text(std::string_view key) const = 0;          // absent or an integer reads ""
  virtual void set_int(std::string_view key, std::int32_t value) = 0;    // visible to the next read at once
  virtual void set_text(std::string_view key, std::string_view value) = 0;
  // Adds to the integer under `key` (absent or a text counts as 0), kept within 32 bits, and
  // returns the new value. A store may do it in one look-up instead of a read and a write.
  virtual std::int32_t add_int(std::string_view key, std::int32_t amount) {
    const std::int32_t value = clamped_sum(get_int(key), amount);
    set_int(key, value);
    return value;
  }

  static std::int32_t clamped_sum(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(static_cast<std::int64_t>(a) + b,
                                                              std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
  }
};

}  // namespace arena
