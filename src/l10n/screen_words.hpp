// Our own screens' words in each language: every English text that a shipped screen,
// a notice or the desktop's stand-in advert shows, beside the words of the language
// tables themselves. The tables take their column of it.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace arena {

struct WordRow {
  // An English text as the game shows it; "{}" in it stands for a number or a path.
  std::string_view english;
  // Russian, French, Spanish, Portuguese, Turkish, and German (the Dutch table's words).
  std::array<std::string_view, 6> said;
};

std::span<const WordRow> screen_words();

}  // namespace arena
