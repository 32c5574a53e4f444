// The numbers screens show from the profile: read anew whenever their screen comes
// in front, and counting in view towards a new value that ends on the stored one.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "collection/collection_session.hpp"
#include "engine/counters.hpp"
#include "platform/headless/memory_store.hpp"

namespace {

using namespace arena::testing;
using arena::Counters;
using arena::Element;
using arena::ElementKind;

constexpr const char* menu_coins = "main_scene/coins_panel/main_menu_coins_text";
constexpr const char* menu_gems = "main_scene/gems_panel/main_menu_gems_text";
constexpr const char* menu_power = "main_scene/character_corner/power_panel/power";
constexpr const char* details_coins = "upgrade_skirmers/coin_text";
constexpr const char* shop_coins = "ShopScene/coins_panel/ShopCoinsText";
constexpr const char* shop_gems = "ShopScene/gems_panel/ShopGemsText";
constexpr const char* play_power = "play_scene/chosen/play_power";

// What the player reads on a counter: the number drawn, counting or not.
std::string drawn(Harness& h, std::string_view path) { return h.at(path).drawn_text(); }

// Lets every count end.
void settle(Harness& h) { h.run_for(Counters::count_seconds + 0.1); }

TEST(Counters, ACountInViewReachesTheStoredValueFrameByFrame) {
  Harness h;
  h.store.set_int("coins", 500);
  own(h, "Kerra", 1, 25);
  h.boot();
  open_details(h, "Kerra");
  ASSERT_EQ(drawn(h, details_coins), "500");
  ASSERT_TRUE(h.press(upgrade_button));
  ASSERT_EQ(h.store.get_int("coins"), 480);
  EXPECT_EQ(h.at(details_coins).text(), "480") << "the text is the new value at once";
  EXPECT_EQ(drawn(h, details_coins), "500") << "the count starts where the player was";

  std::int64_t last = 500;
  int moving = 0, frames = 0;
  while (!h.at(details_coins).counting().empty()) {
    ASSERT_LT(++frames, 60 * 2) << "the count never ends";
    h.frames(1);
    const std::int64_t now = std::stoll(drawn(h, details_coins));
    EXPECT_LE(now, last) << "a count down never turns back";
    EXPECT_GE(now, 480) << "nor passes the value";
    if (now != last) ++moving;
    last = now;
  }
  EXPECT_GT(moving, 3) << "the number runs through values on its way";
  EXPECT_LE(frames, static_cast<int>(Counters::count_seconds * 60) + 1);
  EXPECT_EQ(drawn(h, details_coins), std::to_string(h.store.get_int("coins")));
}

// Each way a screen used to come back with an old number.
struct StalePath {
  const char* what;
  std::function<void(Harness&)> prepare;  // the profile, before boot
  std::function<void(Harness&)> play;     // from the main menu, ending on the screen looked at
  std::vector<std::pair<const char*, std::function<std::int32_t(Harness&)>>> counters;
};

std::int32_t coins(Harness& h) { return h.store.get_int("coins"); }
std::int32_t gems(Harness& h) { return h.store.get_int("gems"); }
std::int32_t kerra_level(Harness& h) { return h.store.get_int("Kerralvl"); }

void upgrade_kerra(Harness& h) {
  open_details(h, "Kerra");
  ASSERT_TRUE(h.press(upgrade_button));
  ASSERT_EQ(h.store.get_int("Kerralvl"), 2);
}

void rich_kerra(Harness& h) {
  h.store.set_int("coins", 500);
  h.store.set_int("gems", 30);
  own(h, "Kerra", 1, 25);
}

// Coins counting up tick, at a bounded pace; coins counting down, and trophies, are quiet.
TEST(Counters, ACountUpTicksAndACountDownDoesNot) {
  Harness h;
  h.store.set_int("coins", 500);
  own(h, "Kerra", 1, 25);
  h.boot();
  open_details(h, "Kerra");
  ASSERT_TRUE(h.press(upgrade_button));
  h.audio.played.clear();
  settle(h);
  EXPECT_EQ(h.audio.count(arena::Sound::count_tick), 0) << "paying counts down quietly";

  h.at(details_coins).set_text("2480");  // as a win would write it
  h.audio.played.clear();
  settle(h);
  const long ticks = h.audio.count(arena::Sound::count_tick);
  EXPECT_GT(ticks, 2) << "winnings tick as they come in";
  EXPECT_LE(ticks, static_cast<long>(Counters::count_seconds / Counters::tick_seconds) + 1);
}

// With reduced motion a counter shows its new value on the next frame, without counting.
TEST(Counters, ReducedMotionShowsTheNewValueAtOnce) {
  Harness h;
  h.store.set_int("coins", 500);
  own(h, "Kerra", 1, 25);
  h.boot();
  h.game().tree().set_still(true);
  open_details(h, "Kerra");
  ASSERT_TRUE(h.press(upgrade_button));
  h.frames(1);
  EXPECT_EQ(h.at(details_coins).counting(), "");
  EXPECT_EQ(drawn(h, details_coins), "480");
}

TEST(Counters, EveryScreenComesInFrontWithTheProfilesNumbers) {
  const StalePath paths[] = {
      {"an upgrade, then SELECT back to the main menu",
       [](Harness& h) {
         rich_kerra(h);
         own(h, "Ulvra", 1, 25);
       },
       [](Harness& h) {
         open_details(h, "Ulvra");
         ASSERT_TRUE(h.press(upgrade_button));
         ASSERT_TRUE(h.press(select_button));
       },
       {{menu_coins, coins}, {menu_gems, gems}, {menu_power, [](Harness& h) { return h.store.get_int("Ulvralvl"); }}}},
      {"the chosen character upgraded, back through both back buttons", rich_kerra,
       [](Harness& h) {
         upgrade_kerra(h);
         ASSERT_TRUE(h.press("upgrade_skirmers/back_button"));
         ASSERT_TRUE(h.press("skirmer_scene/back_button"));
       },
       {{menu_power, kerra_level}, {menu_coins, coins}}},
      {"the chosen character upgraded, then the play screen through the back buttons", rich_kerra,
       [](Harness& h) {
         upgrade_kerra(h);
         ASSERT_TRUE(h.press("upgrade_skirmers/back_button"));
         ASSERT_TRUE(h.press("skirmer_scene/back_button"));
         ASSERT_TRUE(h.press("main_scene/play_panel/play_button"));
         h.run_for(1);
         ASSERT_TRUE(h.shown("play_scene"));
       },
       {{play_power, kerra_level}}},
      {"the shop's free box brings the player back to the shop",
       [](Harness& h) { h.store.set_int("coins", 500); },
       [](Harness& h) {
         ASSERT_TRUE(h.press("main_scene/side_buttons/shop_button"));
         ASSERT_TRUE(h.press("ShopScene/Shop Free Box"));
         ASSERT_TRUE(h.session().tap_through("box_scene/tap_panel"));
         ASSERT_TRUE(h.shown("ShopScene"));
         ASSERT_NE(h.store.get_int("coins"), 500) << "the box brought coins";
       },
       {{shop_coins, coins}, {shop_gems, gems}}},
  };
  for (const auto& p : paths) {
    SCOPED_TRACE(p.what);
    Harness h(7);
    p.prepare(h);
    h.boot();
    p.play(h);
    if (::testing::Test::HasFatalFailure()) return;
    for (const auto& [path, value] : p.counters) {
      SCOPED_TRACE(path);
      EXPECT_EQ(h.at(path).text(), std::to_string(value(h))) << "as the screen comes in front";
      settle(h);
      EXPECT_EQ(drawn(h, path), std::to_string(value(h))) << "once its count ends";
    }
  }
}

// The follower alone, on elements of its own: hidden changes, words and the first sight.
TEST(Counters, FollowsTheProfileOnlyAsItsScreenComesInFront) {
  arena::MemoryStore store;
  auto root = std::make_unique<Element>("screen", ElementKind::panel);
  Element& text = root->add_child(std::make_unique<Element>("coins", ElementKind::text));
  arena::SceneTree tree;
  tree.add_root(std::move(root));
  Counters counters;
  counters.add(text, Counters::key("coins"));
  counters.add(text, [](const arena::Store&) { return 99; });  // bound twice: the first reading stays

  store.set_int("coins", 40);
  counters.follow(store, 0);
  EXPECT_EQ(text.text(), "40");
  EXPECT_EQ(text.counting(), "") << "a first sight does not count";

  // Written by the screen's owner while hidden: left as it is until the screen comes in front.
  tree.root("screen")->set_active(false);
  counters.follow(store, 0);
  store.set_int("coins", 70);
  counters.follow(store, 1);
  EXPECT_EQ(text.text(), "40");
  tree.root("screen")->set_active(true);
  counters.follow(store, 0);
  EXPECT_EQ(text.text(), "70");
  EXPECT_EQ(text.drawn_text(), "40") << "it counts from what the player saw";
  counters.follow(store, Counters::count_seconds / 2);
  const int half = std::stoi(text.drawn_text());
  EXPECT_GT(half, 40);
  EXPECT_LT(half, 70);
  counters.follow(store, Counters::count_seconds);
  EXPECT_EQ(text.drawn_text(), "70");
  EXPECT_EQ(text.counting(), "");

  // A word in a counter's place is drawn as it is; the next number shows without a count.
  text.set_text("MAX");
  counters.follow(store, 0.1);
  EXPECT_EQ(text.drawn_text(), "MAX");
  text.set_text("12");
  counters.follow(store, 0);
  EXPECT_EQ(text.drawn_text(), "12");
  EXPECT_EQ(text.counting(), "");
}

}  // namespace
