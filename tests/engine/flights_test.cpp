// Coins and gems fly from where they were won to their counter, frame by frame:
// from the source towards the counter, ending on it as the count runs, then gone.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "collection/collection_session.hpp"
#include "core/profile.hpp"
#include "engine/counters.hpp"
#include "engine/flights.hpp"
#include "platform/headless/memory_store.hpp"
#include "platform/layout.hpp"

namespace {

using namespace arena::testing;
using arena::Counters;
using arena::Element;
using arena::ElementKind;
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

// A player with a video ready has the shop's video offer of coins pay out.
void win_shop_video_coins(Harness& h) {
  h.store.set_int(arena::keys::agree, 2);
  h.ad_service.rewarded = true;
  h.boot();
  h.scripted.push({0, 10});
  ASSERT_TRUE(h.press(shop_button));
  ASSERT_TRUE(h.press("ShopScene/coinsButton"));
  h.ad_service.fire_reward();
}

// The flights' layer of a tree a test builds, with its pool of `icons`.
void add_flights_layer(arena::SceneTree& tree, int icons) {
  auto layer = std::make_unique<Element>("flights", ElementKind::panel);
  layer->set_size(1920, 1080);
  for (int i = 0; i < icons; ++i) {
    auto icon = std::make_unique<Element>("icon_" + std::to_string(i), ElementKind::image);
    icon->set_active(false);
    icon->set_interactable(false);
    layer->add_child(std::move(icon));
  }
  tree.add_root(std::move(layer));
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

// A gain flies once, to the first counter that shows it; another counter of the same
// coins counts up to it later without a second flight, and flies for what is new to it.
TEST(Flights, AGainFliesOnceThoughEveryCounterCountsUpToIt) {
  arena::MemoryStore store;
  arena::SceneTree tree;
  add_flights_layer(tree, 16);
  Element* counter[2] = {};
  for (int i = 0; i < 2; ++i) {
    auto screen = std::make_unique<Element>("screen_" + std::to_string(i), ElementKind::panel);
    screen->set_size(1920, 1080);
    counter[i] = &screen->add_child(std::make_unique<Element>("coins", ElementKind::text));
    counter[i]->set_size(200, 60);
    tree.add_root(std::move(screen)).set_active(i == 0);
  }
  auto bar = std::make_unique<Element>("bar", ElementKind::panel);
  Element& claim = bar->add_child(std::make_unique<Element>("claim", ElementKind::button));
  claim.set_local_position({900, -700, 0});
  tree.add_root(std::move(bar));

  Flights flights;
  flights.bind(tree);
  Counters counters;
  counters.fly_with(flights);
  for (Element* c : counter) counters.add(*c, Counters::key("coins"), true, "coins");
  const auto show = [&](int i) {
    tree.root("screen_0")->set_active(i == 0);
    tree.root("screen_1")->set_active(i == 1);
    counters.follow(store, 0);
  };
  const auto settle = [&] {
    for (int f = 0; f < 60; ++f) {
      counters.follow(store, 1.0 / 60);
      flights.follow(1.0 / 60);
    }
  };
  store.set_int("coins", 10);
  show(1);
  show(0);  // both seen at 10
  flights.pressing(claim);
  store.set_int("coins", 60);
  counter[0]->set_text("60");
  counters.follow(store, 0);
  EXPECT_TRUE(flights.flying()) << "the first counter to show the gain";
  settle();
  show(1);
  EXPECT_EQ(counter[1]->drawn_text(), "10") << "the other counts up from what it showed";
  EXPECT_FALSE(flights.flying()) << "without a second flight";
  settle();
  store.set_int("coins", 90);
  counter[1]->set_text("90");
  counters.follow(store, 0);
  EXPECT_TRUE(flights.flying()) << "what is new to it flies";
  settle();
  store.set_int("coins", 40);
  counter[1]->set_text("40");
  counters.follow(store, 0);
  EXPECT_FALSE(flights.flying()) << "spending counts down without a flight";
  settle();
  show(0);
  EXPECT_FALSE(flights.flying()) << "nor does a counter catching up with the spending";

  // A counter first seen at the new value shows it at once, and that counts as shown.
  Counters later;
  later.fly_with(flights);
  for (Element* c : counter) later.add(*c, Counters::key("coins"), true, "coins");
  show(0);
  later.follow(store, 0);  // the first counter seen at 40
  store.set_int("coins", 75);
  tree.root("screen_0")->set_active(false);
  later.follow(store, 0);
  tree.root("screen_1")->set_active(true);
  later.follow(store, 0);  // the second, never seen before, shows 75 at once
  EXPECT_EQ(counter[1]->drawn_text(), "75");
  tree.root("screen_1")->set_active(false);
  tree.root("screen_0")->set_active(true);
  later.follow(store, 0);
  EXPECT_EQ(counter[0]->drawn_text(), "40") << "the first counts up from what it showed";
  EXPECT_FALSE(flights.flying()) << "to a gain already shown";

  // With reduced motion a new value stands at once, and that counts as shown too.
  later.follow(store, 1);
  tree.set_still(true);
  store.set_int("coins", 95);
  counter[0]->set_text("95");
  later.follow(store, 0);
  tree.set_still(false);
  tree.root("screen_0")->set_active(false);
  tree.root("screen_1")->set_active(true);
  later.follow(store, 0);
  EXPECT_EQ(counter[1]->drawn_text(), "75");
  EXPECT_FALSE(flights.flying());
}

// Flights that are on their way when the counter's screen goes, or motion is reduced, go at once.
TEST(Flights, FlightsInTheAirGoWithTheirCounterOrWithReducedMotion) {
  const std::function<void(Harness&)> ends[] = {
      [](Harness& h) { ASSERT_TRUE(h.press("ShopScene/back")); },
      [](Harness& h) { h.game().tree().set_still(true); },
  };
  for (const auto& end : ends) {
    Harness h(7);
    win_shop_video_coins(h);
    if (::testing::Test::HasFatalFailure()) return;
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
  win_shop_video_coins(h);
  if (::testing::Test::HasFatalFailure()) return;
  h.frames(1);
  const std::map<std::size_t, Vec2> now = flying(h, "coins");
  ASSERT_FALSE(now.empty());
  const Vec2 at = now.begin()->second;
  EXPECT_EQ(Layout(h.game().tree()).button_at(at), &h.at("ShopScene/coinsButton")) << "the offer it left from";
}

// The flights alone, on a tree of their own: nothing flies before any press, with
// reduced motion, on nothing won, or where the counter is hidden.
TEST(Flights, FliesOnlyFromAKnownPlaceToACounterInView) {
  arena::SceneTree tree;
  add_flights_layer(tree, 4);
  auto screen = std::make_unique<Element>("screen", ElementKind::panel);
  screen->set_size(1920, 1080);
  Element& counter = screen->add_child(std::make_unique<Element>("coins", ElementKind::text));
  counter.set_local_position({100, -40, 0});
  counter.set_size(200, 60);
  Element& button = screen->add_child(std::make_unique<Element>("claim", ElementKind::button));
  button.set_local_position({900, -700, 0});
  tree.add_root(std::move(screen));

  Flights flights;
  flights.bind(tree);
  const auto shown = [&] {
    int n = 0;
    for (const auto& c : tree.root("flights")->children()) n += c->active() ? 1 : 0;
    return n;
  };
  flights.launch(counter, "coins", 50, 0.6);
  EXPECT_FALSE(flights.flying()) << "before any press there is nowhere to fly from";
  flights.pressing(button);
  tree.set_still(true);
  flights.launch(counter, "coins", 50, 0.6);
  EXPECT_FALSE(flights.flying()) << "reduced motion";
  tree.set_still(false);
  flights.launch(counter, "coins", 0, 0.6);
  EXPECT_FALSE(flights.flying()) << "nothing won";
  tree.root("screen")->set_active(false);
  flights.launch(counter, "coins", 50, 0.6);
  EXPECT_FALSE(flights.flying()) << "the counter is out of sight";
  tree.root("screen")->set_active(true);
  flights.launch(counter, "coins", 50, 0.6);
  EXPECT_TRUE(flights.flying());
  EXPECT_EQ(shown(), 1) << "the first leaves at once, the others one after another";
  flights.follow(0.1);
  EXPECT_EQ(shown(), 3);
  flights.follow(0.05);
  EXPECT_EQ(shown(), 4) << "the pool holds four: the fifth of a count of 50 finds no icon";
  for (int i = 0; i < 60 && flights.flying(); ++i) flights.follow(1.0 / 60);
  EXPECT_FALSE(flights.flying());
  EXPECT_EQ(shown(), 0);
}

}  // namespace
