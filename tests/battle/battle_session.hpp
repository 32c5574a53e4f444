// Shared steps of the battle tests: paths of the play screen and the main menu's
// play panel, and the draws one battle panel makes.
#pragma once

#include <string>
#include <string_view>

#include "core/profile.hpp"
#include "harness.hpp"

namespace arena::testing {

inline constexpr std::string_view play_button = "main_scene/play_panel/play_button";
inline constexpr std::string_view total_cups_text = "main_scene/play_panel/total_cups/main_menu_total_cups";
inline constexpr std::string_view menu_gems_text = "main_scene/gems_panel/main_menu_gems_text";
inline constexpr std::string_view play_back = "play_scene/back";
inline constexpr std::string_view reward_close = "RewardScene/card/close";
inline constexpr std::string_view star = "wait_scene/wait_scene_star_img";
inline constexpr std::string_view place_text = "play_scene/place/play_scene_rate_place";
inline constexpr std::string_view pass_text = "play_scene/pass_points/PlayScenePassCoinsText";
inline constexpr std::string_view pass_text2 = "play_scene/pass_points/PlayScenePassCoinsText2";

inline constexpr const char* slot_names[] = {"first_character", "second_character", "third_character",
                                             "fourth_character", "fifth_character", "sixth_character"};

// An element of battle panel `panel` (1 to 4), such as "lose_win_text" or "third_character/Text".
inline std::string battle(int panel, std::string_view child) {
  return "play_scene/panels/battle_" + std::to_string(panel) + "/" + std::string(child);
}
inline std::string slot(int panel, int s, std::string_view child = "") {
  std::string path = battle(panel, slot_names[s - 1]);
  if (!child.empty()) path += "/" + std::string(child);
  return path;
}

// The draws of one panel: five opponents (index and level offset each), their five
// trophy offsets, then the battle's own draw `x`. Zero lies in every opponent range.
inline void script_panel(Harness& h, std::int32_t x) {
  for (int i = 0; i < 15; ++i) h.scripted.push(0);
  h.scripted.push(x);
}

// The chosen character `id` at `level` with `cups` trophies, before boot. Its points
// key is written too: a first start gives a character without one 0 trophies.
inline void choose(Harness& h, std::string_view id, std::int32_t level, std::int32_t cups) {
  h.store.set_text(keys::choosen_skirmer, std::string(id));
  h.store.set_int(keys::points(id), 0);
  h.store.set_int(keys::level(id), level);
  h.store.set_int(keys::trophies(id), cups);
}

// Presses play, waits for the battles on the play screen and goes back; false if they never came.
inline bool play_and_back(Harness& h) {
  if (!h.press(play_button)) return false;
  for (int f = 0; f < 120 && !h.shown("play_scene"); ++f) h.frames(1);
  if (!h.shown("play_scene")) return false;
  return h.press(play_back);
}

}  // namespace arena::testing
