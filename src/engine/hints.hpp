// A refused press says why, in one short line near the button ("Not enough coins",
// "16 more power points") that fades by itself. The words are the texts under
// "hint/words" in screens/92_hint.json, so a language table finds them there; "{n}"
// in a word stands for the number the refusal gives.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/ui.hpp"

namespace arena {

class Hints {
 public:
  static constexpr double shown_seconds = 1.8;  // the line's "say" animation, fade included

  // Bound once, with the screens: the line, and the words it may say.
  void bind(SceneTree& tree);

  // The game marks the button being pressed while its operation runs; a new press
  // takes away what the last one said.
  void pressing(Element* button);

  // Called by an operation that refuses: says `word` near the button being pressed.
  void refuse(std::string_view word, std::optional<std::int32_t> n = std::nullopt);

  // Once a frame: the line goes once it has faded.
  void follow(double dt);

 private:
  SceneTree* tree_ = nullptr;
  Element* line_ = nullptr;
  Element* words_ = nullptr;
  Element* pressing_ = nullptr;
  double left_ = 0;
};

}  // namespace arena
