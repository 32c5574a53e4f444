// The character collection: the main menu's character corner, the character list
// and the details screen. Its three roots are stacked: in front at distance 95,
// behind at 105; switching screens only moves them.
#pragma once

#include <string>

#include "core/labels.hpp"
#include "engine/controller.hpp"

namespace arena {

class check_connection;

class skirmers : public Controller {
 public:
  using Controller::Controller;

  void bind() override;
  void register_operations(Registry& registry) override;

  // The main menu's collection button: the list comes to the front.
  void skirmers_button_clicked();
  // The list's back button: the main menu comes back with fresh counters.
  void back_to_main_menu();

  arena::check_connection* connect = nullptr;
  // Rarity labels, display names, type labels and descriptions shown by the collection.
  LabelTables labels = LabelTables::english();

  // Browsing state of the details screen; the ads controller's skin reward reads and writes it.
  std::string clicked_name;            // the character shown
  std::int32_t NumOfSkins = 0;         // its last skin index
  std::int32_t CurrentNumOfSkin = 0;   // the skin shown
  Element* skirmer_upgrade_image = nullptr;
  Element* SelectButton = nullptr;
  Element* SkinsWatchVideo = nullptr;
  Element* PassSkinImage = nullptr;

  Element* main_scene = nullptr;
  Element* skirmers_scene = nullptr;
  Element* upgrade_skirmers = nullptr;  // the details screen, once its design exists
  Element* coin_text = nullptr;
  Element* main_menu_coins_text = nullptr;
  Element* main_menu_gems_text = nullptr;
};

}  // namespace arena
