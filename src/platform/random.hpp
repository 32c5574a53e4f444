// Random numbers: a factory hands out a fresh source for each operation that draws.
#pragma once

#include <cstdint>
#include <memory>

namespace arena {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual std::int32_t range(std::int32_t lo, std::int32_t hi) = 0;  // uniform in [lo, hi], both inclusive
  // Starts again as a new source of this kind seeded so; false when it cannot.
  virtual bool reseed(std::uint64_t) { return false; }
};

class RandomFactory {
 public:
  virtual ~RandomFactory() = default;
  virtual std::unique_ptr<RandomSource> make() = 0;                    // a new source for one operation
  // The same as `slot = make()`, the same draws included, but reusing the source the slot
  // holds where it can: an operation that runs often keeps one slot and allocates nothing.
  virtual void renew(std::unique_ptr<RandomSource>& slot) { slot = make(); }
};

// A small, fast generator (xoshiro256**) with unbiased bounded draws.
class Xoshiro final : public RandomSource {
 public:
  explicit Xoshiro(std::uint64_t seed);
  std::int32_t range(std::int32_t lo, std::int32_t hi) override;
  bool reseed(std::uint64_t seed) override;
  std::uint64_t next();

 private:
  std::uint64_t s_[4];
};

// The game's factory: each source is seeded from the clock (and a counter, so two
// sources made in the same tick differ).
class ClockSeededRandomFactory final : public RandomFactory {
 public:
  std::unique_ptr<RandomSource> make() override;
  void renew(std::unique_ptr<RandomSource>& slot) override;

 private:
  std::uint64_t next_seed();
  std::uint64_t counter_ = 0;
};

// Reproducible sources: the n-th source made is seeded from (seed, n).
class SeededRandomFactory final : public RandomFactory {
 public:
  explicit SeededRandomFactory(std::uint64_t seed) : seed_(seed) {}
  std::unique_ptr<RandomSource> make() override;
  void renew(std::unique_ptr<RandomSource>& slot) override;

 private:
  std::uint64_t next_seed() { return seed_ * 0x9E3779B97F4A7C15ull + (++made_); }
  std::uint64_t seed_;
  std::uint64_t made_ = 0;
};

}  // namespace arena
