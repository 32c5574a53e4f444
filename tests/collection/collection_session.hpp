// Shared steps of the collection tests: the paths of the list, the details screen
// and the main menu's character corner, and opening a character as a player does.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "harness.hpp"

namespace arena::testing {

// Gives the collection tests one place for element paths, profile setup and the walk to the
// details screen. A test usually calls own before the boot, since the game takes its characters
// from the store then, and open_details after it. The path helpers build on fixed prefixes for
// owned entries, locked entries and the main menu's corner, and same compares colours with the
// constants at the end.
inline constexpr std::string_view collection_button_path = "main_scene/skirmers_button";
inline constexpr std::string_view details = "upgrade_skirmers";
inline constexpr std::string_view details_picture = "upgrade_skirmers/picture/skirmer_upgrade_image";
inline constexpr std::string_view left_arrow = "upgrade_skirmers/picture/left";
inline constexpr std::string_view right_arrow = "upgrade_skirmers/picture/right";
inline constexpr std::string_view select_button = "upgrade_skirmers/picture/SelectButton";
inline constexpr std::string_view video_offer = "upgrade_skirmers/picture/SkinsWatchVideo";
inline constexpr std::string_view pass_marker = "upgrade_skirmers/picture/PassSkinImage";
inline constexpr std::string_view upgrade_button = "upgrade_skirmers/upgrade_btn";
inline constexpr std::string_view cost_text = "upgrade_skirmers/upgrade_btn/cost/upgrade_cost_text";
// Paths are matched as text, so the odd spellings and the spaces belong to them and must stay as
// the element tree has them.
inline constexpr std::string_view level_text = "upgrade_skirmers/person skils/upgrade_lvl_text";
inline constexpr std::string_view power_bar = "upgrade_skirmers/person skils/Power_points_slider";
inline constexpr std::string_view power_bar_text = "upgrade_skirmers/person skils/Power_points_slider/slider_text";
inline constexpr std::string_view power_bar_fill = "upgrade_skirmers/person skils/Power_points_slider/Fill Area/Fill";
inline constexpr std::string_view details_cups = "upgrade_skirmers/info/cup_scider_upgrade_scene";
inline constexpr std::string_view corner = "main_scene/character_corner";

// Without a child the path ends at the id and has no trailing slash: entry("Kerra") gives the
// button itself.
inline std::string entry(std::string_view id, std::string_view child = "") {
  std::string path("skirmer_scene/list/containter/owned/");
  path += id;
  if (!child.empty()) {
    path += '/';
    path += child;
  }
  return path;
}

inline std::string locked_entry(std::string_view id) {
  return "skirmer_scene/list/containter/closed_skirmers_container/" + std::string(id);
}

inline std::string in_corner(std::string_view child) { return std::string(corner) + "/" + std::string(child); }

// Owns `id` at `level` with `points` power points (before boot).
inline void own(Harness& h, std::string_view id, std::int32_t level, std::int32_t points = 0, std::int32_t cups = 0) {
  // Level, points and cups sit under three keys: own(h, "Yarro", 3, 0, 45) stores Yarrolvl 3,
  // Yarro 0 and Yarrocups 45.
  h.store.set_int(std::string(id) + "lvl", level);
  h.store.set_int(std::string(id), points);
  h.store.set_int(std::string(id) + "cups", cups);
}

// From the main menu: the list, then the entry of `id`, and the frame the details need.
inline void open_details(Harness& h, std::string_view id) {
  // Starts from the main menu only. A failed ASSERT leaves just this helper, and the calling test
  // runs on.
  ASSERT_TRUE(h.press(collection_button_path));
  ASSERT_TRUE(h.press(entry(id)));
  h.frames(1);
  ASSERT_TRUE(h.at(details).in_front());
}

inline bool same(Color a, Color b) {
  // Checks the difference both ways, so no absolute value is needed; channels may differ by less
  // than 0.0001.
  auto near = [](float x, float y) { return x - y < 1e-4f && y - x < 1e-4f; };
  return near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b) && near(a.a, b.a);
}

inline constexpr Color purple{0.83f, 0.48f, 0.83f, 1}, pure_green{0, 1, 0, 1};
inline constexpr Color cost_grey{0.94f, 0.94f, 0.94f, 1}, cost_white{1, 1, 1, 1}, cost_red{0.95f, 0.30f, 0.20f, 1};

}  // namespace arena::testing
