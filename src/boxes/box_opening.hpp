// The hub of the game: owns the owned and locked character lists, loads the
// collection from the profile, lays out the character list, and generates,
// opens and reveals every box. The class is spread over the files beside this
// one: box_opening.cpp (binding, start, collection load), drop_generation.cpp,
// reveal.cpp, opening_sequence.cpp and box_sources.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "boxes/drop_odds.hpp"
#include "boxes/drop_tables.hpp"
#include "core/labels.hpp"
#include "core/roster.hpp"
#include "engine/controller.hpp"
#include "platform/clock.hpp"

namespace arena {

class rate_game;
class play;
class ads;
class check_connection;
class TrothyRoad;
class Confirm;

class box_opening : public Controller {
 public:
  static constexpr int drop_slots = 11;

  using BoxTable = arena::BoxTable;  // boxes/drop_tables.hpp

  explicit box_opening(Context& ctx);

  void bind() override;
  void register_operations(Registry& registry) override;
  void start() override;  // first-run keys, then deserialyze and change_size

  // --- Collection load (box_opening.cpp) ---

  // Rebuilds the owned and locked lists and every collection button from the profile.
  void deserialyze();
  // Lays out the character list for `counter_of_open` owned characters.
  void change_size();
  // The locked list of a rarity code 0..5, or nullptr for the codes no box drops.
  std::vector<std::string>* locked_list(int rarity_code);

  // --- Drop generation (drop_generation.cpp) ---

  // Fills the drop list for the kind stored under "box" and credits it to the profile at once.
  void generate();
  // Fills the drop list of the shop's ultimate box and credits it.
  void UltimateBoxGenerate();
  // What the next box of `kind` (box_kind, drop_odds.hpp) is drawn from: the counter and the lists.
  DropSituation next_box(int kind) const;

  // --- Reveal (reveal.cpp) ---

  // Shows one drop slot; writes nothing to the profile (generation credited it).
  void reveal_slot(const std::string& name, std::int32_t count);
  // Power bar of `up_name`'s collection button for `some_value` points at level `some_lvl`.
  void update_power_points_data(std::string_view up_name, std::int32_t some_value, std::int32_t some_lvl);
  // Count-up of the reveal bar from `value` by `dropped_count`, one step a frame.
  Sequence add_power_points(std::int32_t dropped_count, std::int32_t value, std::int32_t max_lvl_value);
  Sequence coins_drop();
  Sequence gems_drop();
  Sequence skirmer_drop_animation(std::string name);  // locks taps for 5.0 s
  // Shows a newly owned character's button and counts it; the caller owns the profile and lists.
  void open_new_person(std::string_view name);
  // What a new character shows itself with, on the box screen and over the tracks.
  struct NewCharacterCard {
    Element* portrait = nullptr;  // plays "Skirmer_appearance"
    Element* picture = nullptr;
    Element* name = nullptr;
    Element* rarity = nullptr;  // in the words and colour of the details screen
    Element* description = nullptr;
  };
  // Fills a card for `name` with `picture` and plays its entrance and the rarity's sound.
  void show_new_character(const NewCharacterCard& card, std::string_view name, const std::string& picture);
  // A character won on the trophy road or the season pass, over the screen it was won on,
  // in `picture` (its first look when empty); a tap puts it away.
  void reveal_won_character(std::string_view name, const std::string& picture = {});
  void close_won_character();
  // Writes a rank band the caller computed into a character's collection button.
  void update_cup(std::string_view name, std::int32_t rank, std::int32_t value, std::int32_t min, std::int32_t max);

  // --- Opening sequence (opening_sequence.cpp) ---

  // The main menu's and the shop's box buttons, told apart by the button's name.
  void pressed_main_menu_box(Element* btn);
  // What the paid boxes ask for; the presses and the price tags read the same rules.
  static bool can_pay_mid_box(std::int32_t coins);
  static bool can_pay_mega_box(std::int32_t gems);
  // Their presses ask before the gems go; the operation above runs once the player confirms.
  void ask_before_mega_boxes(const Element& menu_box, const Element& shop_box);
  // One tap on the box screen: a reveal, the result list, or the close.
  void tap_panel_is_pressed();

