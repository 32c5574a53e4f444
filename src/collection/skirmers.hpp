// The character collection: the main menu's character corner, the character list
// and the details screen of one character, with upgrading, choosing the character
// for battle and browsing its skins. Its three roots are stacked: in front at
// distance 95, behind at 105; switching screens only moves them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/labels.hpp"
#include "core/roster.hpp"
#include "engine/controller.hpp"
#include "platform/clock.hpp"

namespace arena {

class check_connection;
class SkirmersUpgradeSkins;
class ads;
class MainScenePossitions;
class TrothyRoad;
class SkirmPass;

class skirmers : public Controller {
 public:
  explicit skirmers(Context& ctx);

  void bind() override;
  void register_operations(Registry& registry) override;
  // Creates "coins", "gems" and "choosen_skirmer" when absent, then shows the chosen character.
  void start() override;

  // The main menu's collection button: the list comes to the front.
  void skirmers_button_clicked();
  // An owned list entry: fills the details screen of `name`, which comes to the front a frame later.
  void skirmer_clicked(const std::string& name);
  Sequence skirmer_clicked_part_one(std::string name);
  Sequence skirmer_click_part_two(std::string name);
  // A locked list entry: a card over the list with the character in shadow, its rarity,
  // its type and where it is found, read from the roster, the road and the pass.
  void locked_clicked(const std::string& name);
  void close_locked_card();
  // The details screen's back button: back to the list.
  void back_one_step();
  // The list's back button: the main menu comes back with fresh counters.
  void back_to_main_menu();

  // One power level for coins and points, when both suffice; nothing past the priced levels.
  void upgrade();
  // Chooses the shown character for battle and returns to the main menu.
  void select();
  // Shows `clicked_name` in skin `CurrentNumOfSkin` as the chosen one on the main menu and the play screen.
  void Change_main_menu_skirmer();

  // The skin arrows: the next or previous skin, wrapping round.
  void GoRight();
  void GoLeft();
  // The video offer on a locked skin: a rewarded video that unlocks the shown skin.
  void skinsWatchButtonClicked();

  // Display rarity of a rarity code: label index into `rare` and colour.
  struct DisplayRarity {
    int label;
    Color colour;
  };
  static DisplayRarity display_rarity(int code);

  // Other controllers, set by the game's wiring.
  arena::check_connection* connect = nullptr;
  arena::SkirmersUpgradeSkins* skins = nullptr;
  arena::ads* ads = nullptr;
  arena::MainScenePossitions* mainScenePossitions = nullptr;
  arena::TrothyRoad* road = nullptr;  // where the road's characters are found
  arena::SkirmPass* pass = nullptr;   // and the pass's
  // The shared label tables `rare`, `name_name`, `name_type` and `name_description`; the box
  // reveal reads the names too, and a language table may replace them at start.
  LabelTables labels = LabelTables::english();

  // Browsing state of the details screen; the ads controller's skin reward reads and writes it.
  std::string clicked_name;            // the character shown
  std::int32_t NumOfSkins = 0;         // its last skin index
  std::int32_t CurrentNumOfSkin = 0;   // the skin shown

  // Tables and words; the screens' content may replace these defaults.
  std::vector<std::int32_t> lvls_to_points{default_lvls_to_points.begin(), default_lvls_to_points.end()};
  std::vector<std::int32_t> upgrade_cost{default_upgrade_cost.begin(), default_upgrade_cost.end()};
  std::string all_skirmers_upgrade{default_upgrade_word};
  std::string max_level_word{"MAX"};   // the cost text where no upgrade is priced
  std::array<std::string, roster_size> box_sprites;       // portraits by roster index
  std::string green{"upgrade/green"}, blue{"upgrade/blue"};

  // Screen roots.
  Element* main_scene = nullptr;
  Element* upgrade_skirmers = nullptr;
  Element* skirmers_scene = nullptr;

