// What each system language changes, and what it leaves as designed.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <tuple>
#include <utility>
#include <string>

#include "battle/battle_session.hpp"
#include "harness.hpp"
#include "l10n/language_tables.hpp"
#include "platform/headless/memory_assets.hpp"

namespace {

using arena::SystemLanguage;

// One row of expectations per system language. An empty `table` means no table at all, and then
// `own_names`, `legendary` and `win` are not compared; `consent` is compared for every row.
struct LanguageCase {
  SystemLanguage language;
  const char* table;          // the table it takes, "" for none
  bool own_names;             // display names of the table's own
  bool consent;               // a consent text of its own
  const char* legendary;      // rarity label 1 after start
  const char* win;            // play.win_translate
};

// Table and consent text vary independently here: German has a consent text but no table, Russian
// a table but no consent text, French both and English neither. Ukrainian expects the very table
// Russian takes, so a change to that table's words shows in both rows.
const LanguageCase language_cases[] = {
    {SystemLanguage::English, "", false, false, "LEGENDARY", ""},
    {SystemLanguage::German, "", false, true, "LEGENDARY", ""},
    {SystemLanguage::Italian, "", false, true, "LEGENDARY", ""},
    {SystemLanguage::Polish, "", false, true, "LEGENDARY", ""},
    {SystemLanguage::Russian, "Russian", true, false, "ЛЕГЕНДАРНЫЙ", "ПОБЕДА"},
    {SystemLanguage::Ukrainian, "Russian", true, false, "ЛЕГЕНДАРНЫЙ", "ПОБЕДА"},
    {SystemLanguage::French, "French", true, true, "LÉGENDAIRE", "VICTOIRE"},
    {SystemLanguage::Spanish, "Spanish", true, true, "LEGENDARIO", "VICTORIA"},
    {SystemLanguage::Portuguese, "Portuguese", true, false, "LENDARIO", "VITORIA"},
    {SystemLanguage::Turkish, "Turkish", true, false, "EFSANEVI", "ZAFER"},
    {SystemLanguage::Dutch, "Dutch", false, false, "LEGENDÄR", "SIEG"},
    {SystemLanguage::Japanese, "", false, false, "LEGENDARY", ""},
    {SystemLanguage::Belarusian, "", false, false, "LEGENDARY", ""},  // not Ukrainian: no table
    {SystemLanguage::Chinese, "", false, false, "LEGENDARY", ""},
    {SystemLanguage::Other, "", false, false, "LEGENDARY", ""},
};

// Walks the rows above and compares what `table_for` and `consent_text` return for each language.
// The trace names the language, since the same expectations run once per row.
TEST(LanguageTables, EachSystemLanguageTakesItsTable) {
  for (const auto& c : language_cases) {
    SCOPED_TRACE(std::string(arena::language_name(c.language)));
    const arena::LanguageTable* t = arena::table_for(c.language);
    if (std::string(c.table).empty()) {
      // Having no table is a valid answer, given as a null pointer, so callers must test the
      // result before they read from it.
      EXPECT_EQ(t, nullptr);
    } else {
      // An assert rather than an expectation, because the lines below read through `t`. A missing
      // table ends the whole test here, and the languages after it are not checked.
      ASSERT_NE(t, nullptr);
      EXPECT_EQ(t->name, c.table);
      EXPECT_EQ(t->has_names, c.own_names);
      EXPECT_EQ(t->rare[1], c.legendary);
      EXPECT_EQ(t->win, c.win);
    }
    // Stands outside the branch because a language without a table may still have a consent text,
    // as German, Italian and Polish do.
    EXPECT_EQ(!arena::consent_text(c.language).empty(), c.consent);
  }
}

// Rarity and type labels are required of every table, while names and descriptions are required
// only where the table's own flags claim them. Setting `has_names` or `has_descriptions` therefore
// commits a table to an entry for the whole roster.
TEST(LanguageTables, EveryTableIsComplete) {
  for (const arena::LanguageTable* t : arena::all_tables()) {
    SCOPED_TRACE(std::string(t->name));
    for (const auto& r : t->rare) EXPECT_FALSE(r.empty());
    std::set<std::string_view> names;
    // The table's arrays run in roster order, so one index serves both the entry and `id_at`,
    // which puts the character's id into the failure message.
    for (int i = 0; i < arena::roster_size; ++i) {
      const auto k = static_cast<std::size_t>(i);
      EXPECT_FALSE(t->types[k].empty()) << arena::id_at(i);
      if (t->has_names) {
        EXPECT_FALSE(t->names[k].empty()) << arena::id_at(i);
        names.insert(t->names[k]);
      }
      if (t->has_descriptions) {
        // The length is counted in bytes, and a Cyrillic letter takes two in UTF-8, so 59 bytes is
        // roughly 30 Russian letters.
        EXPECT_GE(t->descriptions[k].size(), 59u) << arena::id_at(i);
      }
    }
    // No two characters share a display name.
    if (t->has_names) {
      // The set drops duplicates, so two characters with the same name would leave it one short of
      // the roster size.
      EXPECT_EQ(names.size(), static_cast<std::size_t>(arena::roster_size));
    }
    // Holds in both directions: the Russian table must have descriptions and no other table may
    // claim them. Adding descriptions to another language means changing this line and the tests
    // that expect the English paragraph there.
    EXPECT_EQ(t->has_descriptions, t->name == "Russian");
  }
}

// Type labels: the translation of the English label, save the listed exceptions.
TEST(LanguageTables, TypeLabelsFollowTheEnglishLabelWithTheExceptions) {
  // A character's roster id with the label its language's table must hold. The id stays the same
  // in every language.
  struct Case {
    SystemLanguage language;
    const char* id;
    const char* label;
  };
  // The exceptions are per character, not per label: Ferrow and Hubo, for example, expect
  // different words in Turkish and again in Dutch.
  const Case cases[] = {
      {SystemLanguage::Russian, "Orvin", "ПОДДЕРЖКА"},        // SUPPORT
      {SystemLanguage::Russian, "Tamsk", "ПОДДЕРЖКА"},        // Support
      {SystemLanguage::Russian, "Zuli", "ЗАКЛИНАТЕЛЬ ОГНЯ "}, // ends in a blank
      {SystemLanguage::French, "Pexa", "ASSASSIN FRINCANT"},
      {SystemLanguage::Spanish, "Kiv", "Kiv"},                // ASSASIN: the Spanish display name
      {SystemLanguage::Portuguese, "Pim", "ALCOZ ACROBATICO"},
      {SystemLanguage::Turkish, "Quarro", "SUIKASTŞI"},       // exception over DESTEK
      {SystemLanguage::Turkish, "Ferrow", "KESKIN NIŞANCIÇI"},// exception over KESKIN NIŞANCI
      {SystemLanguage::Turkish, "Hubo", "KESKIN NIŞANCI"},
      {SystemLanguage::Turkish, "Orra", "KESKIN NIŞANCIÇI"},
      {SystemLanguage::Dutch, "Kalla", "KÄMPFERÜTZE"},        // exception over KÄMPFER
      {SystemLanguage::Dutch, "Wrenna", "KÄMPFER"},
      {SystemLanguage::Dutch, "Ferrow", "SCHARFSCH"},
      {SystemLanguage::Dutch, "Hubo", "KÄMPFERÜTZE"},
      {SystemLanguage::Dutch, "Warden Hobb", "DESTEK"},
      {SystemLanguage::Dutch, "Orvin", "UNTERSTÜTZER"},
      {SystemLanguage::Dutch, "Tevi", "BATTER"},
  };
  for (const auto& c : cases) {
    const arena::LanguageTable* t = arena::table_for(c.language);
    ASSERT_NE(t, nullptr);
    // `index_of` turns the id into the roster position that `types` is indexed by. The comparison
    // is exact, so the blank at the end of Zuli's Russian label and each unusual spelling are part
    // of what is expected.
    EXPECT_EQ(t->types[static_cast<std::size_t>(arena::index_of(c.id))], c.label)
        << arena::language_name(c.language) << " " << c.id;
  }
}

// Screen texts: which table writes which element; "" = not written.
TEST(LanguageTables, ScreenTextsOfEachTable) {
  // One element with the text that the Russian, Dutch and Portuguese tables write to it, in that
  // order.
  struct Case {
    const char* element;
    const char* ru;
    const char* nl;
    const char* pt;
  };
  // Rows that are empty in all three columns matter as well: they state that none of these tables
  // writes that element, so its designed text stays.
  const Case cases[] = {
      {"please_rate", "Пожалуйста, поставьте оценку игре в Google Play", "", ""},
      {"play_scene_rate_text", "МЕСТО В РЕЙТИНГЕ:", "", ""},
      {"free_box_text", "БЕСПЛАТНО", "", "É GRATIS"},
      {"items_left_localization", "ПРЕДМЕТОВ ОСТАЛОСЬ:", "", "LOS OBJETOS PERMANECEN:"},
      {"power_points_localization", "ОЧКИ СИЛЫ", "POWERPUNKTE", "PUNTOS DE FUERZA"},
      {"leaderboards", "СПИСОК ЛИДЕРОВ", "", "LIDERANCA"},
      {"whats_your_name", "КАК ВАС ЗОВУТ?", "", "QUAL É O SEU NOME ?"},
      {"connection_title_text", "Соединение", "internetverbinding", ""},
      {"connection_text", "Ваше Интернет соединение нестабильно.\nПожалуйста, проверьте ваше Интернет соединение",
       "Uw internetverbinding is onstabiel.Controleer uw internetverbinding", ""},
      {"upgrade_text", "", "", ""},
      {"main_menu_skirmers_text", "", "", ""},
      {"leader_board_main_scene", "", "", ""},
  };
  // Returns the first entry for the element, or an empty string if the table has none, which is
  // how the rows above spell "not written". It reads through `table_for` without a null check, so
  // call it only for languages that have a table.
  auto written = [](SystemLanguage l, std::string_view element) -> std::string {
    for (const auto& [name, text] : arena::table_for(l)->screen_texts)
      if (name == element) return text;
    return "";
  };
  for (const auto& c : cases) {
    EXPECT_EQ(written(SystemLanguage::Russian, c.element), c.ru) << c.element;
    EXPECT_EQ(written(SystemLanguage::Dutch, c.element), c.nl) << c.element;
    EXPECT_EQ(written(SystemLanguage::Portuguese, c.element), c.pt) << c.element;
  }
  // Every element a table writes is one the localization knows.
  for (const arena::LanguageTable* t : arena::all_tables())
    for (const auto& [name, _] : t->screen_texts) {
      // The same list is checked against the booted screens in EveryTextATableMayWriteIsOnAScreen.
      // Together the two tests tie each element a table writes to a real one, so a mistyped name
      // in a table fails here.
      const auto& known = arena::Localization::screen_text_names();
      EXPECT_NE(std::find(known.begin(), known.end(), name), known.end()) << name;
    }
}

// The equality alone would still pass if both tables changed together, so the word itself is
// pinned too. The differing `upgrade` word shows that Portuguese is a table of its own and not an
// alias for the Spanish one.
TEST(LanguageTables, PortugueseSharesSpanishWords) {
  const auto* pt = arena::table_for(SystemLanguage::Portuguese);
  const auto* es = arena::table_for(SystemLanguage::Spanish);
  EXPECT_EQ(pt->coins, es->coins);
  EXPECT_EQ(pt->coins, "MONEDAS");
  EXPECT_NE(pt->upgrade, es->upgrade);
}

TEST(LanguageTables, ConsentTextsNameTheGameAndTheAge) {
  // These five are the languages marked with a consent text in `language_cases`; a language that
  // gains one belongs in both places.
  for (SystemLanguage l : {SystemLanguage::French, SystemLanguage::German, SystemLanguage::Italian,
                           SystemLanguage::Polish, SystemLanguage::Spanish}) {
    const std::string_view text = arena::consent_text(l);
    // The game's name is looked for in its English form, so a translation has to leave it as it
    // is.
    EXPECT_NE(text.find("Crate Opener Arena"), std::string_view::npos) << arena::language_name(l);
    EXPECT_NE(text.find("16"), std::string_view::npos) << arena::language_name(l);
    // A floor in bytes that a text cut down to a line or two would miss, even if it still held the
    // name and the age.
    EXPECT_GT(text.size(), 300u) << arena::language_name(l);
  }
}

// A whole game booted in each language: the list's buttons and the labels follow the table.
TEST(Localization, BootInstallsTheTableOverTheEnglishLabels) {
  // The display name and the coin word are separate columns because a table may translate one and
  // not the other: Dutch keeps "Warden Hobb" but has its own word for coins.
  struct Case {
    SystemLanguage language;
    const char* hobb_name;     // the display name in force, also on the list's button
    const char* coins_word;
    bool russian_description;
  };
  const Case cases[] = {
      {SystemLanguage::English, "Warden Hobb", "COINS", false},
      {SystemLanguage::Ukrainian, "Страж Хобб", "МОНЕТЫ", true},
      {SystemLanguage::Dutch, "Warden Hobb", "MÜnzen", false},
      {SystemLanguage::Spanish, "Guardián Hobb", "MONEDAS", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(arena::language_name(c.language)));
    // A new harness per row gives each language a fresh profile and a game of its own. The
    // language has to be set before `boot()`, which runs the controllers' starts.
    arena::testing::Harness h;
    h.language.value = c.language;
    auto& g = h.boot();
    const auto hobb = static_cast<std::size_t>(arena::index_of("Warden Hobb"));
    EXPECT_EQ(g.skirmers.labels.name_name[hobb], c.hobb_name);
    EXPECT_EQ(g.box_opening.coins_text_localization, c.coins_word);
    // Comparing the inequality with the flag checks both outcomes: where the flag is false the
    // paragraph must equal the English one, and for Ukrainian it must differ, without the Russian
    // text being repeated here.
    EXPECT_EQ(g.skirmers.labels.name_description[hobb] != arena::descriptions()[hobb], c.russian_description);
    // Across the owned and closed lists together there are two buttons for each character in the
    // roster.
    EXPECT_EQ(g.Localization.skirmers_buttons.size() + g.Localization.skirmers_buttons_closed.size(),
              2u * arena::roster_size);
    // Buttons are found by the character's id, which is not translated. Under Ukrainian the
    // element is still named "Warden Hobb", and only the text of its `name` child becomes "Страж
    // Хобб".
    for (arena::Element* b : g.Localization.skirmers_buttons_closed)
      if (b->name() == "Warden Hobb") {
        EXPECT_EQ(b->at("name").text(), c.hobb_name);
      }
  }
}

}  // namespace

