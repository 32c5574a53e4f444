// What a language table makes of the texts the screens were designed with, the same
// for the game at start and for the design check.
#include <algorithm>
#include <cctype>

#include "core/roster.hpp"
#include "l10n/language_tables.hpp"

namespace arena {

namespace {

constexpr std::string_view game_title = "CRATE OPENER ARENA";

// Elements that keep their design text wherever the table writes nothing on them: the
// rate prompt, the connection screen and the consent screen's question and text take
// only the tables' own words; three texts no table writes.
constexpr std::string_view keeps_design_text[] = {
    "rate_us_text", "please_rate", "rate", "not_now", "connection_title_text", "connection_text",
    "whats_your_name", "gdpr_text", "upgrade_text", "main_menu_skirmers_text", "leader_board_main_scene",
};

bool keeps_design(std::string_view element) {
  return std::find(std::begin(keeps_design_text), std::end(keeps_design_text), element) != std::end(keeps_design_text);
}

const std::string* entry_for(const LanguageTable& t, std::string_view element) {
  for (const auto& [name, text] : t.screen_texts)
    if (name == element) return &text;
  return nullptr;
}

// The text with each run of digits as "{}", and the runs in order.
std::string numbers_as_holes(std::string_view text, std::vector<std::string_view>& numbers) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    if (std::isdigit(static_cast<unsigned char>(text[i])) == 0) {
      out += text[i++];
      continue;
    }
    const std::size_t from = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) != 0) ++i;
    numbers.push_back(text.substr(from, i - from));
    out += "{}";
  }
  return out;
}

std::string name_in_force(const LanguageTable& t, std::size_t i) {
  return std::string(t.has_names ? t.names[i] : roster()[i].display_name);
}

// A Latin, Greek or Cyrillic letter; a symbol such as "⚙" or "·" is none.
bool has_letter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    // Lead bytes of U+00C0 to U+027F and of U+0370 to U+053F.
    return std::isalpha(u) != 0 || (u >= 0xC3 && u <= 0xC9) || (u >= 0xCD && u <= 0xD4);
  });
}

}  // namespace

std::optional<std::string> word_for(const LanguageTable& t, std::string_view english) {
  for (const auto& [en, said] : t.words)
    if (en == english) return std::string(said);
  std::vector<std::string_view> numbers;
  const std::string pattern = numbers_as_holes(english, numbers);
  if (numbers.empty()) return std::nullopt;
  for (const auto& [en, said] : t.words) {
    if (en != pattern) continue;
    std::string out;
    std::size_t n = 0;
    for (std::size_t at = 0; at < said.size();) {
      if (n < numbers.size() && said.compare(at, 2, "{}") == 0) {
        out += numbers[n++];
        at += 2;
      } else {
        out += said[at++];
      }
    }
    return out;
  }
  return std::nullopt;
}

std::optional<std::string> localized(const LanguageTable& t, std::string_view element, std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (const std::string* entry = entry_for(t, element)) return *entry;
  if (keeps_design(element)) return std::nullopt;
  if (auto w = word_for(t, text)) return w;
  for (std::size_t i = 0; i < roster_size; ++i) {
    const Character& c = roster()[i];
    if (text == c.display_name) return name_in_force(t, i);
    if (text == capitals(c.display_name, false)) return capitals(name_in_force(t, i), t.turkish_capitals);
  }
  for (std::size_t i = 0; i < roster_size; ++i)
    if (text == roster()[i].type) return t.types[i];
  for (std::size_t k = 0; k < t.rare.size(); ++k)
    if (text == rarity_labels()[k]) return std::string(t.rare[k]);
  // The design's stand-ins for the words handed to controllers.
  const std::pair<std::string_view, std::string_view> handed[] = {
      {"COINS", t.coins}, {"GEMS", t.gems}, {"UPGRADE", t.upgrade}, {"VICTORY", t.win}, {"DEFIT", t.lose}};
  for (const auto& [en, said] : handed)
    if (text == en && !said.empty()) return std::string(said);
  return std::nullopt;
}

bool may_stay_english(const LanguageTable& t, std::string_view element, std::string_view text,
                      const std::vector<std::string>& other_names) {
  if (!has_letter(text)) return true;
  if (const std::string* entry = entry_for(t, element)) return text == *entry;
  if (keeps_design(element)) return true;
  if (text == game_title) return true;
  // The table's own labels and words stand as the table gives them, English or not
  // ("RARE" in French); so do the English descriptions a table without its own leaves.
  if (std::find(t.rare.begin(), t.rare.end(), text) != t.rare.end()) return true;
  if (std::find(t.types.begin(), t.types.end(), text) != t.types.end()) return true;
  for (std::string_view word : {t.upgrade, t.win, t.lose, t.coins, t.gems})
    if (text == word) return true;
  if (!t.has_descriptions && std::find(descriptions().begin(), descriptions().end(), text) != descriptions().end())
    return true;
  for (const Character& c : roster())
    if (text == c.id || text == c.display_name || text == capitals(c.display_name, false)) return true;
  if (std::find(other_names.begin(), other_names.end(), text) != other_names.end()) return true;
  return std::find(t.same_words.begin(), t.same_words.end(), text) != t.same_words.end();
}

}  // namespace arena