  // --- Box sources (box_sources.cpp) ---

  void PassSimpleBox();
  void PassMiddleBox();
  void PassMegaBox();
  void RoadMiddleBox();
  void RoadMegaBox();
  void UltimateBoxOpening();
  void ads_box_opening();

  // --- Tables and words; the screens' content may replace these defaults ---

  std::vector<std::int32_t> lvls_to_points{default_lvls_to_points.begin(), default_lvls_to_points.end()};
  std::string all_skirmers_upgrade{default_upgrade_word};
  std::string coins_text_localization{"COINS"};
  std::string gems_text_localization{"GEMS"};
  // Pictures by roster index.
  std::array<std::string, roster_size> icons;
  std::array<std::string, roster_size> blue_skirmers;
  std::array<std::string, roster_size> simple_skirmers_img;
  // 0 simple, 1 middle, 2 mega, 3 advert, 4 ultimate.
  std::array<std::string, 5> box_sprites{"box/0", "box/1", "box/2", "box/3", "box/4"};
  std::string coins_sprite{"coins"};
  std::string gems_sprite{"gems"};
  std::string box_drop_background{"background/box_drop"};
  std::string coin_background{"background/coin"};
  std::string power_points_background{"background/power_points"};
  std::string skirmer_drop_background{"background/skirmer_drop"};
  std::int32_t countForAdsOnOpen = 4;

  // --- Collection state, rebuilt by every deserialyze ---

  std::vector<std::string> open_skirmers;
  std::vector<std::string> closed_hromatic_skirmers;
  std::vector<std::string> closed_legendary_skirmers;
  std::vector<std::string> closed_mythyc_skirmers;
  std::vector<std::string> closed_epic_skirmers;
  std::vector<std::string> closed_super_rare_skirmers;
  std::vector<std::string> closed_rare_skirmers;
  std::int32_t counter_of_open = 0;

  // --- The box being opened ---

  // Names and counts of the 11 slots: "coins", an id with points, an id with -1 (new), "gems".
  std::array<std::string, drop_slots> drop_name;
  std::array<std::int32_t, drop_slots> drop_int{};
  std::int32_t item_counter = 0;     // items left; 0 shows the result, -1 closes
  std::int32_t counter_of_taps = 0;  // the slot the next tap reveals
  bool isShopBox = false, isPassBox = false, isRoadScene = false;

  // --- Other controllers, set by the game's wiring ---

  arena::rate_game* rate = nullptr;
  arena::play* play = nullptr;
  arena::ads* ads = nullptr;
  arena::check_connection* connect = nullptr;
  arena::TrothyRoad* TrothyRoad = nullptr;
  arena::Confirm* confirm = nullptr;  // asks before the mega boxes' gems go; none: a press buys at once
  const LabelTables* labels = nullptr;  // the collection's display names and descriptions
  // A character's name and description in force (the English ones without labels).
  std::string name_in_force(std::string_view id) const;
  std::string description_in_force(std::string_view id) const;

  // --- Elements, by roster index where a table ---

