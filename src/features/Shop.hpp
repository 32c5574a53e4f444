// The daily shop.
#pragma once

#include "engine/controller.hpp"

namespace arena {

// Not built yet: exists so the game can be assembled and its callers wired.
class Shop : public Controller {
 public:
  using Controller::Controller;
  // The shop screen's currency texts; the ads controller writes them too.
  Element* coins = nullptr;
  Element* gems = nullptr;

};

}  // namespace arena
