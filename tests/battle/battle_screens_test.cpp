// The battle screens as a player sees them: the main menu's play panel, the
// waiting screen and the play screen after four battles stay on the canvas, and
// their texts fit at their design sizes, long names and translated words included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <set>

#include "battle/battle_session.hpp"
#include "platform/headless/memory_assets.hpp"
#include "platform/layout.hpp"
#include "text_fit.hpp"

namespace {

using namespace arena::testing;

std::vector<std::string> problems(Harness& h) {
  static const std::set<std::string> roots{"main_scene", "wait_scene", "play_scene", "RewardScene"};
  return text_fit_problems(
      h.game().tree(), [](const std::string& path) { return roots.contains(path.substr(0, path.find('/'))); },
      [](const arena::Element&) { return true; });
}

TEST(BattleScreens, WaitingAndPlayScreensFitTheCanvasAndTheirTexts) {
  Harness h;
  // A strong character far up the ladder and a large total: the longest numbers a player sees.
  choose(h, "Oz Mandro", 10, 2990);
  h.store.set_int("cups", 99990);
  auto& g = h.boot();
  EXPECT_EQ(problems(h), std::vector<std::string>{}) << "main menu";

  // Every opponent "Oz Mandro" (index 31), the longest name that can be drawn.
  for (int p = 0; p < 4; ++p) {
    for (int s = 0; s < 5; ++s) h.scripted.push({31, 2});
    for (int s = 0; s < 5; ++s) h.scripted.push(19);
    h.scripted.push(p == 0 ? 0 : 2999);
  }
  g.play.lose_translate = "ПОРАЖЕНИЕ";
  ASSERT_TRUE(h.press(play_button));
  EXPECT_EQ(problems(h), std::vector<std::string>{}) << "waiting screen";
  h.run_for(0.6);
  ASSERT_TRUE(h.shown("play_scene"));
  EXPECT_EQ(h.at(slot(1, 2, "Text")).text(), "Oz Mandro");
  EXPECT_EQ(h.at(slot(1, 2, "cup_place/Text")).text(), "3009");
  EXPECT_EQ(h.at(slot(1, 2, "lvl_place/Text")).text(), "12");
  EXPECT_EQ(problems(h), std::vector<std::string>{}) << "play screen";
  h.at("RewardScene").set_active(true);
  EXPECT_EQ(problems(h), std::vector<std::string>{}) << "reward popup over the play screen";
}

// The battles write the same trophy bar of the character corner as the selection does;
// without one the game refuses to start and names it.
TEST(BattleScreens, TheBattleWritesTheCornersTrophyBarWhichTheMenuCannotLack) {
  arena::MemoryAssets assets{arena::FolderAssets(ARENA_ASSETS_DIR)};
  std::string& menu = assets.files.at("screens/10_main_scene.json");
  const std::string shipped = menu;
  auto move_bar = [&](bool keep) {
    nlohmann::json j = nlohmann::json::parse(shipped);
    nlohmann::json bar;
    for (auto& panel : j["root"]["children"]) {
      if (panel["name"] != "character_corner") continue;
      auto& kids = panel["children"];
      for (std::size_t k = 0; k < kids.size(); ++k)
        if (kids[k]["name"] == "cup_slider") {
          bar = kids[k];
          kids.erase(k);
          break;
        }
      if (keep) kids.push_back(bar);  // last of the corner, behind nothing
    }
    EXPECT_EQ(bar["name"], "cup_slider");
    menu = j.dump();
  };

  move_bar(true);
  Harness h;
  h.assets = &assets;
  choose(h, "Kerra", 1, 32);
  auto& g = h.boot();
  h.scripted.fall_back_to_low(true);
  g.play.fight();
  EXPECT_EQ(g.play.menu_bar.cup_slider, &h.at("main_scene/character_corner/cup_slider"));
  EXPECT_EQ(h.at("main_scene/character_corner/cup_slider/power_points_slider_image/Rank_text").text(), "6");
  EXPECT_EQ(h.at("main_scene/character_corner/cup_slider/slider_text").text(), "64");

  move_bar(false);
  Harness none;
  none.assets = &assets;
  try {
    none.boot();
    ADD_FAILURE() << "a main menu without the trophy bar started";
  } catch (const arena::MissingElement& e) {
    EXPECT_NE(std::string(e.what()).find("cup_slider"), std::string::npos) << e.what();
  }
}

// Each portrait in the battle rows shows whole: the level plate stands clear of the
// role tag in its top left corner, and the trophy plate sits under the portrait, not
// over its lower part. The tag is drawn on icons at 0.2 of the side, 0.135 round.
TEST(BattleScreens, NoPlateHidesPartOfAPortrait) {
  Harness h;
  choose(h, "Kerra", 3, 120);
  h.boot();
  h.scripted.fall_back_to_low(true);
  ASSERT_TRUE(h.press(play_button));
  h.run_for(0.6);
  ASSERT_TRUE(h.shown("play_scene"));
  const arena::Layout layout(h.game().tree());
  for (int panel = 1; panel <= 4; ++panel)
    for (int s = 1; s <= 6; ++s) {
      const arena::Rect portrait = layout.rect(h.at(slot(panel, s)));
      ASSERT_FALSE(portrait.empty()) << slot(panel, s);
      const float side = std::min(portrait.w, portrait.h);
      const arena::Rect tag{portrait.x + (0.2f - 0.135f) * side, portrait.y + (0.2f - 0.135f) * side, 0.27f * side,
                            0.27f * side};
      for (const char* plate : {"lvl_place", "cup_place"}) {
        const arena::Rect r = layout.rect(h.at(slot(panel, s, plate)));
        EXPECT_TRUE(r.intersect(tag).empty()) << slot(panel, s, plate) << " over the tag";
      }
      const arena::Rect cups = layout.rect(h.at(slot(panel, s, "cup_place"))).intersect(portrait);
      EXPECT_TRUE(cups.empty() || cups.h <= 4) << slot(panel, s) << ": the trophy plate covers " << cups.h
                                               << " of the portrait's height";
    }
}

}  // namespace
