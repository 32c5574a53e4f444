// The leaderboard: twenty rivals from one of five fixed tables chosen by the day
// of the month, and the player's own row with a place computed here; there is no
// server. It also reopens the consent and nickname screen from the profile.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/controller.hpp"

namespace arena {

class check_connection;

class Leaderboard : public Controller {
 public:
  static constexpr int rows = 20;
  using Table = std::vector<std::pair<std::string, std::int32_t>>;  // handle and trophies, in table order

  // The day's table: days divisible by 5, else by 4, else by 3, else odd days, else the rest.
  static const Table& table_for_day(int day);

  using Controller::Controller;

  void bind() override;
  void register_operations(Registry& registry) override;
  // Installs the day's table and writes it into the rows.
  void start() override;

  // The main menu's button: the player's row, and the player into the list when the trophies beat its last row.
  void go_to_leaderboards();
  void back();
  // Reopens the consent and nickname screen.
  void change_gdpr();

  arena::check_connection* connect = nullptr;
  std::array<Element*, rows> img{};  // each with the texts "name" and "rate_scene_cup_counter"
  Element* player = nullptr;         // "name", "rate_scene_cup_counter" and "number"
  Element* main_scene = nullptr;
  Element* leaderboards_scene = nullptr;
  // The consent screen, shared with the ads controller; absent until that screen exists.
  Element* nickname_scene = nullptr;
  // Held for the consent screen's controller; not used here.
  Element* name_input = nullptr;
  Element* nickname = nullptr;

  std::int32_t min_value = 0;  // the trophies of the day's 20th row
  Table name_cups;             // empty until start

 private:
  void show_rivals();  // the day's table, every row as it stands in the table
  std::array<Element*, rows> row_names_{}, row_cups_{};
  Element* player_name_ = nullptr;
  Element* player_cups_ = nullptr;
  Element* player_number_ = nullptr;
};

}  // namespace arena
