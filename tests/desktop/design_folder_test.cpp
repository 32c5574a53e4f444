// The design checker on an assets folder: the shipped screens pass, and a screen
// file someone broke is reported with the element's path.
#include "desktop/design_folder.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// A copy of the shipped assets with one text of one screen file replaced.
fs::path broken_copy(const arena::testing::TempDir& dir, const std::string& file, const std::string& from,
                     const std::string& to) {
  const fs::path copy = dir / "assets";
  // Without an overwrite option this throws on files that already exist, so each call needs a
  // directory that holds no copy yet.
  fs::copy(ARENA_ASSETS_DIR, copy, fs::copy_options::recursive);
  const fs::path screen = copy / "screens" / file;
  std::stringstream text;
  // The temporary stream closes at the end of this statement, before the same path is opened again
  // for writing.
  text << std::ifstream(screen).rdbuf();
  std::string s = text.str();
  const auto at = s.find(from);
  // EXPECT rather than ASSERT, because an ASSERT can't be used in a function that returns a value.
  // A stale pattern therefore fails the test here, and the copy goes on unchanged.
  EXPECT_NE(at, std::string::npos) << from;
  // Only the first match is replaced, so a pattern must be long enough to pick out one element.
  // The guard matters because replace throws when given npos.
  if (at != std::string::npos) s.replace(at, from.size(), to);
  // The temporary stream is flushed and closed here, so the checker reads a complete file once the
  // path is returned.
  std::ofstream(screen, std::ios::trunc) << s;
  return copy;
}

TEST(DesignFolder, TheShippedScreensPass) {
  std::ostringstream out;
  EXPECT_EQ(arena::desktop::check_design_folder(ARENA_ASSETS_DIR, out, out), 0);
  // Both output parameters are the same stream, so a line written to either one fails this.
  EXPECT_EQ(out.str(), "");
}

