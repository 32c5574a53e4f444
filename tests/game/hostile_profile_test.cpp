// A hand-edited or damaged profile: every key of the game at either end of the 32-bit
// range, and every screen opened on it. Nothing may overflow (the sanitizers stop the
// test on the first wrap) and nothing may index past a table.
#include <gtest/gtest.h>

#include <cctype>
#include <limits>
#include <string>
#include <vector>

#include "core/profile.hpp"
#include "harness.hpp"
#include "visit_screens.hpp"

namespace {

using arena::testing::Harness;

// Every integer key the game reads: its own, the chosen character's and a locked one's.
std::vector<std::string> integer_keys() {
  namespace keys = arena::keys;
  std::vector<std::string> out{std::string(keys::coins), std::string(keys::gems), std::string(keys::box),
                               std::string(keys::cups),  std::string(keys::time), std::string(keys::agree),
                               std::string(keys::day),   std::string(keys::next_road_level),
                               "passPoints", "passLvl", "topLvlMustBeUnlocked", "botLvlMustBeUnlocked", "pass",
                               "botIsOpen", "nextTopLvl", "minPassLvlForOpen", "ultimateBoxDate"};
  for (const char* id : {"Kerra", "Orvin"})
    for (const std::string& k : {keys::points(id), keys::level(id), keys::trophies(id), keys::skin(id, 1)})
      out.push_back(k);
  return out;
}

class HostileProfile : public ::testing::TestWithParam<std::string> {};

TEST_P(HostileProfile, EveryScreenOpensWithTheKeyAtEitherEndOfTheRange) {
  const std::string& key = GetParam();
  for (const std::int32_t value : {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}) {
    SCOPED_TRACE(key + " = " + std::to_string(value));
    Harness h;
    // A profile past its first start, so that no key is created over the damaged one.
    for (const auto& [k, v] : std::vector<std::pair<std::string, std::int32_t>>{
             {"agree", 2}, {"passPoints", 0}, {"passLvl", 1}, {"topLvlMustBeUnlocked", 2},
             {"botLvlMustBeUnlocked", 1}, {"pass", 0}, {"botIsOpen", 0}, {"nextTopLvl", 0},
             {"minPassLvlForOpen", 71}, {"NextTropyhLvlToOPen", 1}, {"time", 1}, {"cups", 0}})
      h.store.set_int(k, v);
    h.store.set_int(key, value);
    h.scripted.fall_back_to_low(true);
    h.boot();
    EXPECT_TRUE(arena::testing::visit_every_screen(h));
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, HostileProfile, ::testing::ValuesIn(integer_keys()),
                         [](const ::testing::TestParamInfo<std::string>& key) {
                           std::string name;
                           for (const char c : key.param) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

}  // namespace
