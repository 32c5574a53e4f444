// The economy simulator: players who follow one strategy day after day, each on the
// real game headless (the controllers, their screens and the box history), seeded.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets.hpp"

namespace arena::sim {

struct Strategy {
  int days = 60;
  int free_boxes = 10;      // free boxes from the main menu a day
  bool buy_middle = true;   // middle boxes whenever 200 coins are there
  bool buy_mega = true;     // mega boxes whenever 49 gems are there (before the middle boxes)
  int battles = 10;         // plays a day
  bool daily_shop = true;   // the shop's free box and its ultimate box, once a day
  bool claim_tracks = true; // trophy road and season pass rewards as soon as they can be claimed
  bool upgrade = true;      // the chosen character upgraded whenever coins and points allow; its
                            // next upgrade's coins are kept from the middle boxes once its points are there
};

// Where coins and gems come from and go to.
inline constexpr std::array<const char*, 10> sources{"free boxes",  "middle boxes", "mega boxes",
                                                     "shop boxes",  "road boxes",   "pass boxes",
                                                     "video boxes", "trophy road",  "season pass",
                                                     "adverts"};
inline constexpr std::size_t source_count = sources.size();

struct Player {
  std::optional<int> boxes_to_all, days_to_all;          // every one of the 46
  std::optional<int> boxes_to_box_set, days_to_box_set;  // every character a box can give
  int owned = 0;                                         // at the end
  std::vector<int> owned_by_day;                         // at the end of each day
  int boxes = 0;
  std::array<std::int64_t, source_count> coins_earned{}, gems_earned{};
  std::int64_t coins_spent = 0, gems_spent = 0;          // on middle and mega boxes
  std::int64_t coins_upgrades = 0;                       // on upgrades
  std::int32_t level = 0;                                // of the chosen character, at the end
  std::int32_t cups = 0, road_level = 0, road_claimed = 0, pass_level = 0;
  std::int32_t coins = 0, gems = 0;                      // held at the end
};

// One player's whole run; `assets` is read only and may be shared between threads.
Player play(const Strategy& strategy, std::uint64_t seed, const Assets& assets);

struct Percentiles {
  int reached = 0;  // players counted
  double p10 = 0, median = 0, p90 = 0;
};
Percentiles percentiles(std::vector<int> values);

// The report in words, as printed.
std::string report(const Strategy& strategy, const std::vector<Player>& players);
// One line a player, with a header.
std::string csv(const std::vector<Player>& players);

}  // namespace arena::sim
