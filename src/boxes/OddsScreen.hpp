// The odds screen: the exact chances of the next box of each kind for this profile,
// the box counter's state in words, and the player's luck so far against the odds.
#pragma once

#include <array>

#include "boxes/box_words.hpp"
#include "engine/controller.hpp"

namespace arena {

class box_opening;
class HistoryScreen;

class OddsScreen : public Controller {
 public:
  using Controller::Controller;

  void bind() override;
  void register_operations(Registry& registry) override;

  // A box's odds badge: the screen it sits on waits behind until back.
  void open(int kind);
  // A tab: the odds of another kind of box.
  void show_kind(int kind);
  void back();
  void open_history();

  int kind() const { return kind_; }

  arena::box_opening* boxes = nullptr;
  arena::HistoryScreen* history = nullptr;

 private:
  void show_counter(const DropSituation& s, const DropOdds& odds);
  void show_contents(const DropSituation& s, const DropOdds& odds);
  void show_luck();

  int kind_ = 0;
  BoxWords words_;
  Element* root_ = nullptr;
  Element* origin_ = nullptr;  // the screen the badge was pressed on
  Element* main_scene_ = nullptr;
  Element* shop_scene_ = nullptr;
  std::array<Element*, 5> tabs_selected_{};
  std::array<Element*, 5> tab_labels_{};
  Element* picture_ = nullptr;
  Element* box_number_ = nullptr;
  Element* forced_ = nullptr;
  Element* roll_ = nullptr;
  Element* coins_ = nullptr;
  Element* points_ = nullptr;
  Element* points_detail_ = nullptr;
  Element* character_ = nullptr;
  std::array<Element*, 6> rarity_values_{};
  Element* forced_name_ = nullptr;
  Element* gems_label_ = nullptr;
  Element* gems_ = nullptr;
  Element* nothing_ = nullptr;
  Element* luck_all_ = nullptr;
  Element* luck_expected_ = nullptr;
  Element* luck_kind_ = nullptr;
  Element* luck_verdict_ = nullptr;
};

}  // namespace arena
