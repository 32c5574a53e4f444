// The quest placeholder is present and harmless: it records no quest character
// and leaves the owned list as box opening uses it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/profile.hpp"
#include "core/roster.hpp"
#include "harness.hpp"

namespace {

using arena::testing::Harness;

TEST(Quests, WhateverIsOwnedNoQuestCharacterIsRecordedAndTheOwnedListIsUntouched) {
  for (int owned : {1, 15, 16, 17, 46}) {
    SCOPED_TRACE(owned);
    Harness h;  // scripted: a draw nobody pushed would throw
    // Kerra, whom every profile owns, and the first others of the roster.
    for (int i = 0, more = owned - 1; more > 0; ++i) {
      if (arena::id_at(i) == "Kerra") continue;
      h.store.set_int(arena::keys::level(arena::id_at(i)), 1);
      --more;
    }
    auto& g = h.boot();
    const auto& list = g.box_opening.open_skirmers;
    EXPECT_EQ(list.size(), static_cast<std::size_t>(owned));
    EXPECT_EQ(g.Quests.open_skirmers, &list);  // the very list, not a copy
    EXPECT_TRUE(g.Quests.questSkirmres.empty());
    EXPECT_TRUE(g.Quests.questType.empty());
    EXPECT_TRUE(g.Quests.currentCount.empty());
    std::vector<std::string> in_roster_order;
    for (int i = 0; i < arena::roster_size; ++i)
      if (h.store.get_int(arena::keys::level(arena::id_at(i))) > 0) in_roster_order.emplace_back(arena::id_at(i));
    EXPECT_EQ(list, in_roster_order);
    EXPECT_TRUE(h.scripted.draws().empty());
  }
}

}  // namespace