namespace {

// Opens a real box from a prepared profile and reads the reveal, once without a table and once
// with the Russian one.
TEST(Localization, ANewCharacterIsRevealedUnderItsNameInForce) {
  for (const auto& [language, name] : {std::pair{SystemLanguage::English, "Warden Hobb"},
                                       std::pair{SystemLanguage::Russian, "Страж Хобб"}}) {
    arena::testing::Harness h;
    h.language.value = language;
    // Written before `boot()` so that the game starts on a profile with 24 boxes counted, which
    // makes the next one opened the 25th.
    h.store.set_int("time", 24);  // the 25th box brings Warden Hobb
    h.boot();
    // This test scripts no draws of its own, so the fallback is switched on before the box is
    // opened.
    h.scripted.fall_back_to_low(true);
    ASSERT_TRUE(h.press("main_scene/box_buttons/Free box"));
    // `tap` rather than `press`: the panel may not accept a press at once, and `tap` lets up to 10
    // seconds of game time pass for it each time. A refused tap ends the test before any label is
    // read.
    for (int tap = 1; tap <= 3; ++tap) ASSERT_TRUE(h.tap("box_scene/tap_panel")) << tap;
    EXPECT_EQ(h.at("box_scene/box_is_opening/Skirmer_drop_app/skirmer_drop_box_name").text(), name);
    // The reveal keeps the English paragraph in every language.
    EXPECT_EQ(h.at("box_scene/box_is_opening/Skirmer_drop_app/skirmer_drop_box_description").text(),
              arena::descriptions()[static_cast<std::size_t>(arena::index_of("Warden Hobb"))]);
  }
}

}  // namespace

