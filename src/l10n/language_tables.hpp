// The fixed language tables: the words one table installs over the English design
// texts and roster labels. Every text is a literal of the game.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/roster.hpp"
#include "platform/language.hpp"

namespace arena {

struct LanguageTable {
  std::string_view name;                                  // "Russian"
  std::array<std::string_view, 7> rare;                   // rarity labels, index 0 to 6
  bool has_names = false;                                 // display names of its own (all but Dutch)
  std::array<std::string_view, roster_size> names{};      // by roster index, when has_names
  std::array<std::string, roster_size> types;             // type labels by roster index
  bool has_descriptions = false;                          // the Russian table alone
  std::array<std::string_view, roster_size> descriptions{};
  std::vector<std::pair<std::string_view, std::string>> screen_texts;  // element name -> text
  std::string_view upgrade, win, lose, coins, gems;       // words handed to other controllers
  bool captions_on_buttons = false;                       // "СИЛА" and the locked-entry hint (Russian)
};

// The table a system language takes, or nullptr when the English design stays.
const LanguageTable* table_for(SystemLanguage language);

// Every table, for checks that run with each of them.
const std::vector<const LanguageTable*>& all_tables();

// The consent screen's text in a language that has one of its own (French, German,
// Italian, Polish, Spanish); empty for every other language.
std::string_view consent_text(SystemLanguage language);

// The power caption and the locked-entry hint the Russian table writes on the list's buttons.
inline constexpr std::string_view russian_power_caption = "СИЛА";
inline constexpr std::string_view russian_unlock_hint = "ЧТОБЫ РАЗБЛОКИРОВАТЬ, ОТКРЫВАЙТЕ ЯЩИКИ";

}  // namespace arena
