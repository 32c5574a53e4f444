// The fixed language tables: the words one table installs over the English design
// texts and roster labels. Every text is a literal of the game.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/roster.hpp"
#include "engine/words.hpp"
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
  // Our own screens' words (l10n/screen_words.hpp): an English text and what this language says.
  std::vector<std::pair<std::string_view, std::string_view>> words;
  // The words this language writes as English does ("VS", "OK"): not English left behind.
  std::vector<std::string_view> same_words;
  bool turkish_capitals = false;                          // i takes its dot in capitals: İ
};

// This table's word for an English text the game shows: its own entry, else an entry
// whose "{}" stand for the numbers in the text ("UNLOCK 169" finds "UNLOCK {}").
std::optional<std::string> word_for(const LanguageTable& t, std::string_view english);

// What an element named `element`, designed with `text`, shows in this table's language
// once Localization has started; nullopt where it keeps its design text. The elements a
// table writes get the table's entry; the rate prompt, the connection and consent screens
// and the three texts no table writes keep their design text where the table has none;
// a character's name, type or rarity label gets the one in force; the rest, our words.
std::optional<std::string> localized(const LanguageTable& t, std::string_view element, std::string_view text);

// Whether a text shown in this table's language may read as its English design text:
// it holds no letter, is a character's or the game's name (or one of `other_names`), is
// one of the table's same words or its own labels and words, is an English description
// that a table without descriptions leaves in force, or sits in an element that keeps
// the table's entry or its design text by the rules of `localized`.
bool may_stay_english(const LanguageTable& t, std::string_view element, std::string_view text,
                      const std::vector<std::string>& other_names = {});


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
