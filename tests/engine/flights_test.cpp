// Coins and gems fly from where they were won to their counter, frame by frame:
// from the source towards the counter, ending on it as the count runs, then gone.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "collection/collection_session.hpp"
#include "core/profile.hpp"
#include "engine/counters.hpp"
#include "engine/flights.hpp"
#include "platform/layout.hpp"

namespace {

using namespace arena::testing;
using arena::Counters;
using arena::Element;
using arena::Flights;
using arena::Layout;
using arena::Rect;
using arena::Vec2;

constexpr const char* menu_coins = "main_scene/coins_panel/main_menu_coins_text";
constexpr const char* menu_coins_icon = "main_scene/coins_panel/coins_icon";
constexpr const char* shop_coins = "ShopScene/coins_panel/ShopCoinsText";
constexpr const char* shop_coins_icon = "ShopScene/coins_panel/coins_icon";
constexpr const char* shop_button = "main_scene/side_buttons/shop_button";
constexpr const char* details_coins = "upgrade_skirmers/coin_text";
constexpr const char* pass_claim = "PassScene/track/content/bot_0/slot_0";  // 50 coins

Vec2 centre(const Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }
float distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
Vec2 centre_of(Harness& h, std::string_view path) { return centre(Layout(h.game().tree()).rect(h.at(path))); }

// The flying icons of `picture` shown this frame: their index in the layer and their centre.
std::map<std::size_t, Vec2> flying(Harness& h, std::string_view picture) {
  std::map<std::size_t, Vec2> out;
  const Layout layout(h.game().tree());
  const auto& icons = h.at("flights").children();
  for (std::size_t i = 0; i < icons.size(); ++i) {
    const arena::Placed* p = layout.find(*icons[i]);
    if (p != nullptr && p->shown && icons[i]->picture() == picture) out[i] = centre(p->rect);
  }
  return out;
}

// Every frame of the flights that a reward set off, from the moment it was won.
struct Watched {
  std::map<std::size_t, std::vector<Vec2>> paths;  // each icon's centres, frame by frame
  std::vector<bool> landed_while_counting;          // one per landing: the count still ran
  float biggest_pop = 1;
  int frames = 0;
};

Watched watch(Harness& h, std::string_view counter, std::string_view picture) {
  Watched w;
  Element& number = h.at(counter);
  const std::map<std::size_t, Vec2> at_start = flying(h, picture);
  for (const auto& [i, at] : at_start) w.paths[i].push_back(at);
  while (h.game().flights().flying()) {
    if (++w.frames > 120) {
      ADD_FAILURE() << "the flights never end";
      break;
    }
    const std::map<std::size_t, Vec2> before = flying(h, picture);
    h.frames(1);
    const std::map<std::size_t, Vec2> now = flying(h, picture);
    for (const auto& [i, at] : now) w.paths[i].push_back(at);
    for (const auto& [i, at] : before)
      if (!now.contains(i)) w.landed_while_counting.push_back(!number.counting().empty() || w.frames <= 1);
    w.biggest_pop = std::max(w.biggest_pop, number.local_scale().x);
  }
  return w;
}

// One reward, played until the moment it is won.
struct Reward {
  const char* what;
  std::function<void(Harness&)> prepare;  // the profile, before boot
  std::function<void(Harness&)> show;     // ends with the reward shown, or its button
  std::function<void(Harness&)> win;      // ends as the counter starts counting up
  const char* source;                     // the element they leave from
  const char* counter;
  const char* counter_icon;               // where they land
};

TEST(Flights, ARewardFliesFromWhereItWasWonToItsCounterAsItCounts) {
  const Reward rewards[] = {
      {"a box's coins, from its result list to the main menu",
       [](Harness& h) { h.store.set_int("coins", 500); },
       [](Harness& h) {
         ASSERT_TRUE(h.press("main_scene/box_buttons/Free box"));
         for (int taps = 0; !h.shown("skirmer_upgrade_scene"); ++taps) {
           ASSERT_LT(taps, 20) << "the result list never comes";
           ASSERT_TRUE(h.tap("box_scene/tap_panel"));
         }
         h.run_for(0.5);
       },
       [](Harness& h) {
         ASSERT_TRUE(h.tap("box_scene/tap_panel"));
         ASSERT_TRUE(h.shown("main_scene"));
       },
       "skirmer_upgrade_scene/items/result_item_0/coins_img", menu_coins, menu_coins_icon},
      {"a video's coins in the shop, from its offer to the shop's counter",
       [](Harness& h) {
         h.store.set_int("coins", 500);
         h.ad_service.rewarded = true;
       },
       [](Harness& h) {
         h.scripted.push({0, 10});
         ASSERT_TRUE(h.press(shop_button));
         h.frames(1);
       },
       [](Harness& h) {
         ASSERT_TRUE(h.press("ShopScene/coinsButton"));
         h.ad_service.fire_reward();
         h.frames(1);
       },
       "ShopScene/coinsButton/picture", shop_coins, shop_coins_icon},
      {"a pass claim's coins, from the claimed reward to the pass's counter",
       [](Harness& h) {
         h.store.set_int("coins", 5);
         h.store.set_int("passLvl", 2);
         h.store.set_int("botLvlMustBeUnlocked", 2);
         h.store.set_int("topLvlMustBeUnlocked", 3);
         h.store.set_int("minPassLvlForOpen", 71);
       },
       [](Harness& h) {
         ASSERT_TRUE(h.press("main_scene/pass_panel/pass_button"));
         h.frames(1);
       },
       [](Harness& h) { ASSERT_TRUE(h.press(pass_claim)); },
       "PassScene/track/content/bot_0/slot_0/icon", "PassScene/coins_panel/coinsText", "PassScene/coins_panel/coins_icon"},
  };
  for (const Reward& r : rewards) {
    SCOPED_TRACE(r.what);
    Harness h(7);
    h.store.set_int(arena::keys::agree, 2);
    r.prepare(h);
    h.boot();
    const std::int64_t shown_before = std::stoll(h.at(r.counter).drawn_text());
    const arena::Vec3 scale = h.at(r.counter).local_scale(), position = h.at(r.counter).local_position();
    r.show(h);
    if (::testing::Test::HasFatalFailure()) return;
    const Vec2 from = centre_of(h, r.source);
    r.win(h);
    if (::testing::Test::HasFatalFailure()) return;
    const std::int64_t won = h.store.get_int("coins") - shown_before;
    ASSERT_GT(won, 0);
    ASSERT_FALSE(h.at(r.counter).counting().empty()) << "the counter counts up";

    const Vec2 to = centre_of(h, r.counter_icon);
    const Vec2 way{to.x - from.x, to.y - from.y};
    const float length = std::hypot(way.x, way.y);
    ASSERT_GT(length, 200) << "a way long enough to see the icons move";
    const Watched w = watch(h, r.counter, "coins");

    EXPECT_EQ(w.paths.size(), static_cast<std::size_t>(Flights::icons_for(won))) << "a handful, by the amount";
    for (const auto& [i, path] : w.paths) {
      SCOPED_TRACE("icon " + std::to_string(i));
      ASSERT_GE(path.size(), 5u) << "seen on its way";
      EXPECT_LT(distance(path.front(), from), 60.f) << "it leaves from the source";
      // Along the way from the source to the counter it never turns back.
      float along = -1e9f;
      for (const Vec2& at : path) {
        const float now = ((at.x - from.x) * way.x + (at.y - from.y) * way.y) / length;
        EXPECT_GE(now, along - 0.5f);
        along = now;
      }
      EXPECT_LT(distance(path.back(), to), 1.f) << "it ends on the counter's icon";
    }
    EXPECT_EQ(w.landed_while_counting.size(), w.paths.size()) << "every icon lands";
    for (bool counting : w.landed_while_counting) EXPECT_TRUE(counting) << "it lands as the count runs";
    EXPECT_GT(w.biggest_pop, 1.05f) << "the counter pops as they land";
    EXPECT_LT(w.biggest_pop, 1.2f) << "slightly";

    EXPECT_TRUE(flying(h, "coins").empty()) << "all of them are hidden once landed";
    h.run_for(Counters::count_seconds);
    EXPECT_EQ(h.at(r.counter).drawn_text(), std::to_string(h.store.get_int("coins")));
    EXPECT_EQ(h.at(r.counter).local_scale(), scale) << "the pop leaves the counter as it was";
    EXPECT_EQ(h.at(r.counter).local_position(), position);
  }
}

// Spending counts down without a flight; with reduced motion nothing flies and the
// counter shows its value at once.
TEST(Flights, NothingFliesOnSpendingOrWithReducedMotion) {
  {
    SCOPED_TRACE("an upgrade pays coins");
    Harness h;
    h.store.set_int("coins", 500);
    own(h, "Kerra", 1, 25);
    h.boot();
    open_details(h, "Kerra");
    ASSERT_TRUE(h.press(upgrade_button));
    ASSERT_FALSE(h.at(details_coins).counting().empty()) << "the coins count down";
    for (int i = 0; i < 40; ++i) {
      EXPECT_FALSE(h.game().flights().flying()) << "frame " << i;
      EXPECT_TRUE(flying(h, "coins").empty()) << "frame " << i;
      h.frames(1);
    }
  }
  {
    SCOPED_TRACE("a box's coins with reduced motion");
    Harness h(7);
    h.store.set_int(arena::keys::agree, 2);
    h.store.set_int("coins", 500);
    h.boot();
    h.game().tree().set_still(true);
    ASSERT_TRUE(h.press("main_scene/box_buttons/Free box"));
    ASSERT_TRUE(h.session().tap_through("box_scene/tap_panel"));
    ASSERT_GT(h.store.get_int("coins"), 500);
    for (int i = 0; i < 40; ++i) {
      EXPECT_FALSE(h.game().flights().flying()) << "frame " << i;
      EXPECT_TRUE(flying(h, "coins").empty()) << "frame " << i;
      EXPECT_EQ(h.at(menu_coins).drawn_text(), std::to_string(h.store.get_int("coins"))) << "frame " << i;
      h.frames(1);
    }
  }
}

// A gain flies once, to the first counter that shows it: the main menu's coins count up
// to a video's reward already flown to the shop's counter without a second flight.
TEST(Flights, AGainFliesOnceThoughEveryCounterCountsUpToIt) {
  Harness h(7);
  h.store.set_int(arena::keys::agree, 2);
  h.store.set_int("coins", 500);
  h.ad_service.rewarded = true;
  h.boot();
  h.scripted.push({0, 10});
  ASSERT_TRUE(h.press(shop_button));
  ASSERT_TRUE(h.press("ShopScene/coinsButton"));
  h.ad_service.fire_reward();
  h.frames(1);
  ASSERT_TRUE(h.game().flights().flying());
  h.run_for(1);
  ASSERT_FALSE(h.game().flights().flying());
  ASSERT_TRUE(h.press("ShopScene/back"));
  ASSERT_TRUE(h.shown(menu_coins));
  EXPECT_EQ(h.at(menu_coins).drawn_text(), "500") << "the menu counts up from what it showed";
  EXPECT_FALSE(h.game().flights().flying());
  h.run_for(Counters::count_seconds + 0.1);
  EXPECT_EQ(h.at(menu_coins).drawn_text(), std::to_string(h.store.get_int("coins")));
}

// Flights that are on their way when the counter's screen goes, or motion is reduced, go at once.
TEST(Flights, FlightsInTheAirGoWithTheirCounterOrWithReducedMotion) {
  const std::function<void(Harness&)> ends[] = {
      [](Harness& h) { ASSERT_TRUE(h.press("ShopScene/back")); },
      [](Harness& h) { h.game().tree().set_still(true); },
  };
  for (const auto& end : ends) {
    Harness h(7);
    h.store.set_int(arena::keys::agree, 2);
    h.ad_service.rewarded = true;
    h.boot();
    h.scripted.push({0, 10});
    ASSERT_TRUE(h.press(shop_button));
    ASSERT_TRUE(h.press("ShopScene/coinsButton"));
    h.ad_service.fire_reward();
    h.frames(3);
    ASSERT_FALSE(flying(h, "coins").empty());
    const arena::Vec3 scale = h.at(shop_coins).local_scale();
    end(h);
    h.frames(1);
    EXPECT_FALSE(h.game().flights().flying());
    EXPECT_TRUE(flying(h, "coins").empty());
    EXPECT_EQ(h.at(shop_coins).local_scale(), scale);
  }
}

// A flying icon never takes a tap: the button under it is pressed.
TEST(Flights, ATapOnAFlyingIconReachesTheButtonUnderIt) {
  Harness h(7);
  h.store.set_int(arena::keys::agree, 2);
  h.ad_service.rewarded = true;
  h.boot();
  h.scripted.push({0, 10});
  ASSERT_TRUE(h.press(shop_button));
  ASSERT_TRUE(h.press("ShopScene/coinsButton"));
  h.ad_service.fire_reward();
  h.frames(1);
  const std::map<std::size_t, Vec2> now = flying(h, "coins");
  ASSERT_FALSE(now.empty());
  const Vec2 at = now.begin()->second;
  EXPECT_EQ(Layout(h.game().tree()).button_at(at), &h.at("ShopScene/coinsButton")) << "the offer it left from";
}

}  // namespace
