// The hub of the game: owns the owned and locked character lists, loads the
// collection from the profile, lays out the character list, and (in the files
// beside this one) generates, opens and reveals every box.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/roster.hpp"
#include "game/controller.hpp"

namespace arena {

class box_opening : public Controller {
 public:
  explicit box_opening(Context& ctx);

  void bind() override;
  void register_operations(Registry& registry) override;
  void start() override;  // first-run keys, then deserialyze and change_size

  // Rebuilds the owned and locked lists and every collection button from the profile.
  void deserialyze();
  // Lays out the character list for `counter_of_open` owned characters.
  void change_size();

  // The locked list of a rarity code 0..5, or nullptr for the codes no box drops.
  std::vector<std::string>* locked_list(int rarity_code);

  // Tables and words; the screens' content may replace these defaults.
  std::vector<std::int32_t> lvls_to_points{default_lvls_to_points.begin(), default_lvls_to_points.end()};
  std::string all_skirmers_upgrade{default_upgrade_word};

  // Collection state, rebuilt by every deserialyze.
  std::vector<std::string> open_skirmers;
  std::vector<std::string> closed_hromatic_skirmers;
  std::vector<std::string> closed_legendary_skirmers;
  std::vector<std::string> closed_mythyc_skirmers;
  std::vector<std::string> closed_epic_skirmers;
  std::vector<std::string> closed_super_rare_skirmers;
  std::vector<std::string> closed_rare_skirmers;
  std::int32_t counter_of_open = 0;

  // Elements, by roster index where a table.
  std::array<Element*, roster_size> skirmers_buttons{};
  std::array<Element*, roster_size> skirmers_buttons_closed{};
  Element* count_of_skirmers_text = nullptr;
  Element* coin_text = nullptr;
  Element* main_menu_coins_text = nullptr;
  Element* main_menu_gems_text = nullptr;
  Element* containter = nullptr;
  Element* black_line = nullptr;
  Element* closed_skirmers_container = nullptr;
  Element* tap_panel = nullptr;

 private:
  void show_owned_button(Element& button, std::string_view id, std::int32_t level);
};

// Colours of a power bar's fill.
inline constexpr Color bar_short{0.83f, 0.48f, 0.83f, 1};
inline constexpr Color bar_full{0, 1, 0, 1};

// Writes a rank band (and the trophies as the bar's value) into a slider.
void show_band(Element& slider, std::int32_t min, std::int32_t max, std::int32_t value);

}  // namespace arena
