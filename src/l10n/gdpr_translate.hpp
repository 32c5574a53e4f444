// The consent screen's text in the player's language, chosen once at start; languages
// without a consent text of their own keep the design's English text.
#pragma once

#include "engine/controller.hpp"

namespace arena {

class gdpr_translate : public Controller {
 public:
  using Controller::Controller;

  void bind() override;
  void start() override;

  SystemLanguage sys_leng = SystemLanguage::English;
  Element* text = nullptr;  // the consent screen's body text
};

}  // namespace arena
