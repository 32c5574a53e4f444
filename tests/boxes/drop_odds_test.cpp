// The exact odds of the next box: worked values from the drop rules, and agreement
// with the generator itself over many seeded boxes for profiles that reach every rule.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

#include "boxes/drop_odds.hpp"
#include "box_session.hpp"
#include "core/roster.hpp"

namespace {

using arena::Chance;
using arena::DropOdds;
using arena::testing::Harness;
using arena::testing::own;
namespace box_kind = arena::box_kind;
namespace rarity = arena::rarity;

Chance c(std::int64_t n, std::int64_t d) { return Chance::of(n, d); }

// Every character of a rarity owned, before boot.
void own_rarity(Harness& h, int code, std::size_t keep_locked = 0) {
  std::vector<std::string_view> ids;
  for (const auto& ch : arena::roster())
    if (ch.rarity == code) ids.push_back(ch.id);
  for (std::size_t i = 0; i + keep_locked < ids.size(); ++i) h.store.set_int(arena::keys::level(ids[i]), 1);
}

DropOdds odds_at(Harness& h, int kind, std::int32_t number) {
  h.game().rate_game.time = number;
  return arena::odds_of_next_box(h.game().box_opening.next_box(kind));
}

void expect_whole(const DropOdds& o) {
  EXPECT_EQ(o.character_chance() + o.gem_chance() + o.nothing, c(1, 1));
}

TEST(DropOdds, FreshProfileBoxesByTheCounter) {
  Harness h;
  h.boot();

  const DropOdds simple = odds_at(h, box_kind::simple, 1);
  EXPECT_EQ(simple.coins_lo, 24);
  EXPECT_EQ(simple.coins_hi, 35);
  EXPECT_EQ(simple.points_drawn, 1u);
  EXPECT_EQ(simple.points_each, c(1, 1));
  ASSERT_EQ(simple.gems.size(), 1u);
  EXPECT_EQ(simple.gems[0].lo, 1);
  EXPECT_EQ(simple.gems[0].hi, 2);
  EXPECT_EQ(simple.gems[0].chance, c(2, 5));
  EXPECT_EQ(simple.nothing, c(3, 5));
  EXPECT_TRUE(simple.characters.empty());
  EXPECT_EQ(simple.rule, arena::ExtraRule::gem_chance);

  // Box 3 forces the last locked legendary for every kind but the simple box, which waits for box 4.
  const DropOdds middle3 = odds_at(h, box_kind::middle, 3);
  EXPECT_EQ(middle3.rule, arena::ExtraRule::forced_legendary);
  EXPECT_EQ(middle3.forced, "Ulvra");
  EXPECT_EQ(middle3.chance_of("Ulvra"), c(1, 1));
  EXPECT_EQ(odds_at(h, box_kind::simple, 3).rule, arena::ExtraRule::gem_chance);
  EXPECT_EQ(odds_at(h, box_kind::simple, 4).chance_of("Ulvra"), c(1, 1));
  EXPECT_EQ(odds_at(h, box_kind::middle, 4).rule, arena::ExtraRule::gem_chance);
  EXPECT_EQ(odds_at(h, box_kind::ultimate, 3).rule, arena::ExtraRule::ultimate_ladder);

  for (int kind : {box_kind::simple, box_kind::middle, box_kind::mega, box_kind::advert, box_kind::ultimate}) {
    const DropOdds o = odds_at(h, kind, 24);
    EXPECT_EQ(o.forced, "Warden Hobb") << kind;
    EXPECT_EQ(o.chance_of("Warden Hobb"), c(1, 1)) << kind;
  }

  // The roll of box 7: the table's shares, the last chromatic kept back for box 24.
  const DropOdds roll = odds_at(h, box_kind::middle, 7);
  EXPECT_EQ(roll.rule, arena::ExtraRule::roll);
  const Chance shares[] = {c(5, 100), c(10, 100), c(15, 100), c(20, 100), c(20, 100), c(30, 100)};
  for (int r = 0; r < 6; ++r) EXPECT_EQ(roll.rarity_chance(r), shares[r]) << r;
  EXPECT_EQ(roll.chance_of("Warden Hobb"), Chance{});
  EXPECT_EQ(roll.chance_of("Orvin"), c(5, 400));
  EXPECT_EQ(roll.chance_of("Ulvra"), c(10, 500));
  EXPECT_EQ(roll.chance_of("Kerra"), Chance{});  // owned
  EXPECT_EQ(roll.gem_chance(), Chance{});
  for (int kind : {box_kind::simple, box_kind::middle, box_kind::mega, box_kind::advert, box_kind::ultimate})
    for (std::int32_t n : {1, 3, 4, 6, 7, 14, 24, 0, -7})
      expect_whole(odds_at(h, kind, n));
}

TEST(DropOdds, PowerPointsShareTheDrawAmongTheOwned) {
  Harness h;
  own(h, {"Olst", "Siv", "Tebb", "Oz Mandro", "Hubo"});  // with Kerra, 6 owned
  h.boot();
  const DropOdds middle = odds_at(h, box_kind::middle, 1);
  EXPECT_EQ(middle.points_drawn, 2u);
  EXPECT_EQ(middle.points_each, c(1, 3));
  EXPECT_EQ(odds_at(h, box_kind::mega, 1).points_each, c(5, 6));
  EXPECT_EQ(odds_at(h, box_kind::advert, 1).points_each, c(1, 1));
  // Six owned: the ultimate box gives each of them 50 to 74; seven or more, seven get 40 to 59.
  const DropOdds few = odds_at(h, box_kind::ultimate, 1);
  EXPECT_EQ(few.points_drawn, 6u);
  EXPECT_EQ(few.points_lo, 50);
  EXPECT_EQ(few.points_hi, 74);
}

TEST(DropOdds, EmptyRaritiesFallDownTheLadder) {
  Harness h;
  own_rarity(h, rarity::legendary);
  own_rarity(h, rarity::rare);
  h.boot();
  const DropOdds roll = odds_at(h, box_kind::advert, 7);
  EXPECT_EQ(roll.rarity_chance(rarity::legendary), Chance{});
  EXPECT_EQ(roll.rarity_chance(rarity::mythic), c(25, 100));
  // A roll of rare with no rare locked gives the advert box's small gems, not its gem chance.
  ASSERT_EQ(roll.gems.size(), 1u);
  EXPECT_EQ(roll.gems[0].lo, 2);
  EXPECT_EQ(roll.gems[0].hi, 4);
  EXPECT_EQ(roll.gems[0].chance, c(30, 100));
  // Box 3 with every legendary owned: no extra item at all.
  const DropOdds forced = odds_at(h, box_kind::middle, 3);
  EXPECT_TRUE(forced.forced.empty());
  EXPECT_EQ(forced.nothing, c(1, 1));
}

TEST(DropOdds, TheUltimateLadderScalesWithTheLockedChromatics) {
  struct Case {
    std::size_t chromatic_locked;
    Chance chromatic, legendary, gems;
  };
  // 2 in 5 boxes reach the ladder; v from 0 to 1000 is under 30n for a chromatic, 65n for a legendary.
  const Case cases[] = {
      {5, c(2 * 150, 5 * 1001), c(2 * 175, 5 * 1001), Chance{}},
      {1, c(2 * 30, 5 * 1001), c(2 * 35, 5 * 1001), c(2 * 741, 5 * 1001)},
      {0, Chance{}, Chance{}, c(2, 5)},
  };
  for (const Case& k : cases) {
    Harness h;
    own_rarity(h, rarity::chromatic, k.chromatic_locked);
    h.boot();
    const DropOdds o = odds_at(h, box_kind::ultimate, 2);
    EXPECT_EQ(o.rarity_chance(rarity::chromatic), k.chromatic) << k.chromatic_locked;
    EXPECT_EQ(o.rarity_chance(rarity::legendary), k.legendary) << k.chromatic_locked;
    EXPECT_EQ(o.gem_chance(), k.gems) << k.chromatic_locked;
    EXPECT_EQ(o.nothing, c(3, 5));
    expect_whole(o);
  }
}

TEST(DropOdds, TheCounterOutlook) {
  Harness h;
  h.boot();
  auto outlook = [&](int kind, std::int32_t n) {
    h.game().rate_game.time = n;
    return arena::counter_outlook(h.game().box_opening.next_box(kind));
  };
  EXPECT_EQ(outlook(box_kind::middle, 1).next_roll, 7);
  EXPECT_EQ(outlook(box_kind::middle, 7).next_roll, 7);
  EXPECT_EQ(outlook(box_kind::middle, 8).next_roll, 14);
  EXPECT_EQ(outlook(box_kind::middle, 23).forced_chromatic, 24);
  EXPECT_EQ(outlook(box_kind::middle, 23).forced_chromatic_id, "Warden Hobb");
  EXPECT_EQ(outlook(box_kind::middle, 25).forced_chromatic, 0);
  EXPECT_EQ(outlook(box_kind::middle, 3).forced_legendary, 3);
  EXPECT_EQ(outlook(box_kind::simple, 4).forced_legendary, 4);
  EXPECT_EQ(outlook(box_kind::middle, 4).forced_legendary, 0);
  EXPECT_EQ(outlook(box_kind::ultimate, 1).next_roll, 0);  // the ultimate box never rolls by the counter
}

// --- Agreement with the generator ---

// Boxes per profile: ARENA_ODDS_BOXES=1000000 for the full figure (a release build takes seconds).
int boxes_per_case() {
  if (const char* v = std::getenv("ARENA_ODDS_BOXES")) return std::max(1000, std::atoi(v));
  return 100000;
}

// Pearson's statistic against the exact odds, as the z of the Wilson-Hilferty cube-root form.
struct Fit {
  double chi2 = 0;
  int cells = 0;
  std::string impossible;  // an outcome the odds give no chance, seen anyway
  double z() const {
    const double k = std::max(1, cells - 1);
    return (std::cbrt(chi2 / k) - (1 - 2 / (9 * k))) / std::sqrt(2 / (9 * k));
  }
};

Fit fit(const std::map<std::string, long>& seen, const std::map<std::string, double>& chance, long n) {
  Fit f;
  for (const auto& [name, count] : seen)
    if (!chance.contains(name) || chance.at(name) == 0) f.impossible += name + " ";
  for (const auto& [name, p] : chance) {
    if (p == 0) continue;
    const double expected = p * static_cast<double>(n);
    const double got = seen.contains(name) ? static_cast<double>(seen.at(name)) : 0;
    f.chi2 += (got - expected) * (got - expected) / expected;
    ++f.cells;
  }
  return f;
}

struct Profile {
  const char* name;
  std::function<void(Harness&)> prepare;
  int kind;
  std::int32_t number;
};

// The profiles: fresh, at the forced and rolled boxes, with few and with every chromatic
// locked, with every legendary owned, and every kind of box.
const auto fresh = [](Harness&) {};
const auto few_chromatic = [](Harness& h) { own_rarity(h, rarity::chromatic, 2); };
const auto one_chromatic = [](Harness& h) { own_rarity(h, rarity::chromatic, 1); };
const auto legendaries_owned = [](Harness& h) { own_rarity(h, rarity::legendary); };
const auto many_owned = [](Harness& h) {
  own_rarity(h, rarity::rare);
  own_rarity(h, rarity::super_rare, 2);
};
const Profile profiles[] = {
    {"fresh simple", fresh, box_kind::simple, 1},
    {"fresh ultimate", fresh, box_kind::ultimate, 1},
    {"box 3 middle", fresh, box_kind::middle, 3},
    {"box 3 simple", fresh, box_kind::simple, 3},
    {"box 6 mega", fresh, box_kind::mega, 6},
    {"box 7 middle, every chromatic locked", fresh, box_kind::middle, 7},
    {"box 24 advert", fresh, box_kind::advert, 24},
    {"box 14 simple, two chromatics locked", few_chromatic, box_kind::simple, 14},
    {"box 21 mega, one chromatic locked", one_chromatic, box_kind::mega, 21},
    {"ultimate, one chromatic locked", one_chromatic, box_kind::ultimate, 5},
    {"box 7 advert, every legendary owned", legendaries_owned, box_kind::advert, 7},
    {"ultimate, every legendary owned", legendaries_owned, box_kind::ultimate, 9},
    {"box 28 advert, rares owned", many_owned, box_kind::advert, 28},
};

class DropOddsAgreement : public ::testing::TestWithParam<Profile> {};

TEST_P(DropOddsAgreement, GeneratedBoxesFollowTheExactOdds) {
  const Profile& p = GetParam();
  const int n = boxes_per_case();
  Harness h(20261225);
  p.prepare(h);
  h.boot();
  auto& b = h.game().box_opening;
  h.game().rate_game.time = p.number;
  const DropOdds odds = arena::odds_of_next_box(b.next_box(p.kind));

  // Cells: the extra item (each character, each gem amount, nothing), the coins, and the
  // owned characters given points with each amount.
  std::map<std::string, double> extra, coins, points;
  for (const auto& ch : odds.characters) extra[ch.id] = ch.chance.value();
  for (const auto& g : odds.gems)
    for (std::int32_t x = g.lo; x <= g.hi; ++x) extra["gems " + std::to_string(x)] += g.chance.value() / (g.hi - g.lo + 1);
  extra["nothing"] = odds.nothing.value();
  for (std::int32_t x = odds.coins_lo; x <= odds.coins_hi; ++x)
    coins[std::to_string(x)] = 1.0 / (odds.coins_hi - odds.coins_lo + 1);
  const double per_slot = 1.0 / static_cast<double>(b.open_skirmers.size());
  for (const auto& id : b.open_skirmers)
    for (std::int32_t x = odds.points_lo; x <= odds.points_hi; ++x)
      points[id + " " + std::to_string(x)] = per_slot / (odds.points_hi - odds.points_lo + 1);

  const auto owned = b.open_skirmers;
  std::array<std::vector<std::string>, 6> locked;
  for (int r = 0; r < 6; ++r) locked[static_cast<std::size_t>(r)] = *b.locked_list(r);
  const auto counter = b.counter_of_open;
  std::map<std::string, long> seen_extra, seen_coins, seen_points;
  long slots = 0;
  for (int i = 0; i < n; ++i) {
    if (p.kind == box_kind::ultimate) {
      b.UltimateBoxGenerate();
    } else {
      h.store.set_int("box", p.kind);
      b.generate();
    }
    ++seen_coins[std::to_string(b.drop_int[0])];
    std::string got = "nothing";
    for (int s = 1; s < b.item_counter; ++s) {
      const auto slot = static_cast<std::size_t>(s);
      if (b.drop_name[slot] == "gems") {
        got = "gems " + std::to_string(b.drop_int[slot]);
      } else if (b.drop_int[slot] == -1) {
        got = b.drop_name[slot];
        h.store.set_int(arena::keys::level(got), 0);
        b.open_skirmers = owned;
        for (int r = 0; r < 6; ++r) *b.locked_list(r) = locked[static_cast<std::size_t>(r)];
        b.counter_of_open = counter;
      } else {
        ++seen_points[b.drop_name[slot] + " " + std::to_string(b.drop_int[slot])];
        ++slots;
      }
    }
    ++seen_extra[got];
  }
  EXPECT_EQ(slots, static_cast<long>(n) * static_cast<long>(odds.points_drawn));
  // z above 5 is a chance of about 3 in 10^7 for a generator that follows the odds.
  for (const auto& [what, f] : {std::pair{"extra item", fit(seen_extra, extra, n)},
                                std::pair{"coins", fit(seen_coins, coins, n)},
                                std::pair{"power points", fit(seen_points, points, slots)}}) {
    EXPECT_EQ(f.impossible, "") << what;
    EXPECT_LT(f.z(), 5) << what << ": chi-square " << f.chi2 << " over " << f.cells << " cells";
  }
}

INSTANTIATE_TEST_SUITE_P(Profiles, DropOddsAgreement, ::testing::ValuesIn(profiles),
                         [](const ::testing::TestParamInfo<Profile>& param) {
                           std::string name;
                           for (char ch : std::string(param.param.name)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

}  // namespace
