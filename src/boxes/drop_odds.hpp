// The exact odds of the next box, from the drop rules and the player's own state:
// the box counter, how many characters are owned and which ones are still locked.
// Nothing is sampled; every chance is an exact fraction.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace arena {

// An exact probability, always kept in lowest terms with a positive denominator.
struct Chance {
  std::int64_t num = 0, den = 1;

  static Chance of(std::int64_t num, std::int64_t den);
  double value() const { return static_cast<double>(num) / static_cast<double>(den); }
  friend Chance operator+(Chance a, Chance b);
  friend Chance operator*(Chance a, Chance b);
  friend bool operator==(const Chance&, const Chance&) = default;
};

// The kinds a box can be: the four stored under "box", and the shop's ultimate box.
namespace box_kind {
inline constexpr int simple = 0, middle = 1, mega = 2, advert = 3, ultimate = 4;
}

// What the next box is drawn from.
struct DropSituation {
  int kind = box_kind::simple;
  std::int32_t box_number = 1;                  // the box counter `time`: this box's number in the history
  std::size_t owned = 1;                        // characters owned
  std::array<std::vector<std::string>, 6> locked;  // locked ids by rarity code, in roster order
};

// Which rule of the box counter decides the extra item.
enum class ExtraRule { forced_chromatic, forced_legendary, roll, gem_chance, ultimate_ladder };

struct CharacterChance {
  std::string id;
  int rarity = 0;
  Chance chance;
};

struct GemChance {
  std::int32_t lo = 0, hi = 0;  // the amount, uniform and inclusive
  Chance chance;
};

struct DropOdds {
  bool known = false;  // false for a kind that no box has: such a box holds nothing
  std::int32_t coins_lo = 0, coins_hi = 0;
  std::size_t points_drawn = 0;  // owned characters given points
  std::int32_t points_lo = 0, points_hi = 0;
  Chance points_each;             // the chance that one given owned character gets points
  ExtraRule rule = ExtraRule::gem_chance;
  std::string forced;             // the character a forced rule takes, empty if none is left
  std::vector<CharacterChance> characters;  // every character the box can give, by rarity then roster
  std::vector<GemChance> gems;              // at most one entry per range
  Chance nothing;                           // no extra item

  Chance character_chance() const;          // any new character
  Chance rarity_chance(int rarity) const;
  Chance gem_chance() const;
  Chance chance_of(const std::string& id) const;  // zero for a character the box cannot give
};

// The odds of the next box of `situation.kind`.
DropOdds odds_of_next_box(const DropSituation& situation);

// The box counter's outlook, for the words on the odds screen.
struct CounterOutlook {
  std::int32_t next_roll = 0;          // the box number of the next character roll (this one or later)
  std::int32_t forced_chromatic = 0;   // the box that forces a chromatic, 0 when passed or none is locked
  std::string forced_chromatic_id;
  std::int32_t forced_legendary = 0;   // likewise for the legendary (box 3, or 4 for a simple box)
  std::string forced_legendary_id;
};
CounterOutlook counter_outlook(const DropSituation& situation);

}  // namespace arena