  // Details screen.
  Element* name_background = nullptr;
  Element* skirmer_upgrade_image = nullptr;
  Element* upgrade_img = nullptr;
  Element* left = nullptr;
  Element* right = nullptr;
  Element* SkinsWatchVideo = nullptr;
  Element* SelectButton = nullptr;
  Element* select_text = nullptr;        // "SELECT", or "SELECTED" on the one the main menu shows
  Element* selected_text = nullptr;
  Element* PassSkinImage = nullptr;
  Element* name_text = nullptr;
  Element* skirmer_type_text = nullptr;
  Element* reraryty_text = nullptr;
  Element* description_text = nullptr;
  Element* upgrade_cost_text = nullptr;
  Element* upgrade_lvl_text = nullptr;
  Element* upgrade_coin_text = nullptr;  // the details screen's own copy of the coin counter
  Element* upgrade_btn = nullptr;
  Element* upgrade_label = nullptr;      // the button's own look, put away at the top level
  Element* upgrade_cost_panel = nullptr;
  Element* max_level_text = nullptr;     // "MAX LEVEL", in the button's place at the top level
  Element* level_up = nullptr;           // "LEVEL UP!", bursting over the portrait after an upgrade
  Element* cup_scider_upgrade_scene = nullptr;
  Element* power_bar = nullptr;          // "person skils/Power_points_slider"
  Element* power_bar_text = nullptr;
  Element* power_bar_fill = nullptr;
  Element* cup_rank_text = nullptr;      // under cup_scider_upgrade_scene
  Element* cup_slider_text = nullptr;

  // The list and the main menu.
  Element* coin_text = nullptr;
  Element* main_menu_coins_text = nullptr;
  Element* main_menu_gems_text = nullptr;
  std::array<Element*, roster_size> skirmers_buttons{};
  Element* choosen_skirmer_img = nullptr;
  Element* power = nullptr;
  Element* trophies_counter_text = nullptr;
  Element* main_menu_trophies_slider = nullptr;
  Element* main_menu_rank_text = nullptr;

  // The card of a locked character.
  Element* locked_card = nullptr;
  Element* locked_name = nullptr;
  Element* locked_silhouette = nullptr;
  Element* locked_rarity = nullptr;
  Element* locked_type = nullptr;
  Element* locked_source = nullptr;
  Element* locked_source_2 = nullptr;
  Element* locked_words = nullptr;

  // The play screen, when its design is loaded.
  Element* play_choosen_skirmer_img = nullptr;
  Element* play_power = nullptr;
  Element* play_trophies_counter_text = nullptr;
  Element* play_slider = nullptr;
  Element* play_rank_text = nullptr;

 private:
  // The children of a list entry that an upgrade refreshes.
  struct ListEntry {
    Element *power_text, *bar, *bar_text, *bar_fill;
  };
  std::array<ListEntry, roster_size> entries_{};
  std::array<Element*, roster_size> chosen_marks_{};  // the list's mark on the chosen character
  std::int32_t menu_skin_ = 0;                         // the skin the main menu shows it in

  // SELECTED on the character and skin the main menu already shows.
  void show_select_state();

  void show_coins(std::int32_t coins);
  void show_cost(std::int32_t level);
  // At the top level the button gives way to "MAX LEVEL": nothing is left to press for.
  void show_top_level(std::int32_t level);
  // The burst after an upgrade, put away once it has played; a later upgrade plays it anew.
  Sequence burst_level_up();
  int bursts_ = 0;
  // The upgrade button's picture and the cost's colour, from the points, the level and the coins.
  void show_upgrade(std::int32_t points, std::int32_t level, std::int32_t coins);
  void show_details_bar(std::int32_t points, std::int32_t needed);
  void show_skin_state();
  void show_band_on(Element* slider, Element* rank_text, std::int32_t cups);
  std::int32_t needed_at(std::int32_t level) const;
  // Where a locked character comes from, one line a place, in the card's words.
  std::vector<std::string> sources_of(std::string_view id) const;
};

}  // namespace arena