namespace {

// Follows the labels one step further than the boot test, through the list and into the details
// screen, where name, type, rarity and description appear together.
TEST(Localization, TheDetailsScreenShowsTheInstalledLabels) {
  struct Case {
    SystemLanguage language;
    const char* name;
    const char* type;
    const char* rarity;
    bool russian_paragraph;
  };
  // Dutch and Turkish translate type and rarity but have no descriptions, so their paragraph is
  // expected in English. Kerra's name reads the same in both.
  const Case cases[] = {
      {SystemLanguage::English, "Kerra", "FIGHTER", "TROPHY ROAD REWARD", false},
      {SystemLanguage::Russian, "Керра", "ВОИН", "НАГРАДА НА ПУТИ К СЛАВЕ", true},
      {SystemLanguage::Dutch, "Kerra", "KÄMPFER", "MEILENSTEIN", false},
      {SystemLanguage::Turkish, "Kerra", "DÖVÜŞÇÜ", "KUPA YOLU ÖDÜLÜ", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(arena::language_name(c.language)));
    arena::testing::Harness h;
    h.language.value = c.language;
    h.boot();
    ASSERT_TRUE(h.press("main_scene/skirmers_button"));
    // Kerra stands among the owned entries although nothing was prepared in the profile. The path
    // uses the id, so it is the same in every language.
    ASSERT_TRUE(h.press("skirmer_scene/list/containter/owned/Kerra"));
    h.frames(1);
    EXPECT_EQ(h.at("upgrade_skirmers/info/name_background/name_text").text(), c.name);
    EXPECT_EQ(h.at("upgrade_skirmers/info/skirmer_type_text").text(), c.type);
    EXPECT_EQ(h.at("upgrade_skirmers/info/reraryty_text").text(), c.rarity);
    const std::string english(arena::descriptions()[static_cast<std::size_t>(arena::index_of("Kerra"))]);
    EXPECT_EQ(h.at("upgrade_skirmers/info/description_text").text() != english, c.russian_paragraph);
  }
}

}  // namespace

