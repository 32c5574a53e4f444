// Each rule is followed draw by draw over every value the draw can take, so the
// chances are exact and any table the generator reads moves them the same way.
#include "boxes/drop_odds.hpp"

#include <algorithm>
#include <limits>
#include <numeric>

#include "boxes/drop_tables.hpp"
#include "core/roster.hpp"

namespace arena {

// Moves the sign to the numerator and divides by the gcd, so equal chances have equal fields and
// the defaulted == can compare them: of(5, 100) has gcd 5 and gives 1/20. A zero numerator or
// denominator gives 0/1, which keeps every denominator positive.
Chance Chance::of(std::int64_t num, std::int64_t den) {
  if (den < 0) num = -num, den = -den;
  if (num == 0 || den == 0) return {0, 1};
  const std::int64_t g = std::gcd(num, den);
  return {num / g, den / g};
}

Chance operator+(Chance a, Chance b) {
  // The least common denominator keeps the terms small: for 1/6 + 1/4 it is 12, and 2 + 3 gives
  // 5/12.
  const std::int64_t l = std::lcm(a.den, b.den);
  return Chance::of(a.num * (l / a.den) + b.num * (l / b.den), l);
}

Chance operator*(Chance a, Chance b) {
  // Cross-reduced first, so the products stay small.
  const Chance x = Chance::of(a.num, b.den), y = Chance::of(b.num, a.den);
  return Chance::of(x.num * y.num, x.den * y.den);
}

namespace {

using namespace drops;

// Adds `chance` of drawing each id of `list[from..to]` uniformly.
void spread(DropOdds& odds, const std::vector<std::string>& list, std::size_t count, int rarity, Chance chance) {
  // Leaving here on a zero chance keeps characters that cannot drop out of the list.
  if (count == 0 || chance.num == 0) return;
  const Chance each = chance * Chance::of(1, static_cast<std::int64_t>(count));
  for (std::size_t i = 0; i < count; ++i) {
    // The ladder and the roll call this once per drawn value, so an id met again adds to its entry
    // instead of getting a second one. chance_of relies on this when it stops at the first match.
    auto it = std::find_if(odds.characters.begin(), odds.characters.end(),
                           [&](const CharacterChance& c) { return c.id == list[i]; });
    if (it == odds.characters.end()) {
      odds.characters.push_back({list[i], rarity, each});
    } else {
      it->chance = it->chance + each;
    }
  }
}

void add_gems(DropOdds& odds, std::int32_t lo, std::int32_t hi, Chance chance) {
  if (chance.num == 0) return;
  for (auto& g : odds.gems) {
    if (g.lo == lo && g.hi == hi) {
      g.chance = g.chance + chance;
      return;
    }
  }
  odds.gems.push_back({lo, hi, chance});
}

// Takes the last id of the list with certainty. An empty list does not pass on to another rarity:
// the whole chance goes to no extra item.
void forced(DropOdds& odds, const std::vector<std::string>& list, int rarity) {
  if (list.empty()) {
    odds.nothing = Chance::of(1, 1);
    return;
  }
  odds.forced = list.back();
  spread(odds, {list.back()}, 1, rarity, Chance::of(1, 1));
}

// r from 0 to 99 picks the rarity tried first; the search goes down to the first locked one.
void roll(DropOdds& odds, const DropSituation& s, const BoxTable& table) {
  const Chance one_r = Chance::of(1, roll_hi + 1);
  for (std::int32_t r = 0; r <= roll_hi; ++r) {
    // Finds the first bound above r: 17 is past 5 and 15 but under 30, so the search starts at
    // code 2. The last bound, 100, is above every r, so the loop stops inside the table.
    int first = 0;
    while (r >= roll_bounds[static_cast<std::size_t>(first)]) ++first;
    // The search moves only to higher codes. Codes below the starting one are not tried, so a high
    // r can end in gems while characters of those codes are still locked.
    int code = first;
    while (code <= rarity::rare && s.locked[static_cast<std::size_t>(code)].empty()) ++code;
    if (code > rarity::rare) {
      add_gems(odds, table.empty_gems_lo, table.empty_gems_hi, one_r);
      continue;
    }
    const auto& list = s.locked[static_cast<std::size_t>(code)];
    // The last locked chromatic waits for box 24 while another one is locked.
    const std::size_t drawable = code == rarity::chromatic && list.size() >= 2 ? list.size() - 1 : list.size();
    // With three locked chromatic characters only the first two share this r, 1/200 each; the
    // third gets no entry from the roll.
    spread(odds, list, drawable, code, one_r);
  }
}

// v from 0 to 1000 against thresholds scaled by the number of locked chromatic characters.
void ultimate_ladder(DropOdds& odds, const DropSituation& s, Chance reached) {
  // There are 1001 values of v, zero included. With 2/5 of the boxes reaching the ladder, each v
  // weighs 2/5005.
  const Chance one_v = reached * Chance::of(1, ultimate_ladder_hi + 1);
  // With two locked chromatic characters the thresholds become 60, 130, 210, 300, 400 and 520, so
  // v from 520 up gives gems. With none locked they are all 0, no v lies under them, and the
  // ladder gives only gems.
  const auto n = static_cast<std::int64_t>(s.locked[rarity::chromatic].size());
  for (std::int32_t v = 0; v <= ultimate_ladder_hi; ++v) {
    int code = rarity::chromatic;
    // A rarity with nothing locked is passed over, and its share of v falls to the next code that
    // has a locked character, since the thresholds rise with the code.
    while (code <= rarity::rare &&
           !(v < ultimate_thresholds[static_cast<std::size_t>(code)] * n && !s.locked[static_cast<std::size_t>(code)].empty()))
      ++code;
    if (code > rarity::rare) {
      add_gems(odds, ultimate_gems_lo, ultimate_gems_hi, one_v);
    } else {
      const auto& list = s.locked[static_cast<std::size_t>(code)];
      spread(odds, list, list.size(), code, one_v);
    }
  }
}

// The generator's draw order within a rarity is roster order; so is this list's.
void sort_characters(DropOdds& odds) {
  // An id that is not in the roster takes roster_size as its place and so sorts last within its
  // rarity.
  std::stable_sort(odds.characters.begin(), odds.characters.end(), [](const CharacterChance& a, const CharacterChance& b) {
    if (a.rarity != b.rarity) return a.rarity < b.rarity;
    return find_index(a.id).value_or(roster_size) < find_index(b.id).value_or(roster_size);
  });
}

}  // namespace

DropOdds odds_of_next_box(const DropSituation& s) {
  DropOdds odds;
  const bool ultimate = s.kind == box_kind::ultimate;
  // The ultimate kind has no row in box_kinds, so it is let through before the range check that
  // guards the index below. Any other kind outside the table returns with known still false.
  if (!ultimate && (s.kind < 0 || s.kind >= static_cast<int>(box_kinds.size()))) return odds;
  odds.known = true;

  const BoxTable& table = ultimate ? (s.owned >= ultimate_many.owned_drawn ? ultimate_many : ultimate_few)
                                   : box_kinds[static_cast<std::size_t>(s.kind)];
  odds.coins_lo = table.coins_lo;
  odds.coins_hi = table.coins_hi;
  // A mega box draws 5: with 20 owned each has a 5/20 = 1/4 chance of points, with 3 owned all
  // three get them.
  odds.points_drawn = std::min(table.owned_drawn, s.owned);
  odds.points_lo = table.points_lo;
  odds.points_hi = table.points_hi;
  if (s.owned > 0)
    odds.points_each = Chance::of(static_cast<std::int64_t>(odds.points_drawn), static_cast<std::int64_t>(s.owned));

  // u takes 5 values and 3 and 4 give gems, so the gem side is 2/5 and nothing is 3/5.
  const Chance gem_side = Chance::of(gem_draw_hi - gem_from + 1, gem_draw_hi + 1);
  const std::int32_t legendary_box = s.kind == box_kind::simple ? forced_legendary_simple_box : forced_legendary_box;
  // The order of these tests is the priority of the rules. Box 24 forces a chromatic for every
  // kind, the ultimate one included; the ultimate test comes next, so such a box skips the forced
  // legendary, the roll and the plain gem chance.
  if (s.box_number == forced_chromatic_box) {
    odds.rule = ExtraRule::forced_chromatic;
    forced(odds, s.locked[rarity::chromatic], rarity::chromatic);
  } else if (ultimate) {
    odds.rule = ExtraRule::ultimate_ladder;
    const Chance nothing = Chance::of(ultimate_nothing_to + 1, gem_draw_hi + 1);
    odds.nothing = nothing;
    // Adding the negated fraction subtracts it: 1 - 3/5 leaves 2/5 for the ladder.
    ultimate_ladder(odds, s, Chance::of(1, 1) + Chance::of(-nothing.num, nothing.den));
  } else if (s.box_number == legendary_box) {
    odds.rule = ExtraRule::forced_legendary;
    forced(odds, s.locked[rarity::legendary], rarity::legendary);
  } else if (s.box_number % roll_every == 0) {
    odds.rule = ExtraRule::roll;
    roll(odds, s, table);
  } else {
    odds.rule = ExtraRule::gem_chance;
    add_gems(odds, table.gems_lo, table.gems_hi, gem_side);
    odds.nothing = Chance::of(1, 1) + Chance::of(-gem_side.num, gem_side.den);
  }
  sort_characters(odds);
  return odds;
}

Chance DropOdds::character_chance() const {
  Chance sum;
  for (const auto& c : characters) sum = sum + c.chance;
  return sum;
}

Chance DropOdds::rarity_chance(int r) const {
  Chance sum;
  for (const auto& c : characters)
    if (c.rarity == r) sum = sum + c.chance;
  return sum;
}

Chance DropOdds::gem_chance() const {
  Chance sum;
  for (const auto& g : gems) sum = sum + g.chance;
  return sum;
}

Chance DropOdds::chance_of(const std::string& id) const {
  for (const auto& c : characters)
    if (c.id == id) return c.chance;
  return {};
}

CounterOutlook counter_outlook(const DropSituation& s) {
  CounterOutlook out;
  // Widened to 64 bits so that adding the period near the 32-bit limit cannot overflow.
  const std::int64_t t = s.box_number;
  if (s.kind != box_kind::ultimate) {
    // The second remainder keeps the result from 0 to 6 for a negative counter too. For box 10 it
    // is 3, so the next roll is 10 + 7 - 3 = 14.
    const std::int64_t past = ((t % roll_every) + roll_every) % roll_every;
    const std::int64_t next = past == 0 ? t : t + roll_every - past;
    // The 24th box forces instead of rolling; it is no multiple of seven, so nothing is skipped.
    if (next <= std::numeric_limits<std::int32_t>::max()) out.next_roll = static_cast<std::int32_t>(next);
    const std::int32_t legendary_box = s.kind == box_kind::simple ? forced_legendary_simple_box : forced_legendary_box;
    const auto& legendary = s.locked[rarity::legendary];
    if (t <= legendary_box && !legendary.empty()) {
      out.forced_legendary = legendary_box;
      out.forced_legendary_id = legendary.back();
    }
  }
  // Outside the kind test above because box 24 forces a chromatic for the ultimate box as well.
  // The id is the last one locked now, the same pick as in forced.
  const auto& chromatic = s.locked[rarity::chromatic];
  if (t <= forced_chromatic_box && !chromatic.empty()) {
    out.forced_chromatic = forced_chromatic_box;
    out.forced_chromatic_id = chromatic.back();
  }
  return out;
}

}  // namespace arena
