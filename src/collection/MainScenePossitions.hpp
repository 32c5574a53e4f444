// Where the chosen character's figure and its shadow stand on the main menu.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/controller.hpp"

namespace arena {

// Per-character placement of the main menu's figure and shadow, applied on each
// selection only: after a restart both stand where the menu's design puts them.
class MainScenePossitions : public Controller {
 public:
  using Controller::Controller;

  void bind() override;

  // Places figure and shadow for `name`, whose roster index is `a`. A character
  // past the figure table (Orra, the last index) leaves both where they were.
  void setPossitions(std::int32_t a, std::string_view name);

  template <class T>
  using Table = std::map<std::string, T, std::less<>>;
  // Shared by the whole program; built on first use and never changed.
  static const Table<std::int32_t>& SkirmersPossitions();  // 45 entries: every character but Orra
  static const Table<std::int32_t>& ShadowPossitionsx();   // 46 entries
  static const Table<std::int32_t>& ShadowPossitionsy();   // 46 entries
  static const Table<float>& ShadowScale();                // 46 entries

  Element* Skirmer = nullptr;
  Element* Shadow = nullptr;
};

}  // namespace arena