namespace {

// The list's entries show power by an icon and a locked entry by its padlock; a design
// that gives them word captions gets the Russian ones.
TEST(Localization, RussianCaptionsGoOnTheListEntriesThatHaveThem) {
  // Holds the shipped screens in memory, so that the test can change a screen without touching the
  // files on disk. It is declared before the loop because each harness keeps a pointer to it.
  arena::MemoryAssets assets{arena::FolderAssets(ARENA_ASSETS_DIR)};
  // A reference into the asset map, not a copy: assigning to `list` further down replaces the
  // screen that `boot()` will load.
  std::string& list = assets.files.at("screens/20_skirmer_scene.json");
  nlohmann::json j = nlohmann::json::parse(list);
  // The caption is wrapped in a `rank_place` panel because the element is looked up as
  // `rank_place/power`. In the nested braces a list of name and value pairs becomes a JSON object,
  // so `children` needs one more pair of braces to be an array with a single child.
  j["templates"]["owned"]["children"].push_back(
      {{"name", "rank_place"}, {"kind", "panel"}, {"rect", {84, 44, 30, 30}},
       {"children", {{{"name", "power"}, {"kind", "text"}, {"rect", {0, 0, 30, 30}}, {"text", "POWER"}}}}});
  // The hint goes directly under the locked entry, with no panel around it, to match the path
  // `Orvin/text_to_unlock` read below.
  j["templates"]["locked"]["children"].push_back(
      {{"name", "text_to_unlock"}, {"kind", "text"}, {"rect", {4, 130, 107, 26}}, {"text", "OPEN BOXES"}});
  list = j.dump();
  // French has a table yet expects the same captions as English, which shows that having a table
  // is not enough to change them.
  for (const auto& [language, power, hint] :
       {std::tuple{SystemLanguage::English, "POWER", "OPEN BOXES"},
        std::tuple{SystemLanguage::Russian, "СИЛА", "ЧТОБЫ РАЗБЛОКИРОВАТЬ, ОТКРЫВАЙТЕ ЯЩИКИ"},
        std::tuple{SystemLanguage::French, "POWER", "OPEN BOXES"}}) {
    arena::testing::Harness h;
    // Must be set before `boot()`, which hands over whatever `assets` points to at that moment.
    h.assets = &assets;
    h.language.value = language;
    h.boot();
    // The edit was made to the template, and it is read back from entries built from it: Kerra
    // from `owned`, Orvin from `locked`.
    EXPECT_EQ(h.at("skirmer_scene/list/containter/owned/Kerra/rank_place/power").text(), power);
    EXPECT_EQ(h.at("skirmer_scene/list/containter/closed_skirmers_container/Orvin/text_to_unlock").text(), hint);
  }
}

}  // namespace

