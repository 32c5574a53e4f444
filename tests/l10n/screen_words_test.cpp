// Our screens' own words in each language table, and what a table makes of a text the
// screens were designed with.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/roster.hpp"
#include "l10n/language_tables.hpp"
#include "l10n/screen_words.hpp"
#include "engine/screens.hpp"
#include "platform/files/folder_assets.hpp"
#include "platform/ui.hpp"

namespace {

using arena::SystemLanguage;

const arena::LanguageTable& table(SystemLanguage l) { return *arena::table_for(l); }

// The holes of a text, "{}" and named ones such as "{name}".
std::multiset<std::string_view> holes(std::string_view s) {
  std::multiset<std::string_view> out;
  for (std::size_t at = s.find('{'); at != std::string_view::npos; at = s.find('{', at + 1)) {
    const std::size_t end = s.find('}', at);
    if (end == std::string_view::npos) break;
    out.insert(s.substr(at, end - at + 1));
  }
  return out;
}

TEST(ScreenWords, EveryRowSaysItInEveryLanguage) {
  std::set<std::string_view> seen;
  for (const arena::WordRow& row : arena::screen_words()) {
    SCOPED_TRACE(std::string(row.english));
    EXPECT_TRUE(seen.insert(row.english).second) << "twice";
    for (std::string_view said : row.said) {
      EXPECT_FALSE(said.empty());
      EXPECT_EQ(holes(said), holes(row.english)) << said;
      EXPECT_NE(said.front(), ' ') << said;
      EXPECT_NE(said.back(), ' ') << said;
    }
  }
  // Each table carries its column, Dutch the German one.
  for (const arena::LanguageTable* t : arena::all_tables()) {
    ASSERT_EQ(t->words.size(), arena::screen_words().size()) << t->name;
  }
  EXPECT_EQ(arena::word_for(table(SystemLanguage::Dutch), "BACK"), "ZURÜCK");
  EXPECT_EQ(arena::word_for(table(SystemLanguage::Turkish), "BACK"), "GERİ");
}

// The words each language writes as English does; everything else our screens say is
// said in the language's own words.
TEST(ScreenWords, TheSameWordsAreExactlyTheOnesWrittenAsInEnglish) {
  const std::map<std::string_view, std::set<std::string_view>> same{
      {"Russian", {"VS"}},
      {"French", {"VS", "OK", "SIMPLE", "MAX", "SUPER RARE"}},
      {"Spanish", {"VS", "OK", "SIMPLE", "MEGA"}},
      {"Portuguese", {"VS", "OK", "MEGA"}},
      {"Turkish", {"VS", "MEGA"}},
      {"Dutch", {"VS", "OK", "MEGA", "MAX", "SHOP", "PASS", "SKIN", "START", "VIDEO", "SYSTEM"}},
  };
  for (const arena::LanguageTable* t : arena::all_tables()) {
    SCOPED_TRACE(std::string(t->name));
    const std::set<std::string_view> listed(t->same_words.begin(), t->same_words.end());
    EXPECT_EQ(listed, same.at(t->name));
    std::set<std::string_view> written_alike;
    for (const auto& [english, said] : t->words)
      if (english == said) written_alike.insert(english);
    EXPECT_EQ(written_alike, listed);
  }
}

TEST(ScreenWords, ANumberInATextFindsTheEntryWithAHole) {
  struct Case {
    SystemLanguage language;
    const char* english;
    std::optional<std::string> said;
  } const cases[] = {
      {SystemLanguage::Russian, "BACK", "НАЗАД"},
      {SystemLanguage::Russian, "UNLOCK", "ОТКРЫТЬ"},             // its own entry, not the one with a hole
      {SystemLanguage::Russian, "UNLOCK 169", "ОТКРЫТЬ 169"},
      {SystemLanguage::Turkish, "UNLOCK 2500", "KİLİDİ AÇ 2500"},
      {SystemLanguage::French, "WAIT 2", "ATTENDEZ 2"},
      {SystemLanguage::Russian, "+300 COINS", "+300 МОНЕТ"},
      {SystemLanguage::Russian, "+301 COINS", std::nullopt},      // a plural of its own: written out, not guessed
      {SystemLanguage::Russian, "WAIT", std::nullopt},
      {SystemLanguage::Russian, "A TEXT NOBODY WROTE", std::nullopt},
      {SystemLanguage::Spanish, "", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(arena::word_for(table(c.language), c.english), c.said) << arena::language_name(c.language) << " " << c.english;
}

TEST(Localized, WhatEachElementShowsInItsLanguage) {
  struct Case {
    SystemLanguage language;
    const char* element;
    const char* design;
    std::optional<std::string> shown;
  } const cases[] = {
      // The table's own entries, English ones included.
      {SystemLanguage::Russian, "power_points_localization", "POWER POINTS", "ОЧКИ СИЛЫ"},
      {SystemLanguage::Turkish, "power_points_localization", "POWER POINTS", "POWER POINTS"},
      // Where the table writes nothing: the prompt and the screens that keep their design text ...
      {SystemLanguage::French, "rate_us_text", "ENJOYING THE GAME?", std::nullopt},
      {SystemLanguage::Dutch, "whats_your_name", "WHAT'S YOUR NAME?", std::nullopt},
      {SystemLanguage::Russian, "main_menu_skirmers_text", "CHARACTERS", std::nullopt},
      // ... and our words everywhere else.
      {SystemLanguage::Russian, "title", "CHARACTERS", "ПЕРСОНАЖИ"},
      {SystemLanguage::Dutch, "free_box_text", "FREE", "GRATIS"},
      {SystemLanguage::French, "play_scene_rate_text", "PLACE", "CLASSEMENT"},
      // Names in force, in capitals where the design writes them so.
      {SystemLanguage::Russian, "name_text", "Kerra", "Керра"},
      {SystemLanguage::Russian, "label", "DROM", "ДРОМ"},
      {SystemLanguage::Turkish, "label", "LYRR", "LIRR"},
      {SystemLanguage::Turkish, "label", "IX", "İKS"},
      {SystemLanguage::Russian, "label", "ORRA", "ОРРА"},
      {SystemLanguage::Dutch, "label", "DROM", "DROM"},
      // Labels and words handed to controllers, as the table gives them.
      {SystemLanguage::Russian, "skirmer_type_text", "FIGHTER", "ВОИН"},
      {SystemLanguage::French, "reraryty_text", "TROPHY ROAD REWARD", "RÉCOMPENSE DE TROPHÉES"},
      {SystemLanguage::Spanish, "coins_gems_localization", "COINS", "MONEDAS"},
      // A number, and a text no one has words for.
      {SystemLanguage::Russian, "price", "200", std::nullopt},
      {SystemLanguage::Russian, "label", "SOMETHING NEW", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(arena::localized(table(c.language), c.element, c.design), c.shown)
        << arena::language_name(c.language) << " " << c.element << " " << c.design;
}

TEST(Localized, WhatMayReadAsTheEnglish) {
  const auto hobb = std::string(arena::descriptions()[static_cast<std::size_t>(arena::index_of("Warden Hobb"))]);
  struct Case {
    SystemLanguage language;
    const char* element;
    std::string text;
    bool may;
  } const cases[] = {
      {SystemLanguage::Russian, "label", "BACK", false},
      {SystemLanguage::Russian, "label", "VS", true},
      {SystemLanguage::Russian, "label", "OK", false},             // Russian writes "ОК"
      {SystemLanguage::French, "label", "OK", true},
      {SystemLanguage::Russian, "count", "0/75", true},
      {SystemLanguage::Russian, "name", "Warden Hobb", true},      // an id
      {SystemLanguage::Russian, "label", "DROM", true},
      {SystemLanguage::Russian, "title", "CRATE OPENER ARENA", true},
      {SystemLanguage::Russian, "name", "PRQTDovan", false},       // a rival's name, unless the caller names it
      {SystemLanguage::French, "reraryty_text", "RARE", true},     // the table's own label
      {SystemLanguage::Turkish, "power_points_localization", "POWER POINTS", true},
      {SystemLanguage::Russian, "power_points_localization", "POWER POINTS", false},  // not the table's entry
      {SystemLanguage::French, "rate_us_text", "ENJOYING THE GAME?", true},
      {SystemLanguage::French, "skirmer_drop_box_description", hobb, true},   // no French descriptions
      {SystemLanguage::Russian, "skirmer_drop_box_description", hobb, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(arena::may_stay_english(table(c.language), c.element, c.text), c.may)
        << arena::language_name(c.language) << " " << c.element << " " << c.text;
  EXPECT_TRUE(arena::may_stay_english(table(SystemLanguage::Russian), "name", "PRQTDovan", {"PRQTDovan"}));
}

TEST(Localized, CapitalsInEachScript) {
  struct Case {
    const char* text;
    bool turkish;
    const char* capitals;
  } const cases[] = {
      {"Drom", false, "DROM"},
      {"Дром", false, "ДРОМ"},
      {"Ёжик щит", false, "ЁЖИК ЩИТ"},
      {"Guardião Hobb", false, "GUARDIÃO HOBB"},
      {"Gurrín", false, "GURRÍN"},
      {"Tévi", false, "TÉVI"},
      {"Kiv", false, "KIV"},
      {"Kiv", true, "KİV"},
      {"Ardıl", true, "ARDIL"},
      {"İşka", true, "İŞKA"},
      {"Ülke ğ ç", true, "ÜLKE Ğ Ç"},
      {"4-Ayak", true, "4-AYAK"},
      {"\xff stray", false, "\xff STRAY"},
  };
  for (const auto& c : cases) EXPECT_EQ(arena::capitals(c.text, c.turkish), c.capitals) << c.text;
}

}  // namespace

namespace {

// A text less its holes ("{p} \u00b7 {name}" holds no word of its own).
std::string without_holes(std::string s) {
  for (std::size_t at; (at = s.find('{')) != std::string::npos;) {
    const std::size_t end = s.find('}', at);
    if (end == std::string::npos) break;
    s.erase(at, end - at + 1);
  }
  return s;
}

// Every text the shipped screens were designed with, shown now or kept for later (the
// refusal lines, MAX LEVEL, a burst), as each table's language shows it once started:
// nothing reads as its English unless it may.
TEST(ScreenWords, EveryDesignedTextHasItsWordsHiddenOnesToo) {
  arena::SceneTree tree;
  arena::load_screens(tree, arena::FolderAssets(ARENA_ASSETS_DIR));
  std::vector<const arena::Element*> texts;
  std::vector<const arena::Element*> todo;
  for (const auto& root : tree.roots()) todo.push_back(root.get());
  while (!todo.empty()) {
    const arena::Element* e = todo.back();
    todo.pop_back();
    const bool texted = e->kind() == arena::ElementKind::text || e->kind() == arena::ElementKind::button;
    if (texted && !e->text().empty()) texts.push_back(e);
    for (const auto& c : e->children()) todo.push_back(c.get());
  }
  ASSERT_GT(texts.size(), 100u);
  for (const arena::LanguageTable* t : arena::all_tables()) {
    SCOPED_TRACE(t->name);
    std::vector<std::string> english;
    for (const arena::Element* e : texts) {
      const std::string shown = arena::localized(*t, e->name(), e->text()).value_or(e->text());
      if (shown == e->text() && !arena::may_stay_english(*t, e->name(), without_holes(shown)))
        english.push_back(e->path() + ": " + shown);
    }
    EXPECT_EQ(english, std::vector<std::string>{});
  }
}

}  // namespace
