// The assembled game refuses a broken design with a message that names the place.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <nlohmann/json.hpp>

#include "game/screens.hpp"
#include "harness.hpp"
#include "temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

// A copy of the shipped assets that a test may damage.
class AssetsCopy : public ::testing::Test {
 protected:
  void SetUp() override { fs::copy(ARENA_ASSETS_DIR, dir_.path(), fs::copy_options::recursive); }

  void edit(const std::string& file, const std::function<void(nlohmann::json&)>& change) {
    const fs::path p = dir_.path() / "screens" / file;
    nlohmann::json j;
    {
      std::ifstream in(p);
      j = nlohmann::json::parse(in);
    }
    change(j);
    std::ofstream(p) << j.dump();
  }

  std::string boot_error() {
    arena::testing::Harness h;
    arena::Platform p{h.store, h.scripted, h.date, h.language, h.network, h.links, h.ad_service, h.analytics,
                      h.notifications};
    try {
      arena::Game g(p, dir_.path());
    } catch (const std::exception& e) {
      return e.what();
    }
    return {};
  }

  arena::testing::TempDir dir_{"arena-assets"};
};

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
  const auto keys_after_first = h.store.entries();
  g.start();  // a second start changes nothing
  EXPECT_EQ(h.store.entries(), keys_after_first);
  // The box screen is hidden and its tap surface locked: a tap there does nothing.
  EXPECT_FALSE(h.press("box_scene/tap_panel"));
}

}  // namespace