namespace {

// Looks up each name the localization knows on the shipped screens, so renaming an element in a
// screen file without changing the list fails here.
TEST(Localization, EveryTextATableMayWriteIsOnAScreen) {
  arena::testing::Harness h;
  auto& g = h.boot();
  for (std::string_view name : arena::Localization::screen_text_names())
    EXPECT_NE(g.Localization.screen_text(name), nullptr) << name;
  // The consent text is checked separately because it has its own controller and is not reached
  // through `screen_text`.
  EXPECT_NE(g.gdpr_translate.text, nullptr);
}

// A whole boot per language: what the table writes reaches the screens, and what it
// leaves alone keeps the design's English.
TEST(Localization, ScreensAfterBootInEachLanguage) {
  // A null `rate_title` or `connection` means the table leaves that element alone, and the
  // designed text is expected in its place.
  struct Case {
    SystemLanguage language;
    const char* play;          // the main menu's play button
    const char* free_box;      // the free box's price
    const char* rate_title;    // the rate prompt's title
    const char* connection;    // the connection screen's title
    bool own_consent;          // the consent text differs from the design's English
  };
  // The German row has no table, so the menu stays English while the consent text still changes.
  // Russian is the reverse: the menu changes and the consent text stays as designed.
  const Case cases[] = {
      {SystemLanguage::English, "PLAY", "FREE", nullptr, nullptr, false},
      {SystemLanguage::German, "PLAY", "FREE", nullptr, nullptr, true},
      {SystemLanguage::Russian, "ИГРАТЬ", "БЕСПЛАТНО", "Оценить", "Соединение", false},
      {SystemLanguage::Ukrainian, "ИГРАТЬ", "БЕСПЛАТНО", "Оценить", "Соединение", false},
      {SystemLanguage::Dutch, "SPIELEN", "FREE", nullptr, "internetverbinding", false},
      {SystemLanguage::French, "JOUER", "EST LIBRE", nullptr, nullptr, true},
      {SystemLanguage::Portuguese, "JOGAR", "É GRATIS", nullptr, nullptr, false},
  };
  // English has no table, so this boot supplies the designed texts to compare with. They are
  // copied into strings once, and a reworded screen file needs no change here.
  arena::testing::Harness english;
  english.boot();
  const std::string design_rate = english.at("rate_us_scene/card/rate_us_text").text();
  const std::string design_connection = english.at("connection_scene/card/connection_title_text").text();
  const std::string design_consent = english.at("nickname_scene/card/gdpr_text").text();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(arena::language_name(c.language)));
    arena::testing::Harness h;
    h.language.value = c.language;
    h.boot();
    EXPECT_EQ(h.at("main_scene/play_panel/play_button/play_main_menu_button_text").text(), c.play);
    EXPECT_EQ(h.at("main_scene/box_buttons/Free box/free_box_text").text(), c.free_box);
    // The null pointer is tested first, so a string is made from `rate_title` only when the row
    // has one.
    EXPECT_EQ(h.at("rate_us_scene/card/rate_us_text").text(), c.rate_title ? c.rate_title : design_rate);
    EXPECT_EQ(h.at("connection_scene/card/connection_title_text").text(),
              c.connection ? c.connection : design_connection);
    // Only whether the text differs from the design is checked here; what a consent text must
    // contain is covered by ConsentTextsNameTheGameAndTheAge.
    EXPECT_EQ(h.at("nickname_scene/card/gdpr_text").text() != design_consent, c.own_consent);
    // Never written by any table.
    EXPECT_EQ(h.at("main_scene/skirmers_button/main_menu_skirmers_text").text(), "CHARACTERS");
  }
}

}  // namespace

