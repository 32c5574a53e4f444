#include "core/rank.hpp"

#include <algorithm>
#include <limits>

namespace arena {

RankBand rank_for_cups(std::int32_t c) {
  // 64-bit inside, so a huge trophy count cannot overflow the bar bounds.
  const std::int64_t cups = c;
  auto band = [](std::int64_t rank, std::int64_t lo, std::int64_t hi) {
    // The bar of the very last ranks would end past the 32-bit range: cap it there.
    const std::int64_t top = std::numeric_limits<std::int32_t>::max();
    return RankBand{static_cast<std::int32_t>(rank), std::to_string(rank), static_cast<std::int32_t>(std::min(lo, top)),
                    static_cast<std::int32_t>(std::min(hi, top))};
  };
  if (cups < 40) {
    const std::int64_t r = cups / 10 + 1;
    return band(r, 10 * r - 10, 10 * r);
  }
  if (cups < 60) return {5, "5", 40, 60};
  if (cups < 180) {
    const std::int64_t r = (cups - 60) / 20 + 6;
    return band(r, 20 * r - 60, 20 * r - 40);
  }
  if (cups < 220) return {12, "12", 180, 220};
  if (cups < 500) {
    const std::int64_t r = (cups - 220) / 40 + 13;
    return band(r, 40 * r - 300, 40 * r - 260);
  }
  if (cups < 550) return {20, "20", 500, 550};
  const std::int64_t r = (cups - 550) / 50 + 21;
  return band(r, 50 * r - 500, 50 * r - 450);
}

}  // namespace arena
