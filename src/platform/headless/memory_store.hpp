// The profile kept in memory: what the tests and the simulator run on.
#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <variant>

#include "platform/box_history.hpp"
#include "platform/store.hpp"

namespace arena {

class MemoryStore final : public Store {
 public:
  using Value = std::variant<std::int32_t, std::string>;

  bool has(std::string_view key) const override;
  std::int32_t get_int(std::string_view key) const override;
  std::string get_text(std::string_view key) const override;
  void set_int(std::string_view key, std::int32_t value) override;
  void set_text(std::string_view key, std::string_view value) override;
  std::int32_t add_int(std::string_view key, std::int32_t amount) override;  // one look-up

  void erase(std::string_view key);
  std::map<std::string, Value> entries() const;  // sorted copy, for tests
  std::size_t size() const { return values_.size(); }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, Value, Hash, std::equal_to<>> values_;
};

// The box history kept in memory.
class MemoryBoxHistory final : public BoxHistory {
 public:
  void append(BoxRecord record) override { records_.push_back(std::move(record)); }
  const std::vector<BoxRecord>& records() const override { return records_; }
  void clear() { records_.clear(); }

 private:
  std::vector<BoxRecord> records_;
};

}  // namespace arena
