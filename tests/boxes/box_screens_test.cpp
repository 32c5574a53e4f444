// The box screens as a player sees them at each step: nothing shown lies off the
// canvas, and every text fits its box at its design size, longest names and
// descriptions included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "box_session.hpp"
#include "core/roster.hpp"
#include "platform/layout.hpp"
#include "text_fit.hpp"

namespace {

using namespace arena::testing;

// Problems of what is shown now under the box screens' roots; no text may shrink.
std::vector<std::string> problems(Harness& h) {
  static const std::set<std::string> roots{"main_scene", "box_scene",  "skirmer_upgrade_scene", "ShopScene", "PassScene",
                                           "RoadScene",  "RewardScene", "rate_us_scene"};
  return text_fit_problems(
      h.game().tree(), [](const std::string& path) { return roots.contains(path.substr(0, path.find('/'))); },
      [](const arena::Element&) { return false; });
}

TEST(BoxScreens, EveryStepFitsTheCanvasAndItsTexts) {
  Harness h;
  own(h, {"Oz Mandro", "Olst", "Siv", "Tebb", "Hubo", "Ardle", "Munt"});
  h.store.set_int("time", 24);
  h.store.set_int("coins", 888888);
  h.store.set_int("gems", 888888);
  auto& g = h.boot();
  EXPECT_EQ(problems(h), std::vector<std::string>{}) << "main menu";

  // An advert box of the 24th box: coins, seven characters' points, Warden Hobb.
  h.scripted.fall_back_to_low(true);
  h.scripted.push({300});
  for (std::int32_t i = 7; i >= 1; --i) h.scripted.push({i - 1, 31});
  g.box_opening.ads_box_opening();
  ASSERT_TRUE(h.wait_until_pressable(tap_panel));
  EXPECT_EQ(problems(h), std::vector<std::string>{}) << "closed box";
  ASSERT_TRUE(h.tap(tap_panel));
  EXPECT_EQ(problems(h), std::vector<std::string>{}) << "coins";
  for (int slot = 1; slot <= 7; ++slot) {
    ASSERT_TRUE(h.tap(tap_panel));
    h.run_for(0.3);
    EXPECT_EQ(problems(h), std::vector<std::string>{}) << "points of " << g.box_opening.drop_name[static_cast<std::size_t>(slot)];
  }
  ASSERT_TRUE(h.tap(tap_panel));
  // The new character as it appears, as the second figure, and at the end.
  for (double wait : {0.5, 2.5, 1.0}) {
    h.run_for(wait);
    EXPECT_EQ(problems(h), std::vector<std::string>{}) << "Warden Hobb at " << h.game().clock().now();
  }
  // Every character's name and description, as its own reveal would write them.
  const std::string app = "box_scene/box_is_opening/Skirmer_drop_app/";
  for (const auto& c : arena::roster()) {
    h.at(app + "skirmer_drop_box_name").set_text(std::string(c.display_name));
    h.at(app + "skirmer_drop_box_description").set_text(std::string(arena::description_of(c.id)));
    EXPECT_EQ(problems(h), std::vector<std::string>{}) << c.id;
  }
  ASSERT_TRUE(h.tap(tap_panel));
  EXPECT_EQ(problems(h), std::vector<std::string>{}) << "result list";
  for (int i = 0; i <= 10; ++i) EXPECT_EQ(h.shown(result_item(i)), i != 8 && i != 9) << i;
  ASSERT_TRUE(h.tap(tap_panel));

  for (const char* overlay : {"RewardScene", "rate_us_scene", "ShopScene", "PassScene", "RoadScene"}) {
    h.at(overlay).set_active(true);
    EXPECT_EQ(problems(h), std::vector<std::string>{}) << overlay;
    h.at(overlay).set_active(false);
  }
}

// The result list stands in the middle of the screen however many items the box held,
// and the tap that closes it says so; the next box asks for taps again.
TEST(BoxScreens, TheResultListIsCentredAndItsTapSaysItCloses) {
  Harness h;
  own(h, {"Oz Mandro", "Olst", "Siv", "Tebb", "Hubo", "Ardle", "Munt"});
  h.store.set_int("coins", 888888);
  h.store.set_int("time", 24);
  auto& g = h.boot();
  h.scripted.fall_back_to_low(true);
  const arena::Element& hint = h.at("box_scene/tap_tap_text");
  const std::string tap_words = hint.text();
  const std::string close_words = h.at("box_scene/close_hint").text();
  ASSERT_NE(tap_words, close_words);
  for (const bool advert : {true, false, false}) {
    SCOPED_TRACE(advert ? "an advert box of nine items" : "a middle box");
    if (advert) {
      h.scripted.push({300});
      for (std::int32_t i = 7; i >= 1; --i) h.scripted.push({i - 1, 31});
      g.box_opening.ads_box_opening();
    } else {
      ASSERT_TRUE(h.press(mid_box));
    }
    ASSERT_TRUE(h.wait_until_pressable(tap_panel));
    h.run_for(1.2);
    EXPECT_TRUE(h.shown("box_scene/tap_tap_text"));
    EXPECT_EQ(hint.text(), tap_words);
    while (g.box_opening.item_counter >= 0) {
      EXPECT_EQ(hint.text(), tap_words) << "items left " << g.box_opening.item_counter;
      ASSERT_TRUE(h.wait_until_pressable(tap_panel));
      ASSERT_TRUE(h.tap(tap_panel));
    }
    ASSERT_TRUE(h.wait_until_pressable(tap_panel));
    EXPECT_EQ(hint.text(), close_words);
    EXPECT_TRUE(h.shown("box_scene/tap_tap_text"));

    const arena::Layout layout(h.game().tree());
    const arena::Rect grid = layout.rect(h.at("skirmer_upgrade_scene/items"));
    std::map<float, std::pair<float, float>> rows;  // top: left, right
    int items = 0;
    for (const auto& item : h.at("skirmer_upgrade_scene/items").children()) {
      if (!item->active()) continue;
      ++items;
      const arena::Rect r = layout.rect(*item);
      auto [it, fresh] = rows.try_emplace(r.y, r.x, r.right());
      if (!fresh) it->second = {std::min(it->second.first, r.x), std::max(it->second.second, r.right())};
    }
    EXPECT_GE(items, advert ? 9 : 2);
    EXPECT_EQ(rows.size(), advert ? 2u : 1u);
    for (const auto& [top, span] : rows)
      EXPECT_NEAR((span.first + span.second) / 2, grid.x + grid.w / 2, 1.0) << "the row at " << top;
    const float block_top = rows.begin()->first, block_bottom = rows.rbegin()->first + 330;
    EXPECT_NEAR(block_top - grid.y, grid.bottom() - block_bottom - 30, 1.0) << "the rows down the grid";
    ASSERT_TRUE(h.tap(tap_panel));
    EXPECT_FALSE(h.shown("box_scene"));
    h.at("rate_us_scene").set_active(false);  // the 25th box asks for a rating
  }
}

}  // namespace
