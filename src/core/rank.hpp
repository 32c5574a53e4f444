// The trophy rank ladder: a character's trophies to its rank and trophy-bar band.
#pragma once

#include <cstdint>
#include <string>

namespace arena {

struct RankBand {
  std::int32_t rank;
  std::string rank_text;  // "5", "12", "20" for the fixed ranks, digits otherwise
  std::int32_t bar_min;
  std::int32_t bar_max;
};

RankBand rank_for_cups(std::int32_t cups);

}  // namespace arena
