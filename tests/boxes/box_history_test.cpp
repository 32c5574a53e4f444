// Every box opened goes into the history at its credit, from every source, with
// what it gave, where it came from and the chance of a character it had.
#include <gtest/gtest.h>

#include <map>

#include "box_session.hpp"

namespace {

using arena::testing::Harness;
using arena::testing::open_from_origin;
using arena::testing::sources;
using arena::testing::tap_until_closed;

// Keyed by the name each entry of sources() carries. The test reads it with at(), which throws on
// a missing key, so a source added to that list needs its line here too.
const std::map<std::string, std::string> recorded_source{
    {"Free box", "menu"},           {"Mid box", "menu"},          {"Mega box", "menu"},
    {"Shop Free Box", "shop"},      {"Shop Mega Box", "shop"},    {"PassSimpleBox", "pass"},
    {"PassMiddleBox", "pass"},      {"PassMegaBox", "pass"},      {"RoadMiddleBox", "road"},
    {"RoadMegaBox", "road"},        {"UltimateBoxOpening", "shop"}, {"ads_box_opening", "video"},
};

// Each source gets its own Harness, so one record is the whole history and no earlier box can
// stand in for a missing one.
TEST(BoxHistory, EverySourceRecordsItsBoxAtTheCredit) {
  for (const auto& s : sources()) {
    SCOPED_TRACE(s.name);
    Harness h;
    h.store.set_int("coins", 200);
    h.store.set_int("gems", 49);
    h.store.set_int("time", 5);
    // Set before the box opens, because the record's time is compared with this same value further
    // down.
    h.date.value = {2026, 12, 24, 18, 30, 5};
    auto& g = h.boot();
    open_from_origin(h, s);
    ASSERT_TRUE(h.shown("box_scene"));

    // Recorded before a single tap, as the drop is already credited.
    const auto& records = h.history.records();
    ASSERT_EQ(records.size(), 1u);
    const arena::BoxRecord& r = records[0];
    // A source whose kind is negative has to be recorded as kind 4; the others keep their own
    // number.
    EXPECT_EQ(r.kind, s.kind < 0 ? 4 : s.kind);
    EXPECT_EQ(r.source, recorded_source.at(s.name));
    EXPECT_EQ(r.box_number, 5);
    EXPECT_EQ(r.when, h.date.value);
    // The drop lies in two parallel arrays, a name and an amount at the same index. Only the first
    // item_counter slots belong to this box, so the rest are left out of the comparison.
    std::vector<arena::BoxItem> shown;
    for (int i = 0; i < g.box_opening.item_counter; ++i)
      shown.push_back({g.box_opening.drop_name[static_cast<std::size_t>(i)], g.box_opening.drop_int[static_cast<std::size_t>(i)]});
    EXPECT_EQ(r.items, shown);
    EXPECT_EQ(arena::record_problem(r), "");

    // Tapping through the reveal must not record the box a second time.
    ASSERT_GT(tap_until_closed(h), 0);
    EXPECT_EQ(h.history.records().size(), 1u);
  }
}

// The chance is compared as numerator and denominator apart, so an equal fraction in other terms,
// such as 2/2 for 1/1, would fail.
TEST(BoxHistory, EachBoxKeepsTheChanceOfACharacterItHad) {
  struct Case {
    std::int32_t time;
    std::int64_t num, den;
  };
  // A fresh simple box has no character to give; box 4 forces Ulvra; box 7 always rolls one.
  const Case cases[] = {{1, 0, 1}, {4, 1, 1}, {7, 1, 1}, {24, 1, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.time);
    Harness h;
    h.store.set_int("time", k.time);
    h.boot();
    h.scripted.fall_back_to_low(true);
    ASSERT_TRUE(h.press(arena::testing::free_box));
    ASSERT_EQ(h.history.records().size(), 1u);
    EXPECT_EQ(h.history.records()[0].chance_num, k.num);
    EXPECT_EQ(h.history.records()[0].chance_den, k.den);
  }
  // An ultimate box on a fresh profile: 2 in 5 reach the ladder, and every ladder step gives one.
  Harness h;
  h.boot();
  h.scripted.fall_back_to_low(true);
  h.game().box_opening.UltimateBoxOpening();
  ASSERT_EQ(h.history.records().size(), 1u);
  EXPECT_EQ(h.history.records()[0].chance_num, 2);
  EXPECT_EQ(h.history.records()[0].chance_den, 5);
}

// With the counter left unset, the three boxes are numbered 1, 2 and 3 and "time" ends at 4: a
// record holds the counter's value from before its own box moved it on.
TEST(BoxHistory, BoxesFollowEachOtherWithTheCounter) {
  Harness h;
  h.boot();
  h.scripted.fall_back_to_low(true);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(h.tap(arena::testing::free_box));
    ASSERT_GT(tap_until_closed(h), 0);
  }
  ASSERT_EQ(h.history.records().size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(h.history.records()[static_cast<std::size_t>(i)].box_number, i + 1);
  EXPECT_EQ(h.store.get_int("time"), 4);
}

TEST(BoxHistoryText, ItemsAndTimesReadBackAndDamageIsRefused) {
  // The amount -1 has to survive the round trip, as do names with a space or a dot.
  const std::vector<arena::BoxItem> items{{"coins", 35}, {"Oz Mandro", 12}, {"Dr.K", -1}, {"gems", 2}};
  EXPECT_EQ(arena::items_from_text(arena::items_to_text(items)), items);
  // 4294967296 is 2^32, which would turn into 0 if cut down to 32 bits. The last text holds twelve
  // well-formed pairs and is refused whole.
  for (const char* bad : {"", "{}", "[[\"coins\"]]", "[[\"coins\", 1.5]]", "[[\"\", 1]]", "[[\"coins\", 4294967296]]",
                          "[[1, 2]]", "[[\"a\",1],[\"a\",1],[\"a\",1],[\"a\",1],[\"a\",1],[\"a\",1],[\"a\",1],[\"a\",1],"
                                      "[\"a\",1],[\"a\",1],[\"a\",1],[\"a\",1]]"})
    EXPECT_FALSE(arena::items_from_text(bad).has_value()) << bad;
  EXPECT_FALSE(arena::items_from_text("[[\"" + std::string(65, 'x') + "\", 1]]").has_value());

  // Single-digit hour, minute and second show the zero padding: 7, 5, 9 become 07:05:09.
  const arena::LocalDateTime t{2026, 12, 25, 7, 5, 9};
  EXPECT_EQ(arena::time_to_text(t), "2026-12-25 07:05:09");
  EXPECT_EQ(arena::time_from_text("2026-12-25 07:05:09"), t);
  // In turn: a month past 12, a one-digit second, a character left over after a full time, and no
  // time at all.
  for (const char* bad : {"2026-13-25 07:05:09", "2026-12-25 07:05:0", "2026-12-25 07:05:09x", "yesterday"})
    EXPECT_FALSE(arena::time_from_text(bad).has_value()) << bad;
}

}  // namespace
