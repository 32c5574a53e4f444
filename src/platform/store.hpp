// The persistent key-value profile: texts and 32-bit integers under text keys.
#pragma once

#include <cstdint>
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
};

}  // namespace arena
