// The drop rules as tables: the generator draws from them and the odds of the
// next box are computed from the very same numbers.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace arena {

// The amounts of one kind of box, all ranges inclusive.
struct BoxTable {
  std::int32_t coins_lo, coins_hi;
  std::size_t owned_drawn;                    // characters given points, or every owned one when fewer
  std::int32_t points_lo, points_hi;
  std::int32_t gems_lo, gems_hi;              // the plain gem chance
  std::int32_t empty_gems_lo, empty_gems_hi;  // a roll that finds every list empty
};

namespace drops {

// By the kind stored under "box": simple, middle, mega, advert.
inline constexpr std::array<BoxTable, 4> box_kinds{{
    {24, 35, 1, 4, 15, 1, 2, 1, 2},
    {36, 60, 2, 8, 19, 3, 5, 3, 5},
    {61, 120, 5, 10, 29, 5, 9, 5, 9},
    {151, 300, 7, 14, 31, 10, 14, 2, 4},
}};

// The shop's ultimate box: 7 owned characters get 40 to 59 points, or, with fewer owned, each gets 50 to 74.
inline constexpr BoxTable ultimate_many{200, 399, 7, 40, 59, 0, 0, 0, 0};
inline constexpr BoxTable ultimate_few{200, 399, 7, 50, 74, 0, 0, 0, 0};
inline constexpr std::int32_t ultimate_gems_lo = 20, ultimate_gems_hi = 24;

// The plain gem chance: u from 0 to gem_draw_hi, gems from gem_from up.
inline constexpr std::int32_t gem_draw_hi = 4, gem_from = 3;
// The ultimate box's extra item: u from 0 to gem_draw_hi, nothing up to ultimate_nothing_to.
inline constexpr std::int32_t ultimate_nothing_to = 2;
inline constexpr std::int32_t ultimate_ladder_hi = 1000;

// The character roll: the first bound above r (0 to 99) names the rarity tried first.
inline constexpr std::int32_t roll_hi = 99;
inline constexpr std::array<std::int32_t, 6> roll_bounds{5, 15, 30, 50, 70, 100};
// The ultimate box's ladder: v must lie under threshold x (locked chromatic characters).
inline constexpr std::array<std::int32_t, 6> ultimate_thresholds{30, 65, 105, 150, 200, 260};

// Box numbers of the player's history that force a character, and the roll's period.
inline constexpr std::int32_t forced_chromatic_box = 24;
inline constexpr std::int32_t forced_legendary_box = 3;
inline constexpr std::int32_t forced_legendary_simple_box = 4;
inline constexpr std::int32_t roll_every = 7;

}  // namespace drops
}  // namespace arena
