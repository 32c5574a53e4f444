// The game played by keys: on every screen the focus reaches each button a player
// could press there and nothing hidden or covered, and a whole session (consent, a
// box, the list, an upgrade, a battle, the road, back) goes by keys alone through
// the session driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "battle/battle_session.hpp"
#include "boxes/box_session.hpp"
#include "core/profile.hpp"

namespace {

using namespace arena::testing;
using arena::Element;

// Every button below `root` a finger could press now (shown and pressable), and every shown field.
std::set<std::string> pressable_under(Harness& h, const std::string& root) {
  std::set<std::string> out;
  std::vector<Element*> todo{&h.at(root)};
  while (!todo.empty()) {
    Element* e = todo.back();
    todo.pop_back();
    if (!e->active_in_tree()) continue;
    if ((e->kind() == arena::ElementKind::button && arena::can_press(*e)) || e->kind() == arena::ElementKind::input)
      out.insert(e->path());
    for (const auto& c : e->children()) todo.push_back(c.get());
  }
  return out;
}

std::string focus_path(Harness& h) {
  const Element* f = h.game().key_focus();
  return f != nullptr ? f->path() : "";
}

// Tab round from wherever the focus is; the paths on the way, once each.
std::vector<std::string> tab_round(Harness& h) {
  std::vector<std::string> seen;
  EXPECT_TRUE(h.session().key("Tab"));
  const std::string first = focus_path(h);
  if (first.empty()) return seen;
  do {
    seen.push_back(focus_path(h));
    EXPECT_TRUE(h.session().key("Tab"));
  } while (focus_path(h) != first && seen.size() < 400);
  return seen;
}

struct ScreenCase {
  const char* name;
  std::function<void(Harness&)> open;  // on a booted profile that has given consent
  std::vector<std::string> roots;      // the screens in front whose buttons the keys reach
  std::vector<std::string> must;       // among them, by name
};

void consented(Harness& h) { h.store.set_int("agree", 2); }

TEST(KeysOnEveryScreen, TheFocusReachesEveryPressableButtonInFrontAndNothingElse) {
  const ScreenCase cases[] = {
      {"the main menu", [](Harness&) {}, {"main_scene"},
       {"main_scene/box_buttons/Free box", "main_scene/play_panel/play_button", "main_scene/skirmers_button"}},
      {"the consent screen of a first start", [](Harness& h) { h.store.erase("agree"); h.boot(); },
       {"nickname_scene"}, {"nickname_scene/card/name_input", "nickname_scene/card/agree_button"}},
      {"the character list", [](Harness& h) { h.press("main_scene/skirmers_button"); }, {"skirmer_scene"},
       {"skirmer_scene/list/containter/owned/Kerra"}},
      {"a character's details",
       [](Harness& h) {
         h.press("main_scene/skirmers_button");
         h.press("skirmer_scene/list/containter/owned/Kerra");
       },
       {"upgrade_skirmers"}, {}},
      {"the shop, with no video to offer",
       [](Harness& h) {
         h.scripted.fall_back_to_low(true);
         h.press("main_scene/side_buttons/shop_button");
       },
       {"ShopScene"}, {"ShopScene/Shop Free Box"}},
      {"the shop with a video", [](Harness& h) {
         h.ad_service.rewarded = true;
         h.scripted.fall_back_to_low(true);
         h.press("main_scene/side_buttons/shop_button");
       },
       {"ShopScene"}, {"ShopScene/gemsButton", "ShopScene/coinsButton"}},
      {"the trophy road", [](Harness& h) { h.press("main_scene/road_panel/road_button"); }, {"RoadScene"},
       {"RoadScene/back"}},
      {"the leaderboard", [](Harness& h) { h.press("main_scene/side_buttons/leaderboard_button"); },
       {"leaderboards_scene"}, {}},
      {"the result list of a box",
       [](Harness& h) {
         h.scripted.fall_back_to_low(true);
         h.press(free_box);
         for (int taps = 0; taps < 10 && !h.shown("skirmer_upgrade_scene"); ++taps) h.tap(tap_panel);
         h.wait_until_pressable(tap_panel);
       },
       {"box_scene"}, {std::string(tap_panel)}},
      {"the season pass", [](Harness& h) { h.press("main_scene/pass_panel/pass_button"); }, {"PassScene"},
       {"PassScene/back", "PassScene/track/content/bot_0/slot_0"}},
      {"the box screen once it takes taps",
       [](Harness& h) {
         h.scripted.fall_back_to_low(true);
         h.press(free_box);
         h.wait_until_pressable(tap_panel);
       },
       {"box_scene"}, {std::string(tap_panel)}},
      {"the play screen",
       [](Harness& h) {
         h.scripted.fall_back_to_low(true);
         h.press(play_button);
         for (int f = 0; f < 120 && !h.shown("play_scene"); ++f) h.frames(1);
       },
       {"play_scene"}, {std::string(play_back)}},
      {"the settings", [](Harness& h) { h.press("main_scene/settings_button"); }, {"settings_scene"},
       {"settings_scene/card/back", "settings_scene/card/sound/up", "settings_scene/card/quit"}},
      {"a message over the main menu", [](Harness& h) { h.game().show_message("A", "B"); }, {"notice"},
       {"notice/card/ok"}},
  };
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    consented(h);
    h.boot();
    c.open(h);
    h.frames(1);
    std::set<std::string> want;
    for (const auto& r : c.roots) want.merge(pressable_under(h, r));
    for (const auto& m : c.must) EXPECT_TRUE(want.count(m)) << m << " is not pressable here: the case is wrong";

    const auto round = tab_round(h);
    const std::set<std::string> got(round.begin(), round.end());
    EXPECT_EQ(got.size(), round.size()) << "each once a round";
    EXPECT_EQ(got, want);
    // Shift+Tab walks the same round backwards.
    std::vector<std::string> back;
    for (std::size_t i = 0; i < round.size(); ++i) {
      EXPECT_TRUE(h.session().key("Shift+Tab"));
      back.push_back(focus_path(h));
    }
    std::reverse(back.begin(), back.end());
    EXPECT_EQ(back, round);
  }
}

