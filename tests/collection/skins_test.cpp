// The skin catalog and browsing skins on the details screen: the three display
// states, wrapping at both ends, and the two skins only the season pass grants.
#include <gtest/gtest.h>

#include <map>

#include "collection/SkirmersUpgradeSkins.hpp"
#include "collection_session.hpp"
#include "core/roster.hpp"

namespace {

using namespace arena::testing;

// Sorts what the details screen shows into one of three states and uses that to check browsing
// with the arrows. The select button, the video offer, the pass marker and the picture's alpha
// have to agree, otherwise the helper reports a failure. The catalog is checked first, as it sets
// how far the arrows go before wrapping. The other tests seed skin keys before the boot, open a
// character, press arrows and compare the skin number and state.
enum class State { owned, pass, locked };

// What the details screen shows for the current skin.
State state_of(Harness& h) {
  const bool select = h.shown(select_button), video = h.shown(video_offer), pass = h.shown(pass_marker);
  const float alpha = h.at(details_picture).tint().a;
  // An owned skin is drawn at full alpha, exactly 1. The two other states are dimmed, accepted
  // between 0.65 and 0.75 so that rounding does not matter.
  if (select && !video && !pass && alpha == 1.f) return State::owned;
  // The marker takes the place of the video offer: a skin that shows both fits no state and fails.
  if (!select && !video && pass && alpha < 0.75f && alpha > 0.65f) return State::pass;
  if (!select && video && !pass && alpha < 0.75f && alpha > 0.65f) return State::locked;
  ADD_FAILURE() << "no display state: select " << select << ", video " << video << ", pass " << pass << ", alpha "
                << alpha;
  // A value has to be returned, but the failure above is already recorded, so a caller expecting
  // owned does not pass because of it.
  return State::owned;
}

TEST(CollectionSkins, TheCatalogHoldsEveryCharacterWithItsFixedSkinCounts) {
  Harness h;
  h.boot();
  const auto& skins = h.game().SkirmersUpgradeSkins;
  ASSERT_EQ(skins.Skins.size(), 46u);
  std::map<std::size_t, int> by_count;
  for (int i = 0; i < arena::roster_size; ++i) {
    const std::string id(arena::id_at(i));
    const auto& list = skins.pictures(id);
    // Counts characters by the size of their skin list; a size not seen before starts at 0.
    ++by_count[list.size()];
    ASSERT_FALSE(list.empty()) << id;
    // The number in a picture's name has to equal its place in the list, since browsing finds the
    // picture by skin number.
    for (std::size_t n = 0; n < list.size(); ++n) EXPECT_EQ(list[n], "skin/" + id + "/" + std::to_string(n));
    if (id != "Yarro") {
      EXPECT_LE(list.size(), 4u) << id;
    }
  }
  EXPECT_EQ(skins.pictures("Yarro").size(), 7u);
  EXPECT_EQ(skins.pictures("Orra").size(), 2u);
  // Shows that at least one character has a single skin; those with several are covered by the two
  // checks above.
  EXPECT_GT(by_count[1], 0);  // both arrow states occur
  EXPECT_TRUE(skins.pictures("Nobody").empty());
  // Kerra has skins 0 to 3, so 4 is the first past the end. Out of range on either side gives an
  // empty name rather than a wrapped or clamped skin.
  EXPECT_EQ(skins.picture("Kerra", 4), "");
  EXPECT_EQ(skins.picture("Kerra", -1), "");
}

TEST(CollectionSkins, BrowsingAnOrdinaryCharacterWrapsBothWays) {
  Harness h;
  h.boot();
  open_details(h, "Kerra");  // skins 0 to 3, none unlocked
  // Holds the last skin's number, not the count: four skins give 3.
  ASSERT_EQ(h.game().skirmers.NumOfSkins, 3);
  // A freshly opened character shows its portrait. Coming back to skin 0 by arrow shows
  // "skin/Kerra/0" instead, as the steps below expect.
  EXPECT_EQ(h.at(details_picture).picture(), "portrait/Kerra");

  struct Step {
    std::string_view arrow;
    int skin;
    State state;
  };
  // The fourth step wraps from 3 to 0 and the fifth from 0 back to 3.
  const Step steps[] = {
      {right_arrow, 1, State::locked}, {right_arrow, 2, State::locked}, {right_arrow, 3, State::locked},
      {right_arrow, 0, State::owned},  {left_arrow, 3, State::locked},  {left_arrow, 2, State::locked},
      {left_arrow, 1, State::locked},  {left_arrow, 0, State::owned},
  };
  for (const auto& s : steps) {
    ASSERT_TRUE(h.press(s.arrow));
    EXPECT_EQ(h.game().skirmers.CurrentNumOfSkin, s.skin);
    EXPECT_EQ(h.at(details_picture).picture(), "skin/Kerra/" + std::to_string(s.skin));
    EXPECT_EQ(state_of(h), s.state) << "skin " << s.skin;
  }
}

TEST(CollectionSkins, AKeyMakesItsSkinOwnedWhateverItHolds) {
  Harness h;
  // Stored as 0 on purpose: the presence of the key decides, not its value.
  h.store.set_int("Kerra1", 0);
  h.store.set_int("Kerra3", 1);
  h.boot();
  open_details(h, "Kerra");
  // Skin 2 has no key and stays locked, while skin 0 needs none.
  const State expected[] = {State::owned, State::locked, State::owned, State::owned};  // skins 1, 2, 3, 0
  for (State e : expected) {
    ASSERT_TRUE(h.press(right_arrow));
    EXPECT_EQ(state_of(h), e) << "skin " << h.game().skirmers.CurrentNumOfSkin;
  }
}

TEST(CollectionSkins, SeasonPassSkinsShowThePassMarkerFromEitherArrow) {
  struct Case {
    const char* id;
    std::string_view arrow;
    int presses;
    int skin;
  };
  // The pass skin is the last in each list. Yarro's seven skins end at 6, reached by one press
  // left through the wrap or by six to the right; Orra's two end at 1, one press either way.
  const Case cases[] = {
      {"Yarro", left_arrow, 1, 6},
      {"Yarro", right_arrow, 6, 6},
      {"Orra", left_arrow, 1, 1},
      {"Orra", right_arrow, 1, 1},
  };
  for (const auto& c : cases) {
    Harness h;
    own(h, c.id, 1);
    h.boot();
    open_details(h, c.id);
    for (int i = 0; i < c.presses; ++i) ASSERT_TRUE(h.press(c.arrow));
    EXPECT_EQ(h.game().skirmers.CurrentNumOfSkin, c.skin) << c.id;
    EXPECT_EQ(state_of(h), State::pass) << c.id;
    // Moving on hides the marker again.
    ASSERT_TRUE(h.press(c.arrow == left_arrow ? right_arrow : left_arrow));
    EXPECT_FALSE(h.shown(pass_marker)) << c.id;
  }
}

TEST(CollectionSkins, YarrosOtherSkinsAreOrdinaryAndAGrantedPassSkinIsOwned) {
  Harness h;
  own(h, "Yarro", 1);
  // The key outranks the pass: without it, skin 1 of Orra would show the pass marker, as in the
  // test above.
  h.store.set_int("Orra1", 1);
  own(h, "Orra", 1);
  h.boot();
  open_details(h, "Yarro");
  ASSERT_TRUE(h.press(left_arrow));   // 6
  ASSERT_TRUE(h.press(left_arrow));   // 5
  EXPECT_EQ(state_of(h), State::locked);
  ASSERT_TRUE(h.press("upgrade_skirmers/back_button"));
  ASSERT_TRUE(h.press(entry("Orra")));
  h.frames(1);
  ASSERT_TRUE(h.press(right_arrow));
  EXPECT_EQ(state_of(h), State::owned);
}

TEST(CollectionSkins, OpeningAnotherCharacterStartsAtItsFirstSkin) {
  Harness h;
  own(h, "Dask", 1);
  h.boot();
  open_details(h, "Kerra");
  // Leaves Kerra on a locked skin, so that a skin number or a video offer carried over to Dask
  // would be noticed.
  ASSERT_TRUE(h.press(right_arrow));
  ASSERT_TRUE(h.press("upgrade_skirmers/back_button"));
  ASSERT_TRUE(h.press(entry("Dask")));
  // The click puts skin 0 back in the owned state at once, while the details are still behind.
  EXPECT_EQ(h.game().skirmers.CurrentNumOfSkin, 0);
  // Asks for the nodes' own active state, because the details are not in front until the frame
  // below has run; state_of is used after that.
  EXPECT_TRUE(h.at(select_button).active());
  EXPECT_FALSE(h.at(video_offer).active());
  h.frames(1);
  EXPECT_EQ(state_of(h), State::owned);
  EXPECT_EQ(h.at(details_picture).picture(), "portrait/Dask");
}

TEST(CollectionSkins, TheVideoOfferAsksForASkinReward) {
  Harness h;
  h.ad_service.rewarded = true;  // with none on offer the connectivity check dims the button
  h.boot();
  open_details(h, "Kerra");
  ASSERT_TRUE(h.press(right_arrow));
  ASSERT_TRUE(h.press(video_offer));
  // The type is set when the video is requested, so that the reward can be told apart from other
  // kinds when it arrives.
  EXPECT_EQ(h.game().ads.rewardType, "skin");
  EXPECT_EQ(h.ad_service.rewarded_shown, 1);
  EXPECT_FALSE(h.store.has("Kerra1"));  // only the reward itself unlocks it
}

}  // namespace
