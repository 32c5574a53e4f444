// Drop generation: what one box holds is decided all at once and credited to the
// profile before the box screen opens, so closing the game mid-reveal loses
// nothing. The reveal only shows what is written here.
#include <numeric>

#include "boxes/box_opening.hpp"
#include "boxes/drop_tables.hpp"
#include "boxes/rate_game.hpp"
#include "core/profile.hpp"

namespace arena {

using namespace drops;

void box_opening::fill_coins_and_points(RandomSource& random, const BoxTable& kind) {
  // Indices into the owned list; a drawn character leaves the pool, so no box names one twice.
  std::vector<std::size_t>& pool = pool_;
  pool.resize(open_skirmers.size());
  std::iota(pool.begin(), pool.end(), std::size_t{0});
  const std::size_t drawn = std::min(kind.owned_drawn, pool.size());

  const std::int32_t coins = random.range(kind.coins_lo, kind.coins_hi);
  drop_name[0] = "coins";
  drop_int[0] = coins;
  add_to(store(), keys::coins, coins);

  for (std::size_t slot = 1; slot <= drawn; ++slot) {
    const auto at = static_cast<std::size_t>(random.range(0, static_cast<std::int32_t>(pool.size()) - 1));
    const std::string& id = open_skirmers[pool[at]];
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
    const std::int32_t points = random.range(kind.points_lo, kind.points_hi);
    drop_name[slot] = id;
    drop_int[slot] = points;
    // Credited here for every kind, once; the reveal only shows them.
    add_to(store(), keys::points_key(id), points);
  }
  item_counter = static_cast<std::int32_t>(drawn) + 1;
}

void box_opening::take_new_character(std::vector<std::string>& list, std::size_t index) {
  const std::string id = list[index];
  const auto slot = static_cast<std::size_t>(item_counter);
  drop_name[slot] = id;
  drop_int[slot] = -1;
  store().set_int(keys::level(id), 1);
  open_new_person(id);
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
  open_skirmers.push_back(id);
  ++item_counter;
}

void box_opening::take_last(std::vector<std::string>& list) {
  // With every character of the rarity owned the box simply has no extra item.
  if (!list.empty()) take_new_character(list, list.size() - 1);
}

void box_opening::add_gems(RandomSource& random, std::int32_t lo, std::int32_t hi) {
  const std::int32_t gems = random.range(lo, hi);
  const auto slot = static_cast<std::size_t>(item_counter);
  drop_name[slot] = "gems";
  drop_int[slot] = gems;
  add_to(store(), keys::gems, gems);
  ++item_counter;
}

void box_opening::roll_character(RandomSource& random, const BoxTable& kind) {
  const std::int32_t r = random.range(0, roll_hi);
  int first = rarity::chromatic;
  while (r >= roll_bounds[static_cast<std::size_t>(first)]) ++first;
  // Only downward, to the first rarity that still has a locked character.
  for (int code = first; code <= rarity::rare; ++code) {
    auto& list = *locked_list(code);
    if (list.empty()) continue;
    // The last locked chromatic is kept for the forced 24th box while another one is locked.
    const std::size_t keep = code == rarity::chromatic && list.size() >= 2 ? 1 : 0;
    const std::int32_t hi = static_cast<std::int32_t>(list.size() - keep) - 1;
    take_new_character(list, static_cast<std::size_t>(random.range(0, hi)));
    return;
  }
  add_gems(random, kind.empty_gems_lo, kind.empty_gems_hi);
}

void box_opening::generate() {
  drop_name.fill({});
  drop_int.fill(0);
  item_counter = 0;
  const std::int32_t kind = store().get_int(keys::box);
  if (kind < 0 || kind >= static_cast<std::int32_t>(box_kinds.size())) return;
  const BoxTable& table = box_kinds[static_cast<std::size_t>(kind)];

  ctx_.platform.random.renew(random_);
  RandomSource& random = *random_;
  fill_coins_and_points(random, table);

  const std::int32_t box_number = rate->time;
  if (box_number == forced_chromatic_box) {
    take_last(closed_hromatic_skirmers);
  } else if (box_number == (kind == 0 ? forced_legendary_simple_box : forced_legendary_box)) {
    take_last(closed_legendary_skirmers);
  } else if (box_number % roll_every == 0) {
    roll_character(random, table);
  } else if (random.range(0, gem_draw_hi) >= gem_from) {
    add_gems(random, table.gems_lo, table.gems_hi);
  }
}

void box_opening::UltimateBoxGenerate() {
  drop_name.fill({});
  drop_int.fill(0);
  ctx_.platform.random.renew(random_);
  RandomSource& random = *random_;
  fill_coins_and_points(random, open_skirmers.size() >= ultimate_many.owned_drawn ? ultimate_many : ultimate_few);

  if (rate->time == forced_chromatic_box) {
    take_last(closed_hromatic_skirmers);
    return;
  }
  if (random.range(0, gem_draw_hi) <= ultimate_nothing_to) return;
  const std::int32_t v = random.range(0, ultimate_ladder_hi);
  const auto chromatic_locked = static_cast<std::int32_t>(closed_hromatic_skirmers.size());
  // A threshold that holds on an empty list passes on to the next, higher one.
  for (int code = rarity::chromatic; code <= rarity::rare; ++code) {
    auto& list = *locked_list(code);
    if (v < ultimate_thresholds[static_cast<std::size_t>(code)] * chromatic_locked && !list.empty()) {
      take_new_character(list, static_cast<std::size_t>(random.range(0, static_cast<std::int32_t>(list.size()) - 1)));
      return;
    }
  }
  add_gems(random, ultimate_gems_lo, ultimate_gems_hi);
}

DropSituation box_opening::next_box(int kind) const {
  DropSituation s;
  s.kind = kind;
  s.box_number = rate->time;
  s.owned = open_skirmers.size();
  s.locked = {closed_hromatic_skirmers, closed_legendary_skirmers, closed_mythyc_skirmers,
              closed_epic_skirmers,     closed_super_rare_skirmers, closed_rare_skirmers};
  return s;
}

}  // namespace arena
