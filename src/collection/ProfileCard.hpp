// The player's profile card, opened by the main menu's PROFILE tile and the settings:
// the nickname, the chosen character with its trophies, the total trophies, the
// characters owned and the consent given. The consent and nickname form is one press
// away (the profile's way to it, Leaderboard.change_gdpr). Once a choice is stored the form has a way back (to the card, or to the
// settings that opened it); the first start's form has none, as it asks for the first.
#pragma once

#include "engine/controller.hpp"

namespace arena {

class box_opening;
class skirmers;

class ProfileCard : public Controller {
 public:
  using Controller::Controller;

  void bind() override;
  void register_operations(Registry& registry) override;
  void start() override;

  void open();          // fills the card from the profile and shows it
  void back();          // the card's way back, to what was under it
  void consent_back();  // closes the form unchanged, back to the card

  // Other controllers, set by the game's wiring.
  arena::box_opening* box_opening = nullptr;
  arena::skirmers* skirmers = nullptr;

 private:
  void show();
  // Each frame: the form's BACK, and the card showing what the profile holds now.
  void follow();

  Element* root_ = nullptr;
  Element* nickname_ = nullptr;
  Element* portrait_ = nullptr;
  Element* character_ = nullptr;
  Element* character_cups_ = nullptr;
  Element* total_cups_ = nullptr;
  Element* owned_ = nullptr;
  Element* consent_ = nullptr;
  Element* words_ = nullptr;
  Element* form_ = nullptr;       // the consent form
  Element* form_back_ = nullptr;  // its BACK, shown once a choice is stored
  Element* form_name_ = nullptr;
};

}  // namespace arena
