/*
 * Turns a 64-bit seed into a stream of bounded random integers. The seed is spread over four state
 * words, next() steps them, and range() maps the upper 32 bits of a step onto the interval asked
 * for. Each factory call uses up one seed, whether it builds a source or reseeds the one in the
 * slot.
 */
#include "platform/random.hpp"

#include <chrono>

namespace arena {

namespace {
std::uint64_t splitmix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

Xoshiro::Xoshiro(std::uint64_t seed) { reseed(seed); }

bool Xoshiro::reseed(std::uint64_t seed) {
  // splitmix advances the local seed on each call and maps distinct inputs to distinct outputs, so
  // the state is never all zero, from which next() would yield only zeros.
  for (auto& s : s_) s = splitmix(seed);
  return true;
}

namespace {
void renew_xoshiro(std::unique_ptr<RandomSource>& slot, std::uint64_t seed) {
  if (slot == nullptr || !slot->reseed(seed)) slot = std::make_unique<Xoshiro>(seed);
}
}  // namespace

std::uint64_t Xoshiro::next() {
  const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

std::int32_t Xoshiro::range(std::int32_t lo, std::int32_t hi) {
  if (hi <= lo) return lo;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
  // Lemire's multiply-and-reject: uniform without a division on the common path.
  std::uint64_t x = next() >> 32;
  std::uint64_t m = x * span;
  if (static_cast<std::uint32_t>(m) < span) {
    // Low halves below 2^32 mod span are redrawn, leaving each result equally many values of x;
    // for 1 to 6 the threshold is 4. Over the full 32-bit range span is 2^32 and the threshold 0,
    // so nothing is redrawn.
    const std::uint64_t threshold = (0x100000000ull - span) % span;
    while (static_cast<std::uint32_t>(m) < threshold) {
      x = next() >> 32;
      m = x * span;
    }
  }
  return static_cast<std::int32_t>(lo + static_cast<std::int64_t>(m >> 32));
}

std::uint64_t ClockSeededRandomFactory::next_seed() {
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  return static_cast<std::uint64_t>(ticks) ^ (++counter_ * 0xD1B54A32D192ED03ull);
}

std::unique_ptr<RandomSource> ClockSeededRandomFactory::make() { return std::make_unique<Xoshiro>(next_seed()); }
void ClockSeededRandomFactory::renew(std::unique_ptr<RandomSource>& slot) { renew_xoshiro(slot, next_seed()); }

std::unique_ptr<RandomSource> SeededRandomFactory::make() { return std::make_unique<Xoshiro>(next_seed()); }
void SeededRandomFactory::renew(std::unique_ptr<RandomSource>& slot) { renew_xoshiro(slot, next_seed()); }

}  // namespace arena
