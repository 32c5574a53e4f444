// The battles and the play screen: the play button's road through the waiting
// screen to four battles decided at once, their trophies and pass points, and the
// way back. Holds the interstitial counter the box openings share.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/rank.hpp"
#include "core/roster.hpp"
#include "engine/controller.hpp"
#include "platform/clock.hpp"

namespace arena {

class box_opening;
class SkirmPass;
class TrothyRoad;
class check_connection;
class ads;

// One power level's odds: a draw x in [0, R - 1] wins while x < T - trophies.
struct BattleOdds {
  std::int32_t R;
  std::int32_t T;
};

// The odds of levels 1 to 10; no entry for any other level (such a battle has no result).
std::optional<BattleOdds> battle_odds(std::int32_t level);

// Whether the draw `x` wins a battle at `cups` trophies under `odds`.
bool battle_won(const BattleOdds& odds, std::int32_t cups, std::int32_t x);

// The leaderboard place of a trophy total: 9784 - total / 4, and never above place 1.
std::int32_t place_for_total(std::int32_t total);

class play : public Controller {
 public:
  static constexpr int panel_count = 4;
  static constexpr int slot_count = 6;
  static constexpr std::int32_t win_cups = 8, lose_cups = 6, win_pass_points = 10;

  // One character slot of a battle panel: its portrait and the texts on it.
  struct Slot {
    Element* image = nullptr;
    Element* lvl = nullptr;   // "lvl_place/Text"
    Element* cups = nullptr;  // "cup_place/Text"
    Element* name = nullptr;  // "Text"; the chosen character's own slot has none
  };
  // One battle of the play screen.
  struct Panel {
    std::array<Slot, slot_count> slots;
    Element* lose_win_text = nullptr;
    Element* fight_cups_counter = nullptr;
  };
  // A trophy bar with its counter and rank badge, as found under a screen root.
  struct TrophyBar {
    Element* cup_slider = nullptr;
    Element* slider_text = nullptr;
    Element* rank_text = nullptr;  // "power_points_slider_image/Rank_text"
  };

  explicit play(Context& ctx);

  void bind() override;
  void register_operations(Registry& registry) override;
  void start() override;  // shows the total trophies, creating "cups" on a fresh profile

  // The play button: counts the press for adverts and starts the road to the battles.
  void Go_play_scene();
  // The play screen's way back to the main menu.
  void back_to_main_scene();
  // The reward popup's close button.
  void closeRewardScene();

  // Four battles for the chosen character; saves the trophies and refreshes every display of them.
  void fight();
  // The trophies `cups` on the bar under `scene` and on `name`'s collection button.
  void change_choosen_skirmer_stat(Element& scene, std::int32_t cups, std::string_view name);
  // The same on the bar under `scene` alone.
  void change_choosen_skirmer_menu_stat(Element& scene, std::int32_t cups);

  // Counts box openings and play presses since the last interstitial; never stored.
  std::int32_t ads_counter = 0;
  std::int32_t countForAdsOnPlay = 8;
  // Pass points of the last play.
  std::int32_t passCoins = 0;

  // --- Tables and words; the screens' content may replace these defaults ---

  std::string win_translate{"VICTORY"};
  std::string lose_translate{"DEFIT"};
  std::array<std::string, roster_size> skirmers_names;
  std::map<std::string, std::int32_t, std::less<>> name_number;
  std::array<std::string, roster_size> icons;  // the chosen character's portrait, by roster index

  // --- Other controllers, set by the game's wiring ---

  arena::box_opening* box_opening = nullptr;
  arena::SkirmPass* SkirmPass = nullptr;
  arena::TrothyRoad* TrothyRoad = nullptr;
  arena::check_connection* connect = nullptr;
  arena::ads* ads = nullptr;

  // --- Elements ---

  std::array<Panel, panel_count> panels;
  Element* main_scene = nullptr;
  Element* wait_scene = nullptr;
  Element* play_scene = nullptr;
  Element* RewardScene = nullptr;
  Element* wait_scene_star_img = nullptr;
  Element* main_menu_total_cups = nullptr;
  Element* MainMenuGemsText = nullptr;
  Element* play_scene_rate_place = nullptr;
  Element* PlayScenePassCoinsText = nullptr;
  Element* PlayScenePassCoinsText2 = nullptr;
  TrophyBar play_bar;  // under play_scene
  TrophyBar menu_bar;  // under main_scene

 private:
  Sequence wait();
  Sequence wait_ads();
  void show_wait_scene();
  void show_play_scene();
  const TrophyBar* bar_under(const Element& scene) const;
  RankBand show_trophies(Element& scene, std::int32_t cups);
  std::int32_t roster_index(std::string_view id) const;
};

}  // namespace arena