TEST(DesignFolder, ABrokenScreenIsReportedByPath) {
  struct Case {
    const char* what;
    const char* file;
    // Must match the file's text exactly, spaces and line breaks included. That is why one of the
    // patterns below runs over two lines.
    const char* from;
    const char* to;
    // A substring of the report, cut off before measured values such as the colour after "in #".
    const char* problem;
  } const cases[] = {
      {"navy text on the navy card", "55_rate_us_scene.json", R"("text": "ENJOYING THE GAME?", "text_color": [1, 0.82, 0.25])",
       R"("text": "ENJOYING THE GAME?", "text_color": [0.2, 0.22, 0.36])", "rate_us_scene/card/rate_us_text: the text \"ENJOYING THE GAME?\" in #"},
      {"a line shrunk below 14 px", "55_rate_us_scene.json",
       R"("rect": [50, 150, 900, 70], "text": "Rate us in the store!", "style": {"font_size": 44})",
       R"("rect": [50, 150, 200, 70], "text": "Rate us in the store!", "style": {"font_size": 30})",
       "rate_us_scene/card/please_rate: the text \"Rate us in the store!\" is drawn at"},
      {"a title too long for its box", "55_rate_us_scene.json", R"("rect": [50, 40, 900, 100], "text": "ENJOYING THE GAME?")",
       R"("rect": [50, 40, 180, 100], "text": "ENJOYING THE GAME?")", "rate_us_scene/card/rate_us_text: the text \"ENJOYING THE GAME?\" overflows"},
      // Read with every cover up, one at a time, though the design hides them.
      {"a TAKEN the day's box shows through", "40_shop_scene.json",
       R"("name": "BoxShadow", "kind": "panel", "rect": [790, 160, 340, 400], "active": false,
       "style": {"fill": [0.07, 0.08, 0.14], )",
       R"("name": "BoxShadow", "kind": "panel", "rect": [790, 160, 340, 400], "active": false,
       "style": {"fill": [0.03, 0.04, 0.08, 0.82], )",
       "ShopScene/UltimateBox/price: the text \"FREE TODAY\" still reads under ShopScene/BoxShadow"},
      {"a line drawn over the title", "55_rate_us_scene.json",
       R"("rect": [50, 150, 900, 70], "text": "Rate us in the store!")", R"("rect": [50, 60, 900, 70], "text": "Rate us in the store!")",
       "rate_us_scene/card/rate_us_text: the text \"ENJOYING THE GAME?\" has \"Rate us in the store!\" (rate_us_scene/card/please_rate) drawn over it"},
      // Read with ranks of four digits.
      {"a rank shield that does not grow", "10_main_scene.json",
       R"("text": "1", "style": {"font_size": 50, "bold": true, "text_outline": [0.04, 0.05, 0.11], "grow": 34})",
       R"("text": "1", "style": {"font_size": 50, "bold": true, "text_outline": [0.04, 0.05, 0.11], "grow": 5})",
       "main_scene/character_corner/cup_slider/power_points_slider_image/Rank_text: the number \"8888\" is squeezed on its badge"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Declared inside the loop so that every case starts from unbroken screens and an empty target
    // folder.
    const arena::testing::TempDir dir;
    const fs::path copy = broken_copy(dir, c.file, c.from, c.to);
    std::ostringstream out;
    // The number of problems is left open, since one edit may upset more than one text. An edit
    // that spoiled the JSON would give -1 and fail here.
    EXPECT_GT(arena::desktop::check_design_folder(copy.string(), out, out), 0);
    EXPECT_THAT(out.str(), HasSubstr(c.problem));
  }
}

TEST(DesignFolder, EachLanguageTableIsReadInItsOwnWords) {
  // Room for the English word, not for the Russian one.
  const arena::testing::TempDir dir;
  const fs::path copy = broken_copy(dir, "25_upgrade_skirmers.json",
                                    R"("name": "skirmer_scene_upgrade_text", "kind": "text", "rect": [40, 40, 480, 120])",
                                    R"("name": "skirmer_scene_upgrade_text", "kind": "text", "rect": [40, 40, 185, 120])");
  std::ostringstream out;
  EXPECT_GT(arena::desktop::check_design_folder(copy.string(), out, out), 0);
  EXPECT_THAT(out.str(), HasSubstr("[Russian] upgrade_skirmers/upgrade_btn/skirmer_scene_upgrade_text: the text \"УЛУЧШИТЬ\""));
  // The quotes limit this to a text that is exactly UPGRADE. Together the two checks show that the
  // narrowing from 480 to 185 is reported for the Russian word alone.
  EXPECT_THAT(out.str(), testing::Not(HasSubstr("\"UPGRADE\"")));
}

// A table that lost one of our words, or one of its own entries, leaves that text in
// English, and the check names the element.
TEST(DesignFolder, ATableMissingAWordLeavesItsTextInEnglish) {
  struct Case {
    // Either an English text, such as BOXES, or an element's name, such as
    // play_main_menu_button_text, whose text is PLAY.
    const char* lost;
    const char* problem;
  } const cases[] = {
      {"BOXES", "[Russian] main_scene/box_buttons/boxes_title: the text \"BOXES\" is left in English"},
      {"play_main_menu_button_text",
       "[Russian] main_scene/play_panel/play_button/play_main_menu_button_text: the text \"PLAY\" is left in English"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lost);
    // A copy by value, so the erasures below leave the shared table whole for the next case and
    // for other tests.
    arena::LanguageTable russian = *arena::table_for(arena::SystemLanguage::Russian);
    // The key may belong to either list, so both are searched; erase_if does nothing where there
    // is no match.
    std::erase_if(russian.words, [&](const auto& w) { return w.first == c.lost; });
    std::erase_if(russian.screen_texts, [&](const auto& w) { return w.first == c.lost; });
    std::ostringstream out;
    // The assets are the shipped ones and only the table is damaged. It is passed by address, so
    // it has to outlive the call.
    EXPECT_GT(arena::desktop::check_design_folder(ARENA_ASSETS_DIR, out, out, {&russian}), 0);
    EXPECT_THAT(out.str(), HasSubstr(c.problem));
  }
}

TEST(DesignFolder, AnUnreadableScreenFileIsAFailureOfItsOwn) {
  const arena::testing::TempDir dir;
  // The stray bracket lands between the key and its colon, which makes the file invalid JSON.
  const fs::path copy = broken_copy(dir, "55_rate_us_scene.json", "\"root\"", "\"root\" [");
  std::ostringstream out;
  // The result is exactly -1, which keeps a file that can't be read apart from the positive
  // results of design problems.
  EXPECT_EQ(arena::desktop::check_design_folder(copy.string(), out, out), -1);
  EXPECT_THAT(out.str(), HasSubstr("55_rate_us_scene.json"));
  // A fresh stream, so the message looked for below can't come from the first check.
  std::ostringstream none;
  EXPECT_EQ(arena::desktop::check_design_folder((dir / "nothing here").string(), none, none), -1);
  EXPECT_THAT(none.str(), HasSubstr("no screens"));
}

}  // namespace
