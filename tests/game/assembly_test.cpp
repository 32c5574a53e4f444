// The assembled game refuses a broken design with a message that names the place.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/screens.hpp"
#include "harness.hpp"
#include "platform/headless/memory_assets.hpp"

namespace {

// A copy of the shipped assets, in memory, that a test may damage.
class AssetsCopy : public ::testing::Test {
 protected:
  // Damages one screen file in place: parsed, changed and written back as text. A file name the
  // copy lacks makes at() throw, so a misspelt name fails the test instead of leaving the assets
  // whole.
  void edit(const std::string& file, const std::function<void(nlohmann::json&)>& change) {
    std::string& text = assets_.files.at("screens/" + file);
    nlohmann::json j = nlohmann::json::parse(text);
    change(j);
    text = j.dump();
  }

  // Each call boots a new Harness on the copy, so it can be repeated within a test. An empty
  // string means the boot threw nothing.
  std::string boot_error() {
    arena::testing::Harness h;
    h.assets = &assets_;
    try {
      h.boot();
    } catch (const std::exception& e) {
      return e.what();
    }
    return {};
  }

  // Googletest builds a new fixture for each test, so damage done in one does not reach the next.
  arena::MemoryAssets assets_{arena::FolderAssets(ARENA_ASSETS_DIR)};
};

// A name that matches nothing removes nothing; the boot then succeeds and the caller's search of
// the empty message fails.
void remove_child(nlohmann::json& parent, const std::string& name) {
  auto& kids = parent["children"];
  kids.erase(std::remove_if(kids.begin(), kids.end(), [&](const auto& c) { return c.value("name", "") == name; }),
             kids.end());
}

TEST_F(AssetsCopy, UnchangedCopyBoots) { EXPECT_EQ(boot_error(), ""); }

TEST_F(AssetsCopy, AMissingBoundElementNamesItsPath) {
  edit("20_skirmer_scene.json", [](nlohmann::json& j) { remove_child(j["root"], "coin_text"); });
  EXPECT_NE(boot_error().find("\"skirmer_scene/coin_text\""), std::string::npos) << boot_error();
}

TEST_F(AssetsCopy, AMissingChildOfATemplatedButtonNamesItsPath) {
  // The damage is to the template, yet the message must name a button built from it, by its full
  // path.
  edit("20_skirmer_scene.json", [](nlohmann::json& j) { remove_child(j["templates"]["owned"], "rank_text"); });
  const std::string error = boot_error();
  EXPECT_NE(error.find("rank_text"), std::string::npos) << error;
  EXPECT_NE(error.find("skirmer_scene/list/containter/owned/Orvin"), std::string::npos) << error;
}

TEST_F(AssetsCopy, AButtonCallingAnUnknownOperationIsRefused) {
  edit("10_main_scene.json", [](nlohmann::json& j) {
    j["root"]["children"].push_back({{"name", "Bogus"}, {"kind", "button"}, {"on_press", "box_opening.no_such_thing"}});
  });
  const std::string error = boot_error();
  EXPECT_NE(error.find("main_scene/Bogus"), std::string::npos) << error;
  EXPECT_NE(error.find("box_opening.no_such_thing"), std::string::npos) << error;
}

TEST(Assembly, StartsOnceAndPressesOnlyWhatAPlayerCouldPress) {
  arena::testing::Harness h;
  auto& g = h.boot();
  // Taken after the boot, so a key that the second start adds or changes shows as a difference.
  const auto keys_after_first = h.store.entries();
  g.start();  // a second start changes nothing
  EXPECT_EQ(h.store.entries(), keys_after_first);
  // The box screen is hidden and its tap surface locked: a tap there does nothing.
  EXPECT_FALSE(h.press("box_scene/tap_panel"));
}

}  // namespace
