// What a box writes to the profile: everything in its drop list exactly once, at
// generation, and nothing more while it is revealed, however it was opened.
#include <gtest/gtest.h>

#include <map>

#include "box_session.hpp"
#include "core/roster.hpp"

namespace {

using namespace arena::testing;
using Profile = std::map<std::string, arena::MemoryStore::Value>;

// Opens boxes, works out from their drop lists what the profile should have gained, and compares
// that with the real difference between two snapshots. The long test takes one snapshot before the
// opening, one after generation and one after the last tap: the first two may differ only by
// price, drops and counters, the last two not at all. An absent key is read as 0 and a removed key
// is reported as 0, while a changed entry that is not an int32 would throw. The two shorter tests
// script the rolls and follow single amounts onto the screen and across a restart.
std::int32_t int_of(const Profile& p, const std::string& key) {
  const auto it = p.find(key);
  return it == p.end() ? 0 : std::get<std::int32_t>(it->second);
}

// The keys that differ between two profiles, with their new values.
std::map<std::string, std::int32_t> changes(const Profile& before, const Profile& after) {
  std::map<std::string, std::int32_t> out;
  for (const auto& [key, value] : after) {
    const auto it = before.find(key);
    if (it == before.end() || it->second != value) out[key] = std::get<std::int32_t>(value);
  }
  for (const auto& [key, _] : before)
    if (!after.contains(key)) out[key] = 0;
  return out;
}

TEST(ProfileAccounting, EveryBoxCreditsItsDropListOnceAndTheRevealNothing) {
  Harness h(4242);
  h.store.set_int("coins", 1000000);
  h.store.set_int("gems", 1000000);
  auto& g = h.boot();
  const auto& b = g.box_opening;
  const auto& all = sources();
  int characters = 0, gem_slots = 0, adverts = 0;
  // 60 boxes pass the forced boxes 3, 4 and 24 and eight rolls.
  for (int box = 1; box <= 60; ++box) {
    // Steps of 5 reach every source only while the number of sources is no multiple of 5; with a
    // multiple, four fifths of them would never be opened.
    const Source& s = all[static_cast<std::size_t>(box * 5) % all.size()];
    SCOPED_TRACE(testing::Message() << "box " << box << ", " << s.name);
    // Hidden before each opening, so that finding it shown afterwards means this very box brought
    // the advert, not an earlier one.
    h.at("RewardScene").set_active(false);
    const Profile before = h.store.entries();
    open_from_origin(h, s);
    ASSERT_TRUE(h.shown("box_scene"));
    const bool advert = h.shown("RewardScene");
    adverts += advert;

    // The counter of a fresh profile starts at 1, so box 1 leaves it at 2 and box 60 at 61.
    std::map<std::string, std::int32_t> expected{{"time", box + 1}};
    // A source with a negative kind must leave the "box" key as it was.
    if (s.kind >= 0) expected["box"] = s.kind;
    std::int32_t coins = int_of(before, "coins") - s.coins_price;
    // An advert adds 5 gems on top of the drop list, so they are counted here and not in the loop
    // below.
    std::int32_t gems = int_of(before, "gems") - s.gems_price + (advert ? 5 : 0);
    ASSERT_EQ(b.item_counter, static_cast<std::int32_t>(std::count_if(b.drop_name.begin(), b.drop_name.end(),
                                                                       [](const auto& n) { return !n.empty(); })));
    // Stops at the first empty name, so the drops must fill the list from the front; a drop behind
    // a gap would be missing from the expectation and fail the comparison.
    for (std::size_t i = 0; i < b.drop_name.size() && !b.drop_name[i].empty(); ++i) {
      const std::string& name = b.drop_name[i];
      if (name == "coins") {
        coins += b.drop_int[i];
      } else if (name == "gems") {
        gems += b.drop_int[i];
        ++gem_slots;
      } else if (b.drop_int[i] == -1) {
        // An amount of -1 marks a character, not points. It must still have been locked, and its
        // level key goes to 1.
        EXPECT_EQ(int_of(before, arena::keys::level(name)), 0) << name;
        expected[arena::keys::level(name)] = 1;
        ++characters;
      } else {
        // Points for one character may stand in the list once only: a second entry would overwrite
        // the first sum instead of adding to it.
        EXPECT_FALSE(expected.contains(name)) << name << " drawn twice";
        expected[name] = int_of(before, name) + b.drop_int[i];
      }
    }
    // Coins are entered without a check, so the test relies on every box moving the coin balance.
    // Gems go in only on a net change, because changes() leaves out equal values.
    expected["coins"] = coins;
    if (gems != int_of(before, "gems")) expected["gems"] = gems;
    // Opening the same kind twice running rewrites an equal value, which is no difference. The
    // contains() check matters for kind 0, which int_of cannot tell from a missing key.
    if (before.contains("box") && int_of(before, "box") == s.kind) expected.erase("box");
    // A road box is the road's reward: the road records it as claimed at once.
    if (std::string_view(s.name).starts_with("Road")) expected["NextTropyhLvlToOPen"] = int_of(before, "NextTropyhLvlToOPen") + 1;
    const Profile generated = h.store.entries();
    EXPECT_EQ(changes(before, generated), expected);

    ASSERT_GT(tap_until_closed(h), 0);
    // Compared with the state after generation, so even the counter must not move again at the
    // close.
    EXPECT_EQ(changes(generated, h.store.entries()), (std::map<std::string, std::int32_t>{}));
  }
  // The run went through every branch it is meant to.
  EXPECT_GE(characters, 3);
  // Without these counts the loop could pass although no box ever reached the gem, character or
  // advert branch.
  EXPECT_GE(gem_slots, 1);
  EXPECT_GE(adverts, 1);
}

TEST(ProfileAccounting, AMiddleBoxRaisesPointsByExactlyTheAmountShown) {
  Harness h;
  own(h, {"Olst"});
  h.store.set_int("coins", 200);
  h.store.set_int("Olst", 3);
  h.store.set_int("Kerra", 11);
  h.boot();
  // The 17 and the 9 are the amounts; the number before each picks who gets them, here Kerra first
  // and then Olst.
  h.scripted.push({40, 1, 17, 0, 9, 0});
  ASSERT_TRUE(h.press(mid_box));
  std::map<std::string, std::int32_t> shown;
  ASSERT_TRUE(h.tap(tap_panel));
  for (int slot = 1; slot <= 2; ++slot) {
    ASSERT_TRUE(h.tap(tap_panel));
    const auto& app = h.at("box_scene/box_is_opening/Power_points_app");
    // Adds up by name, so two slots for one character would show as one sum of 26 and fail the
    // comparison below.
    shown[app.at("power_points_skirmer_name").text()] +=
        std::stoi(app.at("text_power_points/power_points_drop_counter").text());
  }
  ASSERT_GT(tap_until_closed(h), 0);
  EXPECT_EQ(shown, (std::map<std::string, std::int32_t>{{"Kerra", 17}, {"Olst", 9}}));
  EXPECT_EQ(h.store.get_int("Kerra"), 11 + 17);
  EXPECT_EQ(h.store.get_int("Olst"), 3 + 9);
  // Kerra now has 28 points, past the 20 her level needs, so the count gives way to the word; Olst
  // has 12 and still shows it.
  EXPECT_EQ(h.at(collection_button("Kerra", "Power_points_slider/slider_text")).text(), "UPGRADE");
  EXPECT_EQ(h.at(collection_button("Olst", "Power_points_slider/slider_text")).text(), "12/20");
}

TEST(ProfileAccounting, ClosingTheGameBeforeTheRevealLosesNothing) {
  struct Case {
    std::string_view button;
    std::int32_t coins;
  };
  for (const auto& c : {Case{free_box, 30}, Case{mid_box, 36}}) {
    SCOPED_TRACE(c.button);
    Harness h;
    h.store.set_int("coins", 200);
    h.store.set_int("time", 7);
    h.boot();
    h.scripted.push({c.coins, 0, 8, 99, 2});  // a roll that brings Tebb
    ASSERT_TRUE(h.press(c.button));
    // Taken after the first boot and the press, so the defaults a boot stores are already in it
    // and the second boot must add nothing.
    const auto profile = h.store.entries();

    auto& again = h.boot();  // the game is closed with the box unopened and started anew
    EXPECT_EQ(h.store.entries(), profile);
    EXPECT_EQ(h.store.get_int("Kerra"), 8);
    EXPECT_EQ(h.store.get_int("Tebblvl"), 1);
    EXPECT_EQ(h.store.get_int("time"), 8);  // a credited box counts, finished or not
    EXPECT_EQ(again.rate_game.time, 8);
    // The vectors are compared in order, so the new character has to stand before Kerra after the
    // restart too.
    EXPECT_EQ(again.box_opening.open_skirmers, (std::vector<std::string>{"Tebb", "Kerra"}));
    EXPECT_EQ(h.at(collection_button("Kerra", "Power_points_slider/slider_text")).text(), "8/20");
    EXPECT_FALSE(h.shown("box_scene"));
  }
}

}  // namespace
