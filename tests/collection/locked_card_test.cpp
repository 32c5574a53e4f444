// A locked character in the list opens a card over it: the character in shadow, its
// rarity in the rarity's colour, its type and where it comes from, as the roster, the
// road's rewards and the pass's slots say.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collection/skirmers.hpp"
#include "collection_session.hpp"
#include "core/roster.hpp"

namespace {

using namespace arena::testing;

constexpr std::string_view card = "skirmer_scene/locked_card";

std::string on_card(std::string_view child) { return std::string(card) + "/card/" + std::string(child); }

void open_card(Harness& h, std::string_view id) {
  if (!h.at("skirmer_scene").in_front()) {
    ASSERT_TRUE(h.press(collection_button_path));
  }
  ASSERT_TRUE(h.press(locked_entry(id)));
  ASSERT_TRUE(h.shown(card));
}

TEST(LockedCard, ShowsTheCharacterInShadowItsRarityTypeAndWhereItComesFrom) {
  struct Case {
    const char* id;
    const char* name;
    const char* rarity;
    const char* type;
    std::vector<std::string> from;
  };
  const Case cases[] = {
      {"Orvin", "Orvin", "CHROMATIC", "SUPPORT", {"Found in boxes"}},
      {"Dask", "Dask", "LEGENDARY", "STEALTHY ASSASSIN", {"Found in boxes"}},
      {"Oz Mandro", "Oz Mandro", "RARE", "HEAVYWEIGHT", {"Found in boxes"}},
      {"Warden Hobb", "Warden Hobb", "CHROMATIC", "SUPPORT", {"Found in boxes"}},
      {"Wolle", "Wolle", "TROPHY ROAD REWARD", "FIGHTER", {"Trophy road, level 5"}},
      {"Pim", "PIM", "TROPHY ROAD REWARD", "ACTION ASSASSIN", {"Trophy road, level 99"}},
      // The pass's own character shows as a chromatic one, as its details do.
      {"Orra", "ORRA", "CHROMATIC", "SHARPSHOOTER", {"Season pass, level 35 (top track)"}},
      // On the road, and on the pass with its skin.
      {"Yarro", "Yarro", "TROPHY ROAD REWARD", "SHARPDHOOTER", {"Trophy road, level 13", "Season pass, level 53 (top track)"}},
  };
  Harness h;
  h.boot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    open_card(h, c.id);
    EXPECT_EQ(h.at(on_card("name")).text(), c.name);
    EXPECT_EQ(h.at(on_card("shadow/silhouette")).picture(), "locked/" + std::string(c.id));
    EXPECT_EQ(h.at(on_card("rarity")).text(), c.rarity);
    EXPECT_EQ(h.at(on_card("rarity")).text_color(), arena::skirmers::display_rarity(arena::rarity_of(c.id)).colour);
    EXPECT_EQ(h.at(on_card("type")).text(), c.type);
    EXPECT_EQ(h.at(on_card("source")).text(), c.from[0]);
    EXPECT_EQ(h.shown(on_card("source_2")), c.from.size() > 1);
    if (c.from.size() > 1) {
      EXPECT_EQ(h.at(on_card("source_2")).text(), c.from[1]);
    }
    EXPECT_FALSE(h.at(details).in_front()) << "the card is not the details screen";
    ASSERT_TRUE(h.press(on_card("back")));
    EXPECT_FALSE(h.shown(card));
    EXPECT_TRUE(h.at("skirmer_scene").in_front()) << "back on the list";
  }
}

TEST(LockedCard, WhereItComesFromFollowsTheRoadsRewards) {
  Harness h;
  auto& g = h.boot();
  // The road's level 21 gives Drom; given at level 5 instead, its card says so.
  g.TrothyRoad.Rewards[5]->binding().text = "Drom";
  g.TrothyRoad.Rewards[21]->binding().text = "Wolle";
  open_card(h, "Drom");
  EXPECT_EQ(h.at(on_card("source")).text(), "Trophy road, level 5");
  ASSERT_TRUE(h.press(on_card("back")));
  open_card(h, "Wolle");
  EXPECT_EQ(h.at(on_card("source")).text(), "Trophy road, level 21");
  // A road character the road no longer gives is on offer nowhere.
  g.TrothyRoad.Rewards[21]->binding().operation = "TrothyRoad.getTrophyRoadCoins";
  ASSERT_TRUE(h.press(on_card("back")));
  open_card(h, "Wolle");
  EXPECT_EQ(h.at(on_card("source")).text(), "Not on offer yet");
}

TEST(LockedCard, BackClosesTheCardAndLeavesTheListInFront) {
  Harness h;
  h.store.set_int("agree", 2);
  h.boot();
  open_card(h, "Orvin");
  h.game().back();
  EXPECT_FALSE(h.shown(card));
  EXPECT_TRUE(h.at("skirmer_scene").in_front()) << "Escape closes the card first";
  h.game().back();
  EXPECT_TRUE(h.at("main_scene").in_front());
  // The card covers the list: its entries take no tap while it is up.
  open_card(h, "Orvin");
  const arena::Rect r = h.game().layout().rect(h.at(locked_entry("Orvin")));
  ASSERT_FALSE(r.empty());
  EXPECT_NE(h.game().layout().hit({r.x + r.w / 2, r.y + r.h / 2}).button, &h.at(locked_entry("Orvin")));
}

TEST(LockedCard, AnOwnedCharacterOpensItsDetailsAsBefore) {
  Harness h;
  own(h, "Dask", 1);
  h.boot();
  open_details(h, "Dask");
  EXPECT_FALSE(h.shown(card));
}

}  // namespace
