/*
 * Deals out the numbers a test has queued in a ScriptedRandomFactory. A source holds only a
 * reference to its factory, so the factory must outlive it.
 */
#include "platform/headless/random.hpp"

#include <string>

namespace arena {

class ScriptedSource final : public RandomSource {
 public:
  explicit ScriptedSource(ScriptedRandomFactory& f) : f_(f) {}
  std::int32_t range(std::int32_t lo, std::int32_t hi) override {
    std::int32_t v;
    if (f_.script_.empty()) {
      if (!f_.fall_back_low_)
        throw std::logic_error("scripted random: no value left for a draw in [" + std::to_string(lo) + ", " +
                               std::to_string(hi) + "]");
      v = lo;
    } else {
      v = f_.script_.front();
      // Taken off before the range check, so a value that makes the draw throw is gone from the
      // script and never reaches draws_.
      f_.script_.pop_front();
    }
    if (v < lo || v > hi)
      throw std::logic_error("scripted random: " + std::to_string(v) + " is outside [" + std::to_string(lo) +
                             ", " + std::to_string(hi) + "]");
    f_.draws_.push_back({lo, hi, v});
    return v;
  }

 private:
  ScriptedRandomFactory& f_;
};

std::unique_ptr<RandomSource> ScriptedRandomFactory::make() { return std::make_unique<ScriptedSource>(*this); }

}  // namespace arena