namespace {

// Every word a table hands on lands in the controller that shows it; a target left unwired fails here.
TEST(Localization, EveryHandedWordReachesItsController) {
  for (const arena::LanguageTable* t : arena::all_tables()) {
    SCOPED_TRACE(std::string(t->name));
    arena::testing::Harness h;
    // Finds a language that leads to this table by comparing table addresses. Ukrainian is left
    // out because it gives the Russian table again. A new table needs its language added here,
    // since otherwise `h.language` keeps its default.
    for (SystemLanguage l : {SystemLanguage::Russian, SystemLanguage::French, SystemLanguage::Spanish,
                             SystemLanguage::Portuguese, SystemLanguage::Turkish, SystemLanguage::Dutch})
      if (arena::table_for(l) == t) h.language.value = l;
    auto& g = h.boot();
    // Compares addresses, not contents. It is an assert because the checks below mean nothing if
    // the game has installed a different table.
    ASSERT_EQ(g.Localization.table, t);
    // The message after `<<` is evaluated only when the check fails, so `front()` is not called on
    // an empty list.
    EXPECT_TRUE(g.Localization.unwired().empty()) << g.Localization.unwired().front();
    // The upgrade word goes to two controllers, each with a field of its own, so both are
    // compared; wiring one does not cover the other.
    EXPECT_EQ(g.skirmers.all_skirmers_upgrade, t->upgrade);
    EXPECT_EQ(g.box_opening.all_skirmers_upgrade, t->upgrade);
    EXPECT_EQ(g.play.win_translate, t->win);
    EXPECT_EQ(g.play.lose_translate, t->lose);
    EXPECT_EQ(g.box_opening.coins_text_localization, t->coins);
    EXPECT_EQ(g.box_opening.gems_text_localization, t->gems);
    for (std::size_t i = 0; i < t->rare.size(); ++i) EXPECT_EQ(g.skirmers.labels.rare[i], t->rare[i]) << i;
  }
}

// One play in each system language with a table: the first battle won, the second lost,
// each panel showing the language's word.
TEST(Localization, TheBattleWordsOfEachLanguageShowOnThePlayScreen) {
  struct Case {
    SystemLanguage language;
    const char* win;
    const char* lose;
  };
  // English has no table, so its row holds the words the play screen shows untranslated, spelled
  // as they appear there.
  const Case cases[] = {
      {SystemLanguage::English, "VICTORY", "DEFIT"},      {SystemLanguage::Russian, "ПОБЕДА", "ПОРАЖЕНИЕ"},
      {SystemLanguage::Ukrainian, "ПОБЕДА", "ПОРАЖЕНИЕ"}, {SystemLanguage::French, "VICTOIRE", "DÉFAITE"},
      {SystemLanguage::Spanish, "VICTORIA", "DERROTA"},   {SystemLanguage::Portuguese, "VITORIA", "DERROTA"},
      {SystemLanguage::Turkish, "ZAFER", "YENILGI"},      {SystemLanguage::Dutch, "SIEG", "NIEDERLAGE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(arena::language_name(c.language)));
    arena::testing::Harness h;
    h.language.value = c.language;
    // Prepares the character before `boot()`: Kerra at level 1 with 146 trophies, the numbers the
    // draws below are worked out from.
    arena::testing::choose(h, "Kerra", 1, 146);
    h.boot();
    // Level 1 wins while x < 300 - trophies: 0 wins at 146, 149 loses at 154.
    arena::testing::script_panel(h, 0);
    // The first win raises the trophies from 146 to 154, which lowers the limit from 300 - 146 =
    // 154 to 300 - 154 = 146. A draw of 149 would have won the first battle but loses the second,
    // so a change to the trophies given for a win can break this test.
    arena::testing::script_panel(h, 149);
    // The remaining two draws are 0, which wins while the trophies stay below 300. The words on
    // those panels are not checked.
    arena::testing::script_panel(h, 0);
    arena::testing::script_panel(h, 0);
    ASSERT_TRUE(arena::testing::play_and_back(h));
    // Battles are counted from 1, so 1 is the won panel and 2 the lost one, in the order the draws
    // were scripted.
    EXPECT_EQ(h.at(arena::testing::battle(1, "lose_win_text")).text(), c.win);
    EXPECT_EQ(h.at(arena::testing::battle(2, "lose_win_text")).text(), c.lose);
  }
}

}  // namespace
