// Picks a language table from the system language once, at start, and installs its
// words: screen texts, the roster's label tables, words other controllers show later,
// and the names on the character list's buttons. English (and every language without
// a table) keeps the design texts.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/labels.hpp"
#include "core/roster.hpp"
#include "engine/controller.hpp"
#include "l10n/language_tables.hpp"

namespace arena {

class Localization : public Controller {
 public:
  using Controller::Controller;

  void bind() override;
  void start() override;

  // Where the installed words go; set by the game's wiring. A null target is skipped, and
  // unwired() names it, so the assembly's tests see a word that reaches no controller.
  LabelTables* labels = nullptr;
  std::string* skirmers_upgrade = nullptr;   // skirmers.all_skirmers_upgrade
  std::string* box_upgrade = nullptr;        // box_opening.all_skirmers_upgrade
  std::string* win_translate = nullptr;      // play.win_translate
  std::string* lose_translate = nullptr;     // play.lose_translate
  std::string* coins_word = nullptr;         // box_opening.coins_text_localization
  std::string* gems_word = nullptr;          // box_opening.gems_text_localization

  // The targets above that nothing points anywhere, by name.
  std::vector<std::string_view> unwired() const;

  // The character list's buttons, owned and locked, each named by its character id.
  std::vector<Element*> skirmers_buttons, skirmers_buttons_closed;

  SystemLanguage sys_leng = SystemLanguage::English;
  const LanguageTable* table = nullptr;  // the installed table, or nullptr

  // The screen texts a table may write, by element name, as bound from the designs.
  static const std::vector<std::string_view>& screen_text_names();
  Element* screen_text(std::string_view name) const;

 private:
  void install(const LanguageTable& t);
  std::vector<std::pair<std::string_view, Element*>> texts_;
};

}  // namespace arena
