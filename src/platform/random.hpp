// Random numbers: a factory hands out a fresh source for each operation that draws.
#pragma once

#include <cstdint>
#include <memory>

namespace arena {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual std::int32_t range(std::int32_t lo, std::int32_t hi) = 0;  // uniform in [lo, hi], both inclusive
};

class RandomFactory {
 public:
  virtual ~RandomFactory() = default;
  virtual std::unique_ptr<RandomSource> make() = 0;                    // a new source for one operation
};

// A small, fast generator (xoshiro256**) with unbiased bounded draws.
class Xoshiro final : public RandomSource {
 public:
  explicit Xoshiro(std::uint64_t seed);
  std::int32_t range(std::int32_t lo, std::int32_t hi) override;
  std::uint64_t next();

 private:
  std::uint64_t s_[4];
};

// The game's factory: each source is seeded from the clock (and a counter, so two
// sources made in the same tick differ).
class ClockSeededRandomFactory final : public RandomFactory {
 public:
  std::unique_ptr<RandomSource> make() override;

 private:
  std::uint64_t counter_ = 0;
};

// Reproducible sources: the n-th source made is seeded from (seed, n).
class SeededRandomFactory final : public RandomFactory {
 public:
  explicit SeededRandomFactory(std::uint64_t seed) : seed_(seed) {}
  std::unique_ptr<RandomSource> make() override;

 private:
  std::uint64_t seed_;
  std::uint64_t made_ = 0;
};

}  // namespace arena
