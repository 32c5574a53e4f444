// Random sources for tests: scripted draws to force a branch, seeded ones for statistics.
#pragma once

#include <deque>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/random.hpp"

namespace arena {

// Every source it makes draws from one shared script, in order. A draw outside
// the asked range, or past the end of the script, throws: the test is wrong.
class ScriptedRandomFactory final : public RandomFactory {
 public:
  struct Draw {
    std::int32_t lo, hi, value;
  };

  void push(std::initializer_list<std::int32_t> values) { script_.insert(script_.end(), values); }
  void push(std::int32_t value) { script_.push_back(value); }
  std::size_t left() const { return script_.size(); }
  // When set, draws past the end of the script take the low end of the range instead of throwing.
  void fall_back_to_low(bool on) { fall_back_low_ = on; }
  const std::vector<Draw>& draws() const { return draws_; }  // every draw made, with its range
  std::unique_ptr<RandomSource> make() override;

 private:
  friend class ScriptedSource;
  std::deque<std::int32_t> script_;
  std::vector<Draw> draws_;
  bool fall_back_low_ = false;
};

}  // namespace arena
