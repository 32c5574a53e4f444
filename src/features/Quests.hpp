// A placeholder for quests: it holds room for quest characters, types and counts
// and, with 16 owned characters or more, sets out to draw the quest characters,
// but records none. No screen, no rewards, nothing stored, nothing else reads it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/controller.hpp"

namespace arena {

class box_opening;

class Quests : public Controller {
 public:
  static constexpr std::size_t quest_count = 16;

  using Controller::Controller;

  // Refers to the owned list; with enough owned characters, the quest draw.
  void start() override;

  arena::box_opening* Box_Opening = nullptr;
  std::vector<std::string> questSkirmres;  // no slots: the draw stores nothing
  std::vector<std::int32_t> questType;     // never filled or read
  std::vector<std::int32_t> currentCount;  // never filled or read
  // The box-opening controller's owned list itself once started; never changed here.
  const std::vector<std::string>* open_skirmers = nullptr;
};

}  // namespace arena
