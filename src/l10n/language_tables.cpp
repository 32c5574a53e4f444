// The six language tables and the five consent texts.
//
// Sections:
//   1. Type labels: the translation of each English type label, per table
//   2. Display names (Russian, French, Spanish, Portuguese, Turkish)
//   3. Russian descriptions
//   4. The tables: rarity labels, screen texts, words for other controllers
//   5. Consent texts
#include "l10n/language_tables.hpp"

#include <map>

#include "l10n/screen_words.hpp"

namespace arena {

namespace {

// 1. Type labels ------------------------------------------------------------------

// Columns: Russian, French, Spanish, Portuguese, Turkish, Dutch.
enum Column { ru, fr, es, pt, tr, nl, columns };

// One English type label with its word in each table language. The label is matched letter for
// letter against a character's type, so SUPPORT and Support need a row each.
struct TypeRow {
  std::string_view english;
  // Indexed by Column, so the words must stand in the order ru, fr, es, pt, tr, nl. A row with
  // fewer than six words still compiles and leaves the last ones empty, and types_for reads an
  // empty word as a request for the display name.
  std::array<std::string_view, columns> translated;
};

// An empty Spanish entry means: the character's Spanish display name.
constexpr TypeRow type_rows[] = {
    {"SUPPORT", {"ПОДДЕРЖКА", "SOUTIEN", "APOYO", "SUPORTE", "DESTEK", "UNTERSTÜTZER"}},
    {"Support", {"ПОДДЕРЖКА", "SOUTIEN", "APOYO", "SUPORTE", "DESTEK", "UNTERSTÜTZER"}},
    {"FIGHTER", {"ВОИН", "COMBATTANT", "LUCHADOR", "LUTADOR", "DÖVÜŞÇÜ", "KÄMPFER"}},
    {"SHARPDHOOTER", {"СТРЕЛОК", "TIREUR D'ÉLITE", "FRANCOTIRADOR", "TIRO PRECISO", "KESKIN NIŞANCI", "KÄMPFERÜTZE"}},
    {"SHARPSHOOTER", {"СТРЕЛОК", "TIREUR D'ÉLITE", "FRANCOTIRADOR", "TIRO PRECISO", "KESKIN NIŞANCIÇI", "SCHARFSCH"}},
    {"TOXIC ASSASSIN", {"УБИЙЦА С ЯДОМ", "ASSASSIN TOXIQUE", "ASESINO TOXICO", "ALCOZ TOXICO", "ZENIRLI SUIKASTÇI", "TOXISCHER ASSASSINE"}},
    {"STEALTHY ASSASSIN", {"СКРЫТНЫЙ УБИЙЦА", "ASSASSIN FURTIF", "ASESINO SIGILOSO", "ASSASSINO FURTIVO", "HAYALET SUIKASTÇI", "VERSTOHLENER ASSASSINE"}},
    {"DASHING ASSASSIN", {"МОЛНИЕНОСНЫЙ УБИЙЦА", "ASSASSIN FRINCANT", "ASESINO VELOZ", "ALCOZ LIGEIRO", "HIZLI SUIKASTÇI", "FLINKER ASSASSINE"}},
    {"HEAVYWEIGHT", {"ТЯЖЕЛОВЕС", "POIDS LOURD", "PESO PESADO", "PESO-PESADO", "AĞIR SIKLET", "SCHWERGEWICHT"}},
    {"BATTER", {"ОТБИВАЮЩИЙ", "BATTEUR", "BATEADORA", "REBATEDORA", "VURUCU", "BATTER"}},
    {"THROWER", {"МЕТАТЕЛЬ", "LANCEUR", "LANZADOR", "LANCADOR", "ATICI", "WERFER"}},
    {"FIREBREATHER", {"ЗАКЛИНАТЕЛЬ ОГНЯ ", "CRACHEUSE DE FEU", "ESCUPEFUEGO", "INCENDIARIA", "ATEŞ NEFESLI", "FEUERSPUCKERIN"}},
    {"ASSASIN", {"УБИЙЦА", "ASSASSIN", "", "ALCOZ", "ALCOZ", "ASSASSINE"}},
    {"ACTION ASSASSIN", {"УБИЙЦА-КАСКАДЕР", "ASSASSIN ACTIF", "ASESINO DE ACCION", "ALCOZ ACROBATICO", "AKSIYON SUIKASTŞI", "ASSASSINE"}},
};

// A label for one character in one column that replaces the word its type would give. The id is
// the roster's own id, not a translated display name: Ferrow, even for the Turkish table, which
// displays Ferrov.
struct TypeException {
  Column column;
  std::string_view id, label;
};

// Each entry touches a single table. Ferrow ends up as KESKIN NIŞANCIÇI in Turkish and SCHARFSCH
// in Dutch, while the other four columns keep the word from the row for his type. An id listed
// twice for one column would take the later label.
constexpr TypeException type_exceptions[] = {
    {tr, "Quarro", "SUIKASTŞI"},
    {tr, "Ferrow", "KESKIN NIŞANCIÇI"},
    {nl, "Kalla", "KÄMPFERÜTZE"},
    {nl, "Ferrow", "SCHARFSCH"},
    {nl, "Warden Hobb", "DESTEK"},
};

// 2. Display names, by roster index ------------------------------------------------

using Names = std::array<std::string_view, roster_size>;

// Position is the only link between a name and its character, so the order must follow the roster.
// With ten names to a full line, Ферроу is index 5, Харл 10 and ОРРА 45. A name left out shifts
// every later one by a place and leaves an empty view at the end, and the compiler does not
// complain.
constexpr Names russian_names{{
    "Орвин", "Калла", "Вренна", "Тамск", "Зули", "Ферроу", "Ишка", "Даск", "Ульвра", "Пекса",
    "Харл", "Тирро", "Др.К", "Нубб", "Воск", "Кварро", "Лунде", "Рикс", "Огго", "Теви",
    "Юрл", "Кив", "Зомм", "Хубо", "Ардл", "Мунт", "Пелл", "Гуррин", "Олст", "Сив",
    "Тебб", "Оз Мандро", "Керра", "Волле", "Ярро", "Дром", "Лирр", "Фенн", "Куаббо", "Икс",
    "Марл", "4-Под", "Ульке", "Страж Хобб", "ПИМ", "ОРРА",
}};

// Same roster order as the Russian names: Tévi is index 19 and Gardien Hobb 43. A new character
// needs an entry at the same place in all five name lists and in the Russian descriptions.
constexpr Names french_names{{
    "Orvin", "Kalla", "Wrenna", "Tamsk", "Zuli", "Ferrow", "Ishka", "Dask", "Ulvra", "Pexa",
    "Harl", "Tirro", "Dr K", "Nubb", "Vosk", "Quarro", "Lunde", "Rix", "Oggo", "Tévi",
    "Yurl", "Kiv", "Zomm", "Hubo", "Ardle", "Munt", "Pell", "Gurrin", "Olst", "Siv",
    "Tebb", "Oz Mandro", "Kerra", "Wolle", "Yarro", "Drom", "Lyrr", "Fenn", "Quabbo", "Ix",
    "Marl", "4-Pattes", "Ulke", "Gardien Hobb", "PIM", "ORRA",
}};

// These names can also appear as type labels, because the Spanish word in the ASSASIN row is
// empty. A character of that type at index 15 would be labelled Cuarro, so editing a name here may
// change a label too.
constexpr Names spanish_names{{
    "Orvin", "Kala", "Wrena", "Tamsk", "Zuli", "Ferrow", "Ishka", "Dask", "Ulvra", "Pexa",
    "Harl", "Tirro", "Dr. K", "Nubb", "Vosk", "Cuarro", "Lunde", "Rix", "Ogo", "Tevi",
    "Yurl", "Kiv", "Zom", "Hubo", "Ardle", "Munt", "Pel", "Gurrín", "Olst", "Siv",
    "Teb", "Oz Mandro", "Kerra", "Wolle", "Yarro", "Drom", "Lyrr", "Fenn", "Cuabbo", "Ix",
    "Marl", "4-Patas", "Ulke", "Guardián Hobb", "PIM", "ORRA",
}};

// Kept apart from the Spanish list although many entries agree; they differ at index 15 (Quarro,
// Cuarro), 27 (Gurrin, Gurrín), 38 (Quabbo, Cuabbo) and 43 (Guardião Hobb, Guardián Hobb).
constexpr Names portuguese_names{{
    "Orvin", "Kala", "Wrena", "Tamsk", "Zuli", "Ferrow", "Ishka", "Dask", "Ulvra", "Pexa",
    "Harl", "Tirro", "Dr. K", "Nubb", "Vosk", "Quarro", "Lunde", "Rix", "Ogo", "Tevi",
    "Yurl", "Kiv", "Zom", "Hubo", "Ardle", "Munt", "Pel", "Gurrin", "Olst", "Siv",
    "Teb", "Oz Mandro", "Kerra", "Wolle", "Yarro", "Drom", "Lyrr", "Fenn", "Quabbo", "Ix",
    "Marl", "4-Patas", "Ulke", "Guardião Hobb", "PIM", "ORRA",
}};

// The Turkish alphabet has no q, w or x, so Quarro is written Kuarro, Wrenna Vrenna and Rix Riks.
// Dotted and dotless i are different letters, as in İks and Lırr, and must not be swapped.
constexpr Names turkish_names{{
    "Orvin", "Kalla", "Vrenna", "Tamsk", "Zuli", "Ferrov", "İşka", "Dask", "Ulvra", "Peksa",
    "Harl", "Tirro", "Dr.K", "Nubb", "Vosk", "Kuarro", "Lunde", "Riks", "Oggo", "Tevi",
    "Yurl", "Kiv", "Zomm", "Hubo", "Ardıl", "Munt", "Pell", "Gurrin", "Olst", "Siv",
    "Tebb", "Oz Mandro", "Kerra", "Volle", "Yarro", "Drom", "Lırr", "Fenn", "Kuabbo", "İks",
    "Marl", "4-Ayak", "Ülke", "Bekçi Hobb", "PIM", "ORRA",
}};

// 3. Russian descriptions, by roster index -------------------------------------------

constexpr Names russian_descriptions{{
    // Orvin
    "Орвин ставит гудящий фонарь, который лечит всех союзников в его свете. Его суперспособность на "
    "несколько мгновений окутывает команду защитным пузырём.",
    // Kalla
    "Калла врывается в бой с парными клинками-крюками и наносит три быстрых удара подряд. Её супер — "
    "вращающийся прыжок, отбрасывающий всех, кто стоит слишком близко.",
    // Wrenna
    "Вренна раскручивает тяжёлую железную цепь и бьёт всех вокруг себя. Зарядив супер, она обрушивает цепь "
    "на землю и оглушает врагов перед собой.",
    // Tamsk
    "Тамск звонит в медный колокол: его звон лечит друзей и пугает врагов. Её супер ставит колокольню, "
    "которая лечит команду, пока её не разрушат.",
    // Zuli
    "Зули выдыхает ревущий конус пламени и поджигает землю. Её супер — огненный шар, который взрывается "
    "кольцом горящих углей.",
    // Ferrow
    "С другого конца арены Ферроу стреляет дальнобойными болтами, пробивающими нескольких врагов. Его супер "
    "помечает цель, и каждый болт находит её.",
    // Ishka
    "Ишка метает отравленные дротики, яд которых ещё долго точит здоровье врага. Её супер оставляет зелёный "
    "туман, в котором враги медленно слабеют.",
    // Dask
    "Даск исчезает из виду, пока стоит на месте, а затем бьёт из тени бесшумным кинжалом. Первый удар после "
    "укрытия наносит двойной урон.",
    // Ulvra
    "Ульвра поёт целебный гимн, который понемногу восстанавливает союзников. Её супер поднимает хрустальную "
    "стену, закрывающую команду от выстрелов.",
    // Pexa
    "Пекса проносится сквозь врагов размытой тенью и ранит их на ходу. Каждый удачный рывок обновляется, так "
    "что она может пересечь всю арену.",
    // Harl
    "Харл бросает мешочки с травами, которые лечат любого союзника. Его супер сажает могучий дуб: корни "
    "защищают друзей и замедляют врагов.",
    // Tirro
    "Тирро выпускает маленький дрон, который латает раненых товарищей. Когда супер готов, дрон накрывает "
    "щитом всех союзников рядом.",
    // Dr.K
    "Др.К стреляет из длинного ружья стеклянными колбами с бурлящей сывороткой. Они разбиваются и обливают "
    "врагов вокруг; его супер выпускает три колбы сразу.",
    // Nubb
    "Малыш Нубб раздаёт друзьям тёплый суп, который их лечит. Его супер укутывает ближайшего союзника "
    "шерстяным пледом, поглощающим удары.",
    // Vosk
    "Воск дерётся вплотную шипастым кастетом и с сердитой ухмылкой. Три удара подряд заряжают его супер — "
    "удар о землю, от которого враги разлетаются.",
    // Quarro
    "Кварро черпает силу камня под ногами и лечит союзников, стоящих на нём. Его супер окружает друга "
    "гранитным щитом, возвращающим часть урона.",
    // Lunde
    "Лунде стреляет лунными стрелами с дальнего края арены. Каждая третья стрела раздваивается, а её супер "
    "обрушивает сверху град серебряных стрел.",
    // Rix
    "Рикс собирает турель, которая лечит союзников рядом и защищает самого слабого. Его супер разгоняет "
    "турель и ненадолго удваивает лечение.",
    // Oggo
    "Огго — ходячая глыба, которая не замечает ударов, способных свалить любого. Он прикрывает команду и "
    "давит врагов медленными тяжёлыми ударами животом.",
    // Tevi
    "Теви размахивает шипастой битой и отбивает вражеские выстрелы обратно. Её супер — мощный удар, "
    "отправляющий врагов через всю арену.",
    // Yurl
    "Юрл врывается в драку с двуручным топором, и каждый удар сильнее прежнего. Его супер — стальной вихрь, "
    "который кромсает всех поблизости.",
    // Kiv
    "Кив пробирается за линию врага и бьёт парой изогнутых ножей. Когда у врага мало здоровья, её супер "
    "мгновенно переносит её к нему, чтобы добить.",
    // Zomm
    "Зомм стреляет трескучими лучами из пушки-телескопа, и сильнее всего они бьют издалека. Его супер "
    "наводится на самого дальнего видимого врага.",
    // Hubo
    "Хубо лежит на дальнем гребне и снимает врагов из лука с прицелом. Не попадайтесь ему на глаза, иначе "
    "заряженный выстрел пересечёт всю арену.",
    // Ardle
    "Ардл стреляет рикошетящими дробинками из латунной пращи. Они отскакивают от стен и достают врагов "
    "издалека, а его супер засыпает дробью весь проход.",
    // Munt
    "Мунт — задиристый драчун со сковородой и крышкой. Он бьёт врагов вблизи, а когда готов супер, "
    "закрывается крышкой от следующего удара.",
    // Pell
    "Пелл закована в броню с головы до ног и держит целые залпы не дрогнув. Она упрямо идёт вперёд, толкает "
    "врагов плечом и прижимает их к стенам.",
    // Gurrin
    "Гуррин носит на спине наковальню, а здоровья у него больше, чем у кого-либо на арене. Он держит "
    "передовую, а его супер роняет наковальню на врагов.",
    // Olst
    "Олст бросает через стены глиняные горшки, из которых льётся липкая смола. Попавшие в неё враги "
    "замедляются, а его супер — огромный кувшин, взрывающийся пламенем.",
    // Siv
    "Сив лечит союзников брызгами из фляги с родниковой водой. Её супер поднимает мерцающий туманный щит, "
    "из-за которого в команду труднее попасть.",
    // Tebb
    "Тебб — огромный добрый фермер, который принимает удары за друзей. Он бьёт вилами вблизи, а его супер "
    "притягивает к нему всех врагов рядом.",
    // Oz Mandro
    "Оз Мандро, старый чемпион по борьбе, держит удары грудью колесом. Он хватает врагов и бросает их на "
    "ковёр; его супер — прыжок всем телом сверху.",
    // Kerra
    "Керра — отважная уличная драчунья с быстрыми кулаками и ещё более быстрыми ногами. Вблизи она бьёт "
    "серией джебов, а её супер — апперкот в прыжке.",
    // Wolle
    "Волле дерётся парой деревянных дубинок и большим сердцем. Каждый удар ускоряет следующий, а его супер "
    "закручивает его в головокружительный шквал ударов.",
    // Yarro
    "Ярро стреляет иглами из длинной духовой трубки через всю арену. Его супер выпускает веер игл, "
    "пригвождающих врагов к месту.",
    // Drom
    "Дром бьёт в боевой барабан на животе, а его кожа толста, как кора. Каждый удар сотрясает землю и сбивает "
    "с ног мелких врагов.",
    // Lyrr
    "Лирр сражается тонкой рапирой: выпад, удар и быстрый отскок. Её супер — шквал уколов, много раз "
    "поражающий одного врага.",
    // Fenn
    "Фенн стреляет ледяными стрелами из костяного лука и замедляет каждого, в кого попадёт. Он держится на "
    "расстоянии, а его супер замораживает цель на месте.",
    // Quabbo
    "Куаббо бросает через укрытия прыгучие лягушачьи бомбы. Они дважды подпрыгивают, прежде чем взорваться, "
    "а его супер швыряет целый ящик квакающих бомб.",
    // Ix
    "Икс — ожившие доспехи со светящейся алебардой. Широкие взмахи держат врагов на расстоянии, а супер "
    "пронзает клинком всех, кто стоит в линию.",
    // Marl
    "Марл бросает через стены шипящие банки с лампадным маслом и выкуривает спрятавшихся врагов. Её супер "
    "швыряет бочку, оставляющую широкую горящую лужу.",
    // 4-Pod
    "4-Под — четырёхногий робот-разведчик, стреляющий лазерными импульсами издалека. Когда готов супер, он "
    "упирается ногами и выпускает долгий обжигающий луч.",
    // Ulke
    "Ульке сражается голыми руками с терпением горного монаха. Удары ладонью отталкивают врагов, а его супер "
    "— взрыв силы, бьющий во все стороны.",
    // Warden Hobb
    "Страж Хобб размахивает посохом с фонарём, который лечит каждого союзника на своём пути. Его супер "
    "укрывает всю команду золотой защитой, пока он стоит на месте.",
    // Pim
    "Пим прыгает от стены к стене и бьёт парой бумажных вееров, острых как ножи. Её супер — сальто назад, "
    "разбрасывающее лезвия во все стороны.",
    // Orra
    "Орра, лучший стрелок арены, бьёт из дальнобойной винтовки со светящимся прицелом. Заряженный выстрел "
    "пробивает стены, а её супер выпускает залп, который никогда не промахивается.",
}};

// 4. The tables ----------------------------------------------------------------------

std::array<std::string, roster_size> types_for(Column column, const Names* names) {
  // The labels come about in three steps: index the rows by English label, look up each
  // character's type, then lay the exceptions on top. The map holds views of the constant rows, so
  // no text is copied until a label is stored.
  std::map<std::string_view, std::string_view> by_english;
  // The column must be one of the six languages; columns is only their count and would read past
  // the end of the array. If two rows had the same English label, the later one would win.
  for (const auto& row : type_rows) by_english[row.english] = row.translated[column];
  std::array<std::string, roster_size> out;
  for (int i = 0; i < roster_size; ++i) {
    const Character& c = roster()[static_cast<std::size_t>(i)];
    // The search is exact, with no trimming and no change of case, so a type spelled differently
    // in the roster counts as not found.
    const auto it = by_english.find(c.type);
    // A type without a row keeps its English roster label instead of failing, so a new type shows
    // untranslated until it gets a row.
    std::string_view label = it == by_english.end() ? c.type : it->second;
    // An empty word falls back to the character's name in this language. Spanish ASSASIN is the
    // one such entry in the rows. Without a name list the label stays empty, so a table that
    // passes nullptr needs a word in every row of its column.
    if (label.empty() && names != nullptr) label = (*names)[static_cast<std::size_t>(i)];
    out[static_cast<std::size_t>(i)] = std::string(label);
  }
  // This has to follow the loop above, which writes every slot and would overwrite the exceptions.
  // The result of index_of is used as an index without a check, so each id in type_exceptions must
  // exist in the roster.
  for (const auto& e : type_exceptions)
    if (e.column == column) out[static_cast<std::size_t>(index_of(e.id))] = std::string(e.label);
  return out;
}

// Takes one language out of the shared screen words, as pairs of English text and translation in
// the order of screen_words(). The same Column value indexes these rows and the type rows, so both
// must list their languages in the same order.
std::vector<std::pair<std::string_view, std::string_view>> words_in(Column column) {
  std::vector<std::pair<std::string_view, std::string_view>> out;
  // Every row is passed on, even one whose word is empty. The pairs hold views, so the text behind
  // the rows has to live as long as the tables do.
  for (const WordRow& row : screen_words()) out.emplace_back(row.english, row.said[column]);
  return out;
}

// The fullest table: it alone sets descriptions and button captions, and its screen texts include
// the rate prompt and the rating line, which the other five do not write.
LanguageTable make_russian() {
  LanguageTable t;
  t.name = "Russian";
  // The position is the rarity index, 0 to 6, so all tables must keep one order: here 0 is
  // ХРОМАТИЧЕСКИЙ, 5 is РЕДКИЙ and 6 the reward label. A swapped pair would compile and mislabel
  // characters.
  t.rare = {"ХРОМАТИЧЕСКИЙ", "ЛЕГЕНДАРНЫЙ", "МИФИЧЕСКИЙ", "ЭПИЧЕСКИЙ", "СВЕРХРЕДКИЙ", "РЕДКИЙ", "НАГРАДА НА ПУТИ К СЛАВЕ"};
  // The flag and the array go together. An unset names array holds empty views, so the flag is
  // what tells a reader whether the names may be used.
  t.has_names = true;
  t.names = russian_names;
  t.types = types_for(ru, &russian_names);
  // The same pairing as for names: the other five tables leave this false, and their descriptions
  // are empty views that must not be shown.
  t.has_descriptions = true;
  t.descriptions = russian_descriptions;
  // Keys are element names exactly as the designs spell them, selct_text included; correcting a
  // key here alone would cut its link to the element. The two play buttons are separate elements
  // and need an entry each, even with the same word.
  t.screen_texts = {
      {"please_rate", "Пожалуйста, поставьте оценку игре в Google Play"},
      {"rate", "Оценить"},
      {"not_now", "Не сейчас"},
      {"rate_us_text", "Оценить"},
      {"skirmer_scene_upgrade_text", "УЛУЧШИТЬ"},
      {"power_lvl_text", "УРОВЕНЬ СИЛЫ"},
      {"free_box_text", "БЕСПЛАТНО"},
      {"add_box_text", "РЕКЛАМА"},
      {"play_main_menu_button_text", "ИГРАТЬ"},
      {"play_play_scene_button_text", "ИГРАТЬ"},
      {"selct_text", "ВЫБРАТЬ"},
      {"play_scene_rate_text", "МЕСТО В РЕЙТИНГЕ:"},
      {"items_left_localization", "ПРЕДМЕТОВ ОСТАЛОСЬ:"},
      {"power_points_localization", "ОЧКИ СИЛЫ"},
      {"leaderboards", "СПИСОК ЛИДЕРОВ"},
      {"whats_your_name", "КАК ВАС ЗОВУТ?"},
      {"connection_title_text", "Соединение"},
      {"connection_text", "Ваше Интернет соединение нестабильно.\nПожалуйста, проверьте ваше Интернет соединение"},
  };
  // The same word as the skirmer_scene_upgrade_text entry above, stored a second time because it
  // goes to other controllers and not to a named element. In all six tables a change to one should
  // be made to both.
  t.upgrade = "УЛУЧШИТЬ";
  t.win = "ПОБЕДА";
  t.lose = "ПОРАЖЕНИЕ";
  t.coins = "МОНЕТЫ";
  t.gems = "КРИСТАЛЛЫ";
  // The table has no field for the captions themselves; they are the two Russian constants in the
  // header. Setting this flag in another table would therefore need texts of its own first.
  t.captions_on_buttons = true;
  // The column has to match the one given to types_for above. Nothing checks this, and a wrong one
  // would mix two languages in a single table.
  t.words = words_in(ru);
  // Lists words that are right although they equal the English, so that a check for untranslated
  // text can let them pass. A word belongs here only if this language really writes it that way.
  t.same_words = {"VS"};
  return t;
}

// Has names but no descriptions, so has_descriptions keeps its default of false. Its eleven screen
// texts use the same element names as the Spanish, Portuguese and Turkish tables, and a new
// element for these languages needs an entry in each.
LanguageTable make_french() {
  LanguageTable t;
  t.name = "French";
  t.rare = {"CHROMATIQUE", "LÉGENDAIRE", "MYTHIQUE", "ÉPIQUE", "SUPER RARE", "RARE", "RÉCOMPENSE DE TROPHÉES"};
  t.has_names = true;
  t.names = french_names;
  // No French word in the type rows is empty, so the names passed here serve only as a reserve for
  // a label that turns out empty.
  t.types = types_for(fr, &french_names);
  t.screen_texts = {
      {"skirmer_scene_upgrade_text", "AMÉLIORER"},
      {"power_lvl_text", "POUVOIR"},
      {"free_box_text", "EST LIBRE"},
      {"add_box_text", "LA PUBLICITÉ"},
      {"play_main_menu_button_text", "JOUER"},
      {"play_play_scene_button_text", "JOUER"},
      {"selct_text", "CHOISIR"},
      {"items_left_localization", "OBJET(S) RESTANT(S):"},
      {"power_points_localization", "POINTS DE POUVOIR"},
      {"leaderboards", "CLASSEMENT GENERAL"},
      {"whats_your_name", "QUEL EST VOTRE NOM?"},
  };
  t.upgrade = "AMÉLIORER";
  t.win = "VICTOIRE";
  t.lose = "DÉFAITE";
  t.coins = "PIÉCES";
  t.gems = "GEMMES";
  t.words = words_in(fr);
  // SUPER RARE also stands in the rarity labels above, at index 4, spelled as in English. If that
  // label is reworded, this entry should go too.
  t.same_words = {"VS", "OK", "SIMPLE", "MAX", "SUPER RARE"};
  return t;
}

// Built like the French table, with the same eleven elements, but its type labels depend on the
// display names as well as on the type rows.
LanguageTable make_spanish() {
  LanguageTable t;
  t.name = "Spanish";
  t.rare = {"CHROMATICO", "LEGENDARIO", "MITICO", "EPICO", "SUPERESPECIAL", "ESPECIAL", "RECOMPENSA DE TROFEOS"};
  t.has_names = true;
  t.names = spanish_names;
  // The name list is needed here: the ASSASIN row has no Spanish word, and with nullptr a
  // character of that type would get an empty label.
  t.types = types_for(es, &spanish_names);
  t.screen_texts = {
      {"skirmer_scene_upgrade_text", "MEJORAR"},
      {"power_lvl_text", "FUERZA"},
      {"free_box_text", "ESTÁ LIBRE"},
      {"add_box_text", "PUBLICIDAD"},
      {"play_main_menu_button_text", "JUGAR"},
      {"play_play_scene_button_text", "JUGAR"},
      {"selct_text", "SELECCIONAR"},
      {"items_left_localization", "LOS OBJETOS PERMANECEN:"},
      {"power_points_localization", "PUNTOS DE FUERZA"},
      {"leaderboards", "CLASIFICACIONES"},
      {"whats_your_name", "¿CUÁL ES TU NOMBRE?"},
  };
  t.upgrade = "MEJORAR";
  t.win = "VICTORIA";
  t.lose = "DERROTA";
  t.coins = "MONEDAS";
  t.gems = "GEMAS";
  t.words = words_in(es);
  // SIMPLE is spelled alike in Spanish and English, which is why it is listed here and in the
  // French table but not in the Portuguese one.
  t.same_words = {"VS", "OK", "SIMPLE", "MEGA"};
  return t;
}

// Sets the same fields as the French and Spanish tables, and reads its own column of both the type
// rows and the screen words.
LanguageTable make_portuguese() {
  LanguageTable t;
  t.name = "Portuguese";
  t.rare = {"CHROMATICO", "LENDARIO", "MITICO", "EPICO", "SUPER RARO", "RARO", "CAMINHO DE TROFEUS"};
  t.has_names = true;
  t.names = portuguese_names;
  // Neither type exceptions nor empty words exist for this column, so a listed type gets exactly
  // its row's word: HEAVYWEIGHT becomes PESO-PESADO.
  t.types = types_for(pt, &portuguese_names);
  t.screen_texts = {
      {"skirmer_scene_upgrade_text", "MELHORAR"},
      {"power_lvl_text", "PODER"},
      {"free_box_text", "É GRATIS"},
      {"add_box_text", "PUBLICIDADE"},
      {"play_main_menu_button_text", "JOGAR"},
      {"play_play_scene_button_text", "JOGAR"},
      {"selct_text", "SELECIONAR"},
      {"items_left_localization", "LOS OBJETOS PERMANECEN:"},
      {"power_points_localization", "PUNTOS DE FUERZA"},
      {"leaderboards", "LIDERANCA"},
      {"whats_your_name", "QUAL É O SEU NOME ?"},
  };
  t.upgrade = "MELHORAR";
  t.win = "VITORIA";
  t.lose = "DERROTA";
  t.coins = "MONEDAS";
  t.gems = "GEMAS";
  t.words = words_in(pt);
  t.same_words = {"VS", "OK", "MEGA"};
  return t;
}

// The one table that sets turkish_capitals; otherwise it fills the same fields as the French,
// Spanish and Portuguese tables.
LanguageTable make_turkish() {
  LanguageTable t;
  t.name = "Turkish";
  t.rare = {"KROMATIK", "EFSANEVI", "GIZEMLI", "DESTANSI", "SÜPER ENDER", "ENDER", "KUPA YOLU ÖDÜLÜ"};
  t.has_names = true;
  t.names = turkish_names;
  // Two exceptions apply to this column, for Quarro and Ferrow. Changing the Turkish word in the
  // row for either one's type leaves that character's label as it is.
  t.types = types_for(tr, &turkish_names);
  t.screen_texts = {
      {"skirmer_scene_upgrade_text", "YÜKSELT"},
      {"power_lvl_text", "SEVIYE"},
      {"free_box_text", "BEDAVA"},
      {"add_box_text", "REKLAM"},
      {"play_main_menu_button_text", "OYNA"},
      {"play_play_scene_button_text", "OYNA"},
      {"selct_text", "SEÇ"},
      {"items_left_localization", "KALAN NESNELER:"},
      {"power_points_localization", "POWER POINTS"},
      {"leaderboards", "LIDERLIK TABLOLARI"},
      {"whats_your_name", "ADIN NE?"},
  };
  t.upgrade = "YÜKSELT";
  t.win = "ZAFER";
  t.lose = "YENILGI";
  t.coins = "ALTIN";
  t.gems = "ELMASLAR";
  t.words = words_in(tr);
  t.same_words = {"VS", "MEGA"};
  t.turkish_capitals = true;
  return t;
}

// German words under the Dutch name, with a Dutch connection screen; English display names.
LanguageTable make_dutch() {
  // The flags for names and descriptions stay false, so both arrays remain empty views and must
  // not be read for this table.
  LanguageTable t;
  t.name = "Dutch";
  t.rare = {"CHROMATISCH", "LEGENDÄR", "MYTHISCH", "EPISCH", "SUPERSELTEN", "SELTEN", "MEILENSTEIN"};
  // There is no name list to fall back on, which works because each type row has a word in this
  // column. A row added with an empty last word would give an empty label here. Three exceptions
  // follow, for Kalla, Ferrow and Warden Hobb.
  t.types = types_for(nl, nullptr);
  // Writes six of the eleven elements the French table covers, leaving out the two box texts, the
  // items left, the leaderboard title and the name question. The two connection texts are added,
  // which otherwise only the Russian table has.
  t.screen_texts = {
      {"skirmer_scene_upgrade_text", "UPGRADEN"},
      {"power_lvl_text", "POWERLEVEL"},
      {"play_main_menu_button_text", "SPIELEN"},
      {"play_play_scene_button_text", "SPIELEN"},
      {"selct_text", "AUSWÄHLEN"},
      {"power_points_localization", "POWERPUNKTE"},
      {"connection_title_text", "internetverbinding"},
      {"connection_text", "Uw internetverbinding is onstabiel.Controleer uw internetverbinding"},
  };
  t.upgrade = "UPGRADEN";
  t.win = "SIEG";
  t.lose = "NIEDERLAGE";
  t.coins = "MÜnzen";
  t.gems = "JUWELEN";
  t.words = words_in(nl);
  // The longest of these lists, since words such as START, VIDEO and SYSTEM are written the same
  // in German and English.
  t.same_words = {"VS", "OK", "MEGA", "MAX", "SHOP", "PASS", "SKIN", "START", "VIDEO", "SYSTEM"};
  return t;
}

// Built on the first call and kept until the program ends, so pointers to it stay valid and each
// call gives the same address. Building late also means roster() and screen_words() are not read
// during static initialisation unless some other initialiser asks for a table.
const LanguageTable& russian() {
  static const LanguageTable t = make_russian();
  return t;
}
// Each language has its own static, so asking for one table builds that one alone and a run in
// French never fills the other five.
const LanguageTable& french() {
  static const LanguageTable t = make_french();
  return t;
}
const LanguageTable& spanish() {
  static const LanguageTable t = make_spanish();
  return t;
}
const LanguageTable& portuguese() {
  static const LanguageTable t = make_portuguese();
  return t;
}
const LanguageTable& turkish() {
  static const LanguageTable t = make_turkish();
  return t;
}
// C++ guarantees that a local static is initialised once even if several threads arrive together,
// so these accessors need no lock. The tables are const, and callers share them without copying.
const LanguageTable& dutch() {
  static const LanguageTable t = make_dutch();
  return t;
}

// 5. Consent texts ---------------------------------------------------------------------

constexpr std::string_view consent_french =
    "Crate Opener Arena et ses partenaires peuvent collecter et traiter des données personnelles, telles que "
    "les identifiants de votre appareil, des données démographiques et des données sur vos centres d'intérêt, "
    "afin d'améliorer le jeu et de vous montrer des publicités adaptées à vos intérêts. En acceptant, vous "
    "confirmez avoir plus de 16 ans et consentez au traitement de vos données personnelles. Vous pouvez "
    "retirer votre consentement à tout moment en revenant sur cet écran depuis le profil du joueur, sur "
    "l'écran principal.";

// German has a consent text but no language table: a German system gets this screen in German
// while table_for returns nullptr. The quoted pieces are joined as they stand, so each needs its
// space at the end; without it, demografische and Daten would run together.
constexpr std::string_view consent_german =
    "Crate Opener Arena und seine Partner können personenbezogene Daten wie Gerätekennungen, demografische "
    "Daten und Interessensdaten erheben und verarbeiten, um das Spiel zu verbessern und dir Werbung zu zeigen, "
    "die deinen Interessen entspricht. Mit deiner Zustimmung bestätigst du, dass du älter als 16 Jahre bist, "
    "und willigst in die Verarbeitung deiner personenbezogenen Daten ein. Du kannst deine Einwilligung "
    "jederzeit widerrufen, indem du über das Spielerprofil auf dem Hauptbildschirm zu diesem Bildschirm "
    "zurückkehrst.";

// Italian likewise has no table, only this text. All five consent texts state the age of 16, so a
// change of that age has to be made in each of them.
constexpr std::string_view consent_italian =
    "Crate Opener Arena e i suoi partner possono raccogliere e trattare dati personali, come gli "
    "identificatori del dispositivo, dati demografici e dati sui tuoi interessi, per migliorare il gioco e "
    "mostrarti annunci pubblicitari in linea con i tuoi interessi. Accettando, confermi di avere più di 16 "
    "anni e acconsenti al trattamento dei tuoi dati personali. Puoi revocare il consenso in qualsiasi "
    "momento tornando a questa schermata dal profilo del giocatore nella schermata principale.";

// Each consent text also tells the player to withdraw consent through the player profile on the
// main screen. If that way in moves, all five need rewording.
constexpr std::string_view consent_polish =
    "Crate Opener Arena i jej partnerzy mogą zbierać i przetwarzać dane osobowe, takie jak identyfikatory "
    "urządzenia, dane demograficzne i dane o zainteresowaniach, aby ulepszać grę i wyświetlać reklamy "
    "dopasowane do Twoich zainteresowań. Akceptując, potwierdzasz, że masz ukończone 16 lat, i wyrażasz "
    "zgodę na przetwarzanie swoich danych osobowych. Zgodę możesz wycofać w każdej chwili, wracając do tego "
    "ekranu przez profil gracza na ekranie głównym.";

// Spanish and French are the two languages with both a consent text and a table. The text is kept
// outside LanguageTable because German, Italian and Polish have no table to hold it.
constexpr std::string_view consent_spanish =
    "Crate Opener Arena y sus socios pueden recopilar y tratar datos personales, como los identificadores "
    "del dispositivo, datos demográficos y datos sobre tus intereses, para mejorar el juego y mostrarte "
    "anuncios acordes con tus intereses. Al aceptar, confirmas que tienes más de 16 años y consientes el "
    "tratamiento de tus datos personales. Puedes retirar tu consentimiento en cualquier momento volviendo a "
    "esta pantalla desde el perfil del jugador en la pantalla principal.";

}  // namespace

// The result is nullptr for a language without a table, which is a normal answer and has to be
// tested before use. Otherwise it points to a shared table that the caller must not delete.
const LanguageTable* table_for(SystemLanguage language) {
  switch (language) {
    // Ukrainian shares the Russian table, so the table's name cannot tell which of the two
    // languages the system reported.
    case SystemLanguage::Russian:
    case SystemLanguage::Ukrainian: return &russian();
    case SystemLanguage::French: return &french();
    case SystemLanguage::Spanish: return &spanish();
    case SystemLanguage::Portuguese: return &portuguese();
    case SystemLanguage::Turkish: return &turkish();
    case SystemLanguage::Dutch: return &dutch();
    // English lands here, and so do German, Italian and Polish, although those three have a
    // consent text. A new table must get a case above, or no system language will reach it.
    default: return nullptr;
  }
}

// Gives the same objects as table_for, so pointers from the two can be compared. Russian appears
// once, although two system languages lead to it.
const std::vector<const LanguageTable*>& all_tables() {
  // The first call builds all six tables, unlike table_for, which builds just the one asked for.
  // The list is written by hand, so a new table must be added here as well as in table_for.
  static const std::vector<const LanguageTable*> tables{&russian(), &french(), &spanish(), &portuguese(), &turkish(),
                                                        &dutch()};
  return tables;
}

// Chosen separately from the table, so the two can disagree: Russian has a table but gives an
// empty text here, while Polish gives a text but has no table. The view refers to a constant and
// stays valid for the whole run.
std::string_view consent_text(SystemLanguage language) {
  switch (language) {
    case SystemLanguage::French: return consent_french;
    case SystemLanguage::German: return consent_german;
    case SystemLanguage::Italian: return consent_italian;
    case SystemLanguage::Polish: return consent_polish;
    case SystemLanguage::Spanish: return consent_spanish;
    // An empty view means there is no text of its own; gdpr_translate::start tests for that and
    // leaves the element alone, where setting it would blank the consent screen.
    default: return {};
  }
}

}  // namespace arena