  std::array<Element*, roster_size> skirmers_buttons{};
  std::array<Element*, roster_size> skirmers_buttons_closed{};
  Element* count_of_skirmers_text = nullptr;
  Element* coin_text = nullptr;
  Element* main_menu_coins_text = nullptr;
  Element* main_menu_gems_text = nullptr;
  Element* MainMenuGemsText = nullptr;
  Element* ShopGemsText = nullptr;
  Element* containter = nullptr;
  Element* black_line = nullptr;
  Element* closed_skirmers_container = nullptr;
  // Screen roots.
  Element* box_scene = nullptr;
  Element* main_scene = nullptr;
  Element* skirmer_scene = nullptr;
  Element* skirmer_upgrade_scene = nullptr;
  Element* ShopScene = nullptr;
  Element* PassScene = nullptr;
  Element* RoadScene = nullptr;
  Element* RewardScene = nullptr;
  // The box screen.
  Element* tap_panel = nullptr;
  Element* open_box_image = nullptr;
  Element* tap_tap_text = nullptr;
  Element* close_hint = nullptr;  // never shown: its words replace the tap hint's on the result list
  std::string tap_words;          // the tap hint's own words, put back for the next box
  Element* item_left_counter = nullptr;
  Element* background_obj = nullptr;
  Element* background = nullptr;
  Element* box_appearance = nullptr;
  Element* box_is_opening = nullptr;
  Element* box = nullptr;
  Element* Coins_gems_app = nullptr;
  Element* coins_gems_localization = nullptr;
  Element* coins_drop_text = nullptr;
  Element* coins_gems_img = nullptr;
  Element* coins_app = nullptr;
  Element* Power_points_app = nullptr;
  Element* skirmer_icon = nullptr;
  Element* power_points_drop_counter = nullptr;
  Element* power_points_skirmer_name = nullptr;
  Element* power_points_drop_slider = nullptr;
  Element* frame = nullptr;
  Element* text_power_points = nullptr;
  Element* Skirmer_drop_app = nullptr;
  Element* skirmer_image = nullptr;
  Element* Skirmer = nullptr;
  Element* assist = nullptr;
  Element* skirmer_drop_box_name = nullptr;
  Element* skirmer_drop_rarity = nullptr;  // the new character's rarity, in its colour
  Element* skirmer_drop_box_description = nullptr;
  NewCharacterCard box_card;  // the box screen's own
  // The reveal of a character won on a track.
  Element* won_character = nullptr;
  NewCharacterCard won_card;
  // The result list: 0 coins, 1 to 8 power points of that slot, 9 gems, 10 a new character.
  std::array<Element*, drop_slots> result_items{};

  // Parts bound once, so that no tap and no frame looks a path up.
  struct CollectionButton {  // what the collection load and the reveal write into a character's button
    Element* rank_text = nullptr;
    Element* cup_slider = nullptr;
    Element* power_text = nullptr;
    Element* cup_counter_text = nullptr;
    Element* power_bar = nullptr;       // Power_points_slider
    Element* power_bar_text = nullptr;  // its slider_text
    Element* power_bar_fill = nullptr;  // its Fill Area/Fill
  };
  std::array<CollectionButton, roster_size> skirmers_button_parts{};
  Element* power_points_drop_count = nullptr;  // the reveal bar's "count" text
  Element* power_points_drop_fill = nullptr;   // and its fill
  struct ResultItem {
    Element* picture = nullptr;  // the character's icon (slots 1 to 8 and 10)
    Element* text = nullptr;     // the count, or the new character's name
  };
  std::array<ResultItem, drop_slots> result_parts{};

 private:
  void show_owned_button(const CollectionButton& button, std::string_view id, std::int32_t level);

  // Generation steps shared by every kind.
  void fill_coins_and_points(RandomSource& random, const BoxTable& box);
  void take_new_character(std::vector<std::string>& list, std::size_t index);
  void take_last(std::vector<std::string>& list);
  void add_gems(RandomSource& random, std::int32_t lo, std::int32_t hi);
  void roll_character(RandomSource& random, const BoxTable& box);
  // Kept from box to box, so a box allocates nothing: the source is renewed for each.
  std::unique_ptr<RandomSource> random_;
  std::vector<std::size_t> pool_;

  // Opening steps shared by the buttons and the sources.
  static constexpr int ultimate_box = -1;  // a kind of its own, never stored under "box"
  void count_for_ads();
  void advert_step();
  void start_box_screen(int kind, Element& origin);
  std::string_view box_source(int kind) const;
  void show_box_sprite(int index);
  void pass_box(int kind, bool counted);
  void road_box(int kind, bool counted);
  Sequence pressed_main_menu_box_corutine();
  Sequence result();
  Sequence result_first_part();
  Sequence result_second_part();
  Sequence result_second_part2();
  void close_box_screen();
};

// Colours of a power bar's fill.
inline constexpr Color bar_short{0.83f, 0.48f, 0.83f, 1};
inline constexpr Color bar_full{0, 1, 0, 1};

// Writes a rank band (and the trophies as the bar's value) into a slider.
void show_band(Element& slider, std::int32_t min, std::int32_t max, std::int32_t value);

}  // namespace arena