// Tabs until the focus is on `path`; false when a whole round never reaches it.
bool focus_on(Harness& h, std::string_view path) {
  const std::size_t n = h.game().input().focus_order().size();
  for (std::size_t i = 0; i <= n; ++i) {
    if (focus_path(h) == path) return true;
    if (!h.session().key("Tab")) return false;
  }
  return focus_path(h) == path;
}

// Focus on `path`, then Return, and a frame for the screen to answer, as between a player's keys.
bool key_press(Harness& h, std::string_view path) {
  if (!focus_on(h, path) || !h.session().key("Return")) return false;
  h.frames(1);
  return true;
}

// A long track shows its far parts only once scrolled near them: the arrow scrolls on
// where no button lies that way, until the reward comes and can be claimed.
TEST(KeysAlone, TheRightArrowRunsAlongTheRoadToAFarRewardAndClaimsIt) {
  Harness h;
  consented(h);
  h.store.set_int("cups", 100000);
  h.store.set_int("NextTropyhLvlToOPen", 60);
  h.boot();
  h.scripted.fall_back_to_low(true);
  ASSERT_TRUE(key_press(h, "main_scene/road_panel/road_button"));
  const std::string far = "RoadScene/road/content/part_9/reward_60";
  ASSERT_FALSE(h.shown(far)) << "culled while out of view";
  int presses = 0;
  for (; presses < 40 && focus_path(h) != far; ++presses) {
    ASSERT_TRUE(h.session().key("Right"));
    h.frames(2);
  }
  ASSERT_EQ(focus_path(h), far);
  const float x = h.game().layout().rect(h.at(far)).x;
  EXPECT_GE(x, 0);
  EXPECT_LT(x, arena::canvas_width) << "in view";
  const std::int32_t coins = h.store.get_int("coins"), gems = h.store.get_int("gems");
  ASSERT_TRUE(h.session().key("Return"));
  EXPECT_EQ(h.store.get_int("NextTropyhLvlToOPen"), 61);
  EXPECT_TRUE(h.store.get_int("coins") != coins || h.store.get_int("gems") != gems || h.shown("box_scene"));
}

TEST(KeysAlone, AWholeSessionIsPlayedWithoutAPointer) {
  Harness h;
  h.store.set_int("coins", 500);
  h.store.set_int(arena::keys::points("Kerra"), 20);  // one upgrade's worth of points
  h.boot();
  h.scripted.fall_back_to_low(true);
  arena::Session& s = h.session();

  // The consent screen of a first start: the name typed into its field, then agreed.
  ASSERT_TRUE(h.shown("nickname_scene"));
  ASSERT_TRUE(focus_on(h, "nickname_scene/card/name_input"));
  ASSERT_TRUE(s.type("Keys"));
  ASSERT_TRUE(key_press(h, "nickname_scene/card/agree_button"));
  EXPECT_FALSE(h.shown("nickname_scene"));
  EXPECT_EQ(h.store.get_int("agree"), 2);
  EXPECT_EQ(h.at("nickname_scene/card/name_input").text(), "Keys");

  // A free box, opened by Return alone: the focus waits on the tap surface whenever it is locked.
  ASSERT_TRUE(key_press(h, free_box));
  ASSERT_TRUE(h.shown("box_scene"));
  for (int f = 0; f < 60 * 30 && h.shown("box_scene"); ++f) {
    if (focus_path(h) == tap_panel) {
      ASSERT_TRUE(s.key("Return"));
    }
    h.frames(1);
  }
  EXPECT_FALSE(h.shown("box_scene"));
  EXPECT_EQ(h.store.get_int("time"), 2) << "the box was opened and closed";

  // The list, Kerra's details and an upgrade, then Escape back twice.
  ASSERT_TRUE(key_press(h, "main_scene/skirmers_button"));
  ASSERT_TRUE(key_press(h, "skirmer_scene/list/containter/owned/Kerra"));
  ASSERT_TRUE(key_press(h, "upgrade_skirmers/upgrade_btn"));
  EXPECT_EQ(h.store.get_int(arena::keys::level("Kerra")), 2);
  ASSERT_TRUE(s.key("Escape"));
  ASSERT_TRUE(s.key("Escape"));
  h.frames(1);
  EXPECT_TRUE(h.at("main_scene").in_front());
  EXPECT_FALSE(h.at("skirmer_scene").in_front());

  // A battle, and back by Escape.
  ASSERT_TRUE(key_press(h, play_button));
  for (int f = 0; f < 120 && !h.shown("play_scene"); ++f) h.frames(1);
  ASSERT_TRUE(h.shown("play_scene"));
  ASSERT_TRUE(s.key("Escape"));
  EXPECT_FALSE(h.shown("play_scene"));

  // The road, and back.
  ASSERT_TRUE(key_press(h, "main_scene/road_panel/road_button"));
  EXPECT_TRUE(h.shown("RoadScene"));
  ASSERT_TRUE(s.key("Escape"));
  EXPECT_FALSE(h.shown("RoadScene"));
  h.frames(1);
  EXPECT_EQ(focus_path(h).rfind("main_scene/", 0), 0u) << "the focus came back to the menu: " << focus_path(h);
}

}  // namespace
