// Russian speaks to the player as "вы", like the table's own entries; Spanish, Turkish
// and German say "tú", "sen" and "du"; French says "vous" and Portuguese "você".
// Russian plurals follow the number, so a text with a number in it is written out
// for the number the game shows.
#include "l10n/screen_words.hpp"

namespace arena {

namespace {

// clang-format off
constexpr WordRow rows[] = {
    // The main menu
    {"BOXES", {"ЯЩИКИ", "COFFRES", "COFRES", "BAÚS", "SANDIKLAR", "KISTEN"}},
    {"FREE BOX", {"ПРОСТОЙ ЯЩИК", "COFFRE GRATUIT", "COFRE GRATIS", "BAÚ GRÁTIS", "BEDAVA SANDIK", "GRATISKISTE"}},
    {"MIDDLE BOX", {"СРЕДНИЙ ЯЩИК", "COFFRE MOYEN", "COFRE MEDIANO", "BAÚ MÉDIO", "ORTA SANDIK", "MITTLERE KISTE"}},
    {"MEGA BOX", {"МЕГАЯЩИК", "MÉGA COFFRE", "MEGACOFRE", "MEGABAÚ", "MEGA SANDIK", "MEGAKISTE"}},
    {"VIDEO BOX", {"ВИДЕОЯЩИК", "COFFRE VIDÉO", "COFRE DE VÍDEO", "BAÚ DE VÍDEO", "VİDEO SANDIĞI", "VIDEOKISTE"}},
    {"FREE", {"БЕСПЛАТНО", "GRATUIT", "GRATIS", "GRÁTIS", "ÜCRETSİZ", "GRATIS"}},
    {"WATCH AD", {"РЕКЛАМА", "VOIR UNE PUB", "VER ANUNCIO", "VER ANÚNCIO", "REKLAM İZLE", "WERBUNG"}},
    {"TROPHY ROAD", {"ПУТЬ К СЛАВЕ", "ROUTE DES TROPHÉES", "CAMINO DE TROFEOS", "CAMINHO DE TROFÉUS", "KUPA YOLU", "TROPHÄENPFAD"}},
    {"SEASON PASS", {"БОЕВОЙ ПРОПУСК", "PASSE DE SAISON", "PASE DE BATALLA", "PASSE DE BATALHA", "SEZON BİLETİ", "SAISONPASS"}},
    {"LEVEL", {"УРОВЕНЬ", "NIVEAU", "NIVEL", "NÍVEL", "SEVİYE", "STUFE"}},
    {"SHOP", {"МАГАЗИН", "BOUTIQUE", "TIENDA", "LOJA", "MAĞAZA", "SHOP"}},
    {"PROFILE", {"ПРОФИЛЬ", "PROFIL", "PERFIL", "PERFIL", "PROFİL", "PROFIL"}},
    {"QUESTS", {"ЗАДАНИЯ", "QUÊTES", "MISIONES", "MISSÕES", "GÖREVLER", "AUFGABEN"}},
    {"COMING SOON", {"СКОРО", "BIENTÔT", "PRÓXIMAMENTE", "EM BREVE", "YAKINDA", "DEMNÄCHST"}},
    {"TROPHIES", {"КУБКИ", "TROPHÉES", "TROFEOS", "TROFÉUS", "KUPALAR", "TROPHÄEN"}},
    // Every screen's way back, and the collection
    {"BACK", {"НАЗАД", "RETOUR", "ATRÁS", "VOLTAR", "GERİ", "ZURÜCK"}},
    {"CHARACTERS", {"ПЕРСОНАЖИ", "PERSONNAGES", "PERSONAJES", "PERSONAGENS", "KARAKTERLER", "CHARAKTERE"}},
    {"LOCKED", {"ЕЩЁ НЕ ОТКРЫТЫ", "VERROUILLÉS", "BLOQUEADOS", "BLOQUEADOS", "KİLİTLİ", "GESPERRT"}},
    {"UNLOCK", {"ОТКРЫТЬ", "DÉBLOQUER", "DESBLOQUEAR", "DESBLOQUEAR", "KİLİDİ AÇ", "FREISCHALTEN"}},
    {"MAX", {"МАКС.", "MAX", "MÁX.", "MÁX.", "MAKS.", "MAX"}},
    // A box and what it gave
    {"ITEMS", {"ПРЕДМЕТЫ", "OBJETS", "OBJETOS", "ITENS", "NESNELER", "GEGENSTÄNDE"}},
    {"NEW CHARACTER!", {"НОВЫЙ ПЕРСОНАЖ!", "NOUVEAU PERSONNAGE !", "¡NUEVO PERSONAJE!", "NOVO PERSONAGEM!", "YENİ KARAKTER!", "NEUER CHARAKTER!"}},
    {"TAP TAP!", {"НАЖИМАЙТЕ!", "TOUCHEZ !", "¡TOCA, TOCA!", "TOQUE, TOQUE!", "DOKUN DOKUN!", "TIPP, TIPP!"}},
    {"BOX REWARDS", {"НАГРАДЫ ИЗ ЯЩИКА", "CONTENU DU COFFRE", "PREMIOS DEL COFRE", "PRÊMIOS DO BAÚ", "SANDIK ÖDÜLLERİ", "INHALT DER KISTE"}},
    {"NEW!", {"НОВЫЙ!", "NOUVEAU !", "¡NUEVO!", "NOVO!", "YENİ!", "NEU!"}},
    // The shop
    {"MORE GAMES", {"ДРУГИЕ ИГРЫ", "AUTRES JEUX", "MÁS JUEGOS", "MAIS JOGOS", "DİĞER OYUNLAR", "MEHR SPIELE"}},
    {"DAILY BOX", {"ЯЩИК ДНЯ", "COFFRE DU JOUR", "COFRE DIARIO", "BAÚ DIÁRIO", "GÜNLÜK SANDIK", "TAGESKISTE"}},
    {"FREE TODAY", {"СЕГОДНЯ БЕСПЛАТНО", "GRATUIT AUJOURD'HUI", "GRATIS HOY", "GRÁTIS HOJE", "BUGÜN ÜCRETSİZ", "HEUTE GRATIS"}},
    {"TAKEN", {"ПОЛУЧЕНО", "RÉCUPÉRÉ", "RECOGIDO", "RESGATADO", "ALINDI", "ABGEHOLT"}},
    {"COME BACK TOMORROW", {"ПРИХОДИТЕ ЗАВТРА", "REVENEZ DEMAIN", "VUELVE MAÑANA", "VOLTE AMANHÃ", "YARIN TEKRAR GEL", "KOMM MORGEN WIEDER"}},
    {"+300 COINS", {"+300 МОНЕТ", "+300 PIÈCES", "+300 MONEDAS", "+300 MOEDAS", "+300 ALTIN", "+300 MÜNZEN"}},
    {"+30 GEMS", {"+30 КРИСТАЛЛОВ", "+30 GEMMES", "+30 GEMAS", "+30 GEMAS", "+30 ELMAS", "+30 JUWELEN"}},
    {"NO VIDEO RIGHT NOW", {"СЕЙЧАС НЕТ ВИДЕО", "PAS DE VIDÉO POUR L'INSTANT", "NO HAY VÍDEOS AHORA", "SEM VÍDEOS NO MOMENTO", "ŞU AN VİDEO YOK", "GERADE KEIN VIDEO"}},
    {"POWER POINTS OF THE DAY", {"ОЧКИ СИЛЫ ДНЯ", "POINTS DE POUVOIR DU JOUR", "PUNTOS DE FUERZA DEL DÍA", "PONTOS DE PODER DO DIA", "GÜNÜN GÜÇ PUANLARI", "POWERPUNKTE DES TAGES"}},
    {"SOLD OUT", {"РАСПРОДАНО", "ÉPUISÉ", "AGOTADO", "ESGOTADO", "TÜKENDİ", "AUSVERKAUFT"}},
    // The season pass
    {"PASS", {"ПРОПУСК", "PASSE", "PASE", "PASSE", "BİLET", "PASS"}},
    {"SIMPLE", {"ПРОСТОЙ", "SIMPLE", "SIMPLE", "SIMPLES", "BASİT", "EINFACH"}},
    {"MIDDLE", {"СРЕДНИЙ", "MOYEN", "MEDIANO", "MÉDIO", "ORTA", "MITTEL"}},
    {"MEGA", {"МЕГА", "MÉGA", "MEGA", "MEGA", "MEGA", "MEGA"}},
    {"SKIN", {"СКИН", "TENUE", "ASPECTO", "TRAJE", "KOSTÜM", "SKIN"}},
    {"THE TOP TRACK IS LOCKED", {"ВЕРХНИЙ РЯД ЗАКРЫТ", "LA PISTE DU HAUT EST VERROUILLÉE", "LA FILA DE ARRIBA ESTÁ BLOQUEADA", "A TRILHA DE CIMA ESTÁ BLOQUEADA", "ÜST SIRA KİLİTLİ", "DIE OBERE REIHE IST GESPERRT"}},
    {"UNLOCK {}", {"ОТКРЫТЬ {}", "DÉBLOQUER {}", "DESBLOQUEAR {}", "DESBLOQUEAR {}", "KİLİDİ AÇ {}", "FREISCHALTEN {}"}},
    {"Costs 169 gems \u00b7 you must hold at least 170", {"Стоит 169 кристаллов \u00b7 нужно иметь не меньше 170", "Coûte 169 gemmes \u00b7 il faut en avoir au moins 170", "Cuesta 169 gemas \u00b7 necesitas tener al menos 170", "Custa 169 gemas \u00b7 você precisa ter pelo menos 170", "169 elmas tutar \u00b7 en az 170 elmasın olmalı", "Kostet 169 Juwelen \u00b7 du brauchst mindestens 170"}},
    // The trophy road
    {"Claim the rewards in order, one at a time", {"Забирайте награды по порядку, по одной", "Récupérez les récompenses dans l'ordre, une à une", "Reclama las recompensas en orden, de una en una", "Resgate as recompensas em ordem, uma de cada vez", "Ödülleri sırayla, teker teker al", "Hol dir die Belohnungen der Reihe nach, eine nach der anderen"}},
    {"START", {"СТАРТ", "DÉPART", "INICIO", "INÍCIO", "BAŞLANGIÇ", "START"}},
    {"Win trophies in battle\nto reach each level", {"Выигрывайте кубки в боях,\nчтобы пройти каждый уровень", "Gagnez des trophées en combat\npour atteindre chaque niveau", "Gana trofeos en combate\npara llegar a cada nivel", "Ganhe troféus nas batalhas\npara alcançar cada nível", "Her seviyeye ulaşmak için\nsavaşlarda kupa kazan", "Gewinne Trophäen im Kampf,\num jede Stufe zu erreichen"}},
    // The leaderboard
    {"LEADERBOARD", {"СПИСОК ЛИДЕРОВ", "CLASSEMENT", "CLASIFICACIÓN", "CLASSIFICAÇÃO", "LİDERLİK TABLOSU", "BESTENLISTE"}},
    {"YOUR PLACE", {"ВАШЕ МЕСТО", "VOTRE PLACE", "TU PUESTO", "SUA POSIÇÃO", "SIRALAMAN", "DEIN PLATZ"}},
    {"BEAT THE LAST ROW TO ENTER THE TOP 20", {"ОБГОНИТЕ ПОСЛЕДНЮЮ СТРОКУ, ЧТОБЫ ПОПАСТЬ В ТОП-20", "DÉPASSEZ LA DERNIÈRE LIGNE POUR ENTRER DANS LE TOP 20", "SUPERA LA ÚLTIMA FILA PARA ENTRAR EN EL TOP 20", "SUPERE A ÚLTIMA LINHA PARA ENTRAR NO TOP 20", "İLK 20'YE GİRMEK İÇİN SON SIRAYI GEÇ", "ÜBERHOLE DIE LETZTE ZEILE, UM IN DIE TOP 20 ZU KOMMEN"}},
    // Battles
    {"FINDING OPPONENTS...", {"ПОИСК СОПЕРНИКОВ...", "RECHERCHE D'ADVERSAIRES...", "BUSCANDO RIVALES...", "PROCURANDO OPONENTES...", "RAKİP ARANIYOR...", "GEGNER WERDEN GESUCHT..."}},
    {"PLACE", {"МЕСТО", "CLASSEMENT", "PUESTO", "POSIÇÃO", "SIRALAMA", "PLATZ"}},
    {"PASS POINTS", {"ОЧКИ ПРОПУСКА", "POINTS DE PASSE", "PUNTOS DE PASE", "PONTOS DE PASSE", "BİLET PUANI", "PASSPUNKTE"}},
    {"YOU", {"ВЫ", "VOUS", "TÚ", "VOCÊ", "SEN", "DU"}},
    {"VS", {"VS", "VS", "VS", "VS", "VS", "VS"}},
    {"REWARD!", {"НАГРАДА!", "RÉCOMPENSE !", "¡RECOMPENSA!", "RECOMPENSA!", "ÖDÜL!", "BELOHNUNG!"}},
    {"+5 GEMS", {"+5 КРИСТАЛЛОВ", "+5 GEMMES", "+5 GEMAS", "+5 GEMAS", "+5 ELMAS", "+5 JUWELEN"}},
    {"OK", {"ОК", "OK", "OK", "OK", "TAMAM", "OK"}},
    // The consent screen's buttons (its text and question are the tables' own)
    {"PRIVACY POLICY", {"ПОЛИТИКА КОНФИДЕНЦИАЛЬНОСТИ", "POLITIQUE DE CONFIDENTIALITÉ", "POLÍTICA DE PRIVACIDAD", "POLÍTICA DE PRIVACIDADE", "GİZLİLİK POLİTİKASI", "DATENSCHUTZERKLÄRUNG"}},
    {"DECLINE", {"ОТКАЗАТЬСЯ", "REFUSER", "RECHAZAR", "RECUSAR", "REDDET", "ABLEHNEN"}},
    {"ACCEPT", {"ПРИНЯТЬ", "ACCEPTER", "ACEPTAR", "ACEITAR", "KABUL ET", "AKZEPTIEREN"}},
    // The odds of the next box and the box history; "{name}" is a name in force, in capitals
    {"ODDS OF THE NEXT BOX", {"ШАНСЫ СЛЕДУЮЩЕГО ЯЩИКА", "CHANCES DU PROCHAIN COFFRE", "PROBABILIDADES DEL PRÓXIMO COFRE", "CHANCES DO PRÓXIMO BAÚ", "SONRAKİ SANDIĞIN ŞANSLARI", "CHANCEN DER NÄCHSTEN KISTE"}},
    {"BOX HISTORY", {"ИСТОРИЯ ЯЩИКОВ", "HISTORIQUE DES COFFRES", "HISTORIAL DE COFRES", "HISTÓRICO DE BAÚS", "SANDIK GEÇMİŞİ", "KISTENVERLAUF"}},
    {"ULTIMATE BOX", {"УЛЬТРАЯЩИК", "COFFRE ULTIME", "COFRE DEFINITIVO", "BAÚ SUPREMO", "NİHAİ SANDIK", "ULTIMATIVE KISTE"}},
    {"ULTIMATE", {"УЛЬТРА", "ULTIME", "DEFINITIVO", "SUPREMO", "NİHAİ", "ULTIMATIV"}},
    {"VIDEO", {"ВИДЕО", "VIDÉO", "VÍDEO", "VÍDEO", "VİDEO", "VIDEO"}},
    {"MAIN MENU", {"ГЛАВНОЕ МЕНЮ", "MENU PRINCIPAL", "MENÚ PRINCIPAL", "MENU PRINCIPAL", "ANA MENÜ", "HAUPTMENÜ"}},
    {"POWER POINTS", {"ОЧКИ СИЛЫ", "POINTS DE POUVOIR", "PUNTOS DE FUERZA", "PONTOS DE PODER", "GÜÇ PUANLARI", "POWERPUNKTE"}},
    {"NEW CHARACTER", {"НОВЫЙ ПЕРСОНАЖ", "NOUVEAU PERSONNAGE", "NUEVO PERSONAJE", "NOVO PERSONAGEM", "YENİ KARAKTER", "NEUER CHARAKTER"}},
    {"SUPER RARE", {"СВЕРХРЕДКИЙ", "SUPER RARE", "SUPERESPECIAL", "SUPER RARO", "SÜPER ENDER", "SUPERSELTEN"}},
    {"NOTHING MORE", {"БОЛЬШЕ НИЧЕГО", "RIEN DE PLUS", "NADA MÁS", "NADA MAIS", "BAŞKA BİR ŞEY YOK", "SONST NICHTS"}},
    {"YOUR LUCK", {"ВАША УДАЧА", "VOTRE CHANCE", "TU SUERTE", "SUA SORTE", "ŞANSIN", "DEIN GLÜCK"}},
    {"THIS WILL BE BOX {n} OF YOUR HISTORY", {"ЭТО БУДЕТ ЯЩИК № {n} В ВАШЕЙ ИСТОРИИ", "CE SERA LE COFFRE N° {n} DE VOTRE HISTORIQUE", "SERÁ EL COFRE N.º {n} DE TU HISTORIAL", "ESTE SERÁ O BAÚ Nº {n} DO SEU HISTÓRICO", "BU, GEÇMİŞİNDEKİ {n}. SANDIK OLACAK", "DAS WIRD KISTE NR. {n} IN DEINEM VERLAUF"}},
    {"THE NEXT FORCED CHARACTER COMES AT BOX {n}: {name}", {"СЛЕДУЮЩИЙ ГАРАНТИРОВАННЫЙ ПЕРСОНАЖ — В ЯЩИКЕ № {n}: {name}", "LE PROCHAIN PERSONNAGE GARANTI ARRIVE AU COFFRE N° {n} : {name}", "EL PRÓXIMO PERSONAJE GARANTIZADO LLEGA EN EL COFRE N.º {n}: {name}", "O PRÓXIMO PERSONAGEM GARANTIDO VEM NO BAÚ Nº {n}: {name}", "SIRADAKİ GARANTİ KARAKTER {n}. SANDIKTA: {name}", "DER NÄCHSTE SICHERE CHARAKTER KOMMT IN KISTE NR. {n}: {name}"}},
    {"THIS BOX BRINGS {name} FOR SURE", {"ЭТОТ ЯЩИК ТОЧНО ПРИНЕСЁТ: {name}", "CE COFFRE APPORTE {name} À COUP SÛR", "ESTE COFRE TRAE SEGURO A {name}", "ESTE BAÚ TRAZ {name} COM CERTEZA", "BU SANDIKTAN KESİN {name} ÇIKACAK", "DIESE KISTE BRINGT SICHER {name}"}},
    {"NO FORCED CHARACTER IS LEFT TO COME", {"ГАРАНТИРОВАННЫХ ПЕРСОНАЖЕЙ БОЛЬШЕ НЕ БУДЕТ", "PLUS AUCUN PERSONNAGE GARANTI À VENIR", "NO QUEDAN PERSONAJES GARANTIZADOS POR LLEGAR", "NÃO HÁ MAIS PERSONAGENS GARANTIDOS POR VIR", "GELECEK GARANTİ KARAKTER KALMADI", "KEIN SICHERER CHARAKTER MEHR ÜBRIG"}},
    {"A FORCED LEGENDARY COMES AT BOX {n}: {name}", {"ГАРАНТИРОВАННЫЙ ЛЕГЕНДАРНЫЙ — В ЯЩИКЕ № {n}: {name}", "UN LÉGENDAIRE GARANTI ARRIVE AU COFFRE N° {n} : {name}", "UN LEGENDARIO GARANTIZADO LLEGA EN EL COFRE N.º {n}: {name}", "UM LENDÁRIO GARANTIDO VEM NO BAÚ Nº {n}: {name}", "GARANTİ EFSANEVİ {n}. SANDIKTA: {name}", "EIN SICHERER LEGENDÄRER KOMMT IN KISTE NR. {n}: {name}"}},
    {"A CHARACTER ROLL EVERY SEVENTH BOX: IN {in} BOXES, AT BOX {n}", {"ШАНС НА ПЕРСОНАЖА В КАЖДОМ СЕДЬМОМ ЯЩИКЕ: ЯЩИК № {n}, ОСТАЛОСЬ ЯЩИКОВ: {in}", "UN TIRAGE DE PERSONNAGE TOUS LES SEPT COFFRES : DANS {in} COFFRES, AU COFFRE N° {n}", "UNA TIRADA DE PERSONAJE CADA SIETE COFRES: DENTRO DE {in} COFRES, EN EL COFRE N.º {n}", "UM SORTEIO DE PERSONAGEM A CADA SETE BAÚS: EM {in} BAÚS, NO BAÚ Nº {n}", "HER YEDİNCİ SANDIKTA KARAKTER ŞANSI: {in} SANDIK SONRA, {n}. SANDIKTA", "ALLE SIEBEN KISTEN EIN WURF AUF EINEN CHARAKTER: IN {in} KISTEN, BEI KISTE NR. {n}"}},
    {"THIS BOX ROLLS FOR A CHARACTER", {"В ЭТОМ ЯЩИКЕ ЕСТЬ ШАНС НА ПЕРСОНАЖА", "CE COFFRE TENTE UN PERSONNAGE", "ESTE COFRE TIRA POR UN PERSONAJE", "ESTE BAÚ SORTEIA UM PERSONAGEM", "BU SANDIKTA KARAKTER ŞANSI VAR", "DIESE KISTE WÜRFELT UM EINEN CHARAKTER"}},
    {"THE ULTIMATE BOX TRIES FOR A CHARACTER EVERY TIME", {"УЛЬТРАЯЩИК КАЖДЫЙ РАЗ ДАЁТ ШАНС НА ПЕРСОНАЖА", "LE COFFRE ULTIME TENTE UN PERSONNAGE À CHAQUE FOIS", "EL COFRE DEFINITIVO TIRA POR UN PERSONAJE CADA VEZ", "O BAÚ SUPREMO SORTEIA UM PERSONAGEM TODA VEZ", "NİHAİ SANDIK HER SEFERİNDE KARAKTER ŞANSI VERİR", "DIE ULTIMATIVE KISTE WÜRFELT JEDES MAL UM EINEN CHARAKTER"}},
    {"{lo} – {hi} EACH", {"ПО {lo} – {hi}", "{lo} – {hi} CHACUN", "{lo} – {hi} CADA UNO", "{lo} – {hi} CADA", "HER BİRİNE {lo} – {hi}", "JE {lo} – {hi}"}},
    {"POINTS FOR {k} OF YOUR {n} CHARACTERS: {p} FOR EACH ONE", {"ОЧКИ ДЛЯ {k} ИЗ ВАШИХ ПЕРСОНАЖЕЙ (ВСЕГО {n}): ПО {p} КАЖДОМУ", "DES POINTS POUR {k} DE VOS {n} PERSONNAGES : {p} CHACUN", "PUNTOS PARA {k} DE TUS {n} PERSONAJES: {p} PARA CADA UNO", "PONTOS PARA {k} DOS SEUS {n} PERSONAGENS: {p} PARA CADA UM", "{n} KARAKTERİNDEN {k} TANESİNE PUAN: HER BİRİNE {p}", "PUNKTE FÜR {k} DEINER {n} CHARAKTERE: JE {p}"}},
    {"{p} · EACH {each}", {"{p} · ПО {each}", "{p} · {each} CHACUN", "{p} · {each} CADA UNO", "{p} · {each} CADA", "{p} · HER BİRİNE {each}", "{p} · JE {each}"}},
    {"{name} FOR SURE", {"{name} НАВЕРНЯКА", "{name} À COUP SÛR", "{name} SEGURO", "{name} COM CERTEZA", "KESİN {name}", "SICHER {name}"}},
    {"GEMS {lo} – {hi}", {"КРИСТАЛЛЫ {lo} – {hi}", "GEMMES {lo} – {hi}", "GEMAS {lo} – {hi}", "GEMAS {lo} – {hi}", "ELMAS {lo} – {hi}", "JUWELEN {lo} – {hi}"}},
    {"OPEN A BOX AND YOUR LUCK IS SHOWN HERE AGAINST THE ODDS", {"ОТКРОЙТЕ ЯЩИК, И ЗДЕСЬ ВАША УДАЧА БУДЕТ СРАВНЕНА С ШАНСАМИ", "OUVREZ UN COFFRE ET VOTRE CHANCE S'AFFICHE ICI FACE AUX PROBABILITÉS", "ABRE UN COFRE Y AQUÍ VERÁS TU SUERTE FRENTE A LAS PROBABILIDADES", "ABRA UM BAÚ E SUA SORTE APARECE AQUI DIANTE DAS CHANCES", "BİR SANDIK AÇ, ŞANSIN BURADA OLASILIKLARLA KARŞILAŞTIRILSIN", "ÖFFNE EINE KISTE, DANN SIEHST DU HIER DEIN GLÜCK NEBEN DEN CHANCEN"}},
    {"{n} BOXES OPENED, {found} NEW CHARACTERS FROM THEM", {"ОТКРЫТО ЯЩИКОВ: {n}, НОВЫХ ПЕРСОНАЖЕЙ ИЗ НИХ: {found}", "{n} COFFRES OUVERTS, {found} NOUVEAUX PERSONNAGES", "{n} COFRES ABIERTOS, {found} PERSONAJES NUEVOS DE ELLOS", "{n} BAÚS ABERTOS, {found} PERSONAGENS NOVOS DELES", "{n} SANDIK AÇILDI, İÇLERİNDEN {found} YENİ KARAKTER ÇIKTI", "{n} KISTEN GEÖFFNET, {found} NEUE CHARAKTERE DARAUS"}},
    {"THE ODDS EXPECTED {expected}", {"ПО ШАНСАМ ОЖИДАЛОСЬ: {expected}", "LES PROBABILITÉS EN PRÉVOYAIENT {expected}", "LAS PROBABILIDADES ESPERABAN {expected}", "AS CHANCES PREVIAM {expected}", "OLASILIKLARA GÖRE BEKLENEN: {expected}", "ERWARTET WAREN {expected}"}},
    {"{kind}: {n} OPENED, {found} WITH A CHARACTER, {expected} EXPECTED", {"{kind}: ОТКРЫТО {n}, С ПЕРСОНАЖЕМ {found}, ОЖИДАЛОСЬ {expected}", "{kind} : {n} OUVERTS, {found} AVEC UN PERSONNAGE, {expected} PRÉVUS", "{kind}: {n} ABIERTOS, {found} CON PERSONAJE, {expected} ESPERADOS", "{kind}: {n} ABERTOS, {found} COM PERSONAGEM, {expected} PREVISTOS", "{kind}: {n} AÇILDI, {found} KARAKTERLİ, BEKLENEN {expected}", "{kind}: {n} GEÖFFNET, {found} MIT CHARAKTER, {expected} ERWARTET"}},
    {"LUCKIER THAN THE ODDS", {"УДАЧЛИВЕЕ, ЧЕМ ОБЕЩАЛИ ШАНСЫ", "PLUS CHANCEUX QUE PRÉVU", "MÁS SUERTE DE LO ESPERADO", "MAIS SORTE QUE O PREVISTO", "OLASILIKLARDAN DAHA ŞANSLI", "MEHR GLÜCK ALS ERWARTET"}},
    {"LESS LUCKY THAN THE ODDS", {"МЕНЕЕ УДАЧЛИВО, ЧЕМ ОБЕЩАЛИ ШАНСЫ", "MOINS CHANCEUX QUE PRÉVU", "MENOS SUERTE DE LO ESPERADO", "MENOS SORTE QUE O PREVISTO", "OLASILIKLARDAN DAHA ŞANSSIZ", "WENIGER GLÜCK ALS ERWARTET"}},
    {"JUST AS THE ODDS SAID", {"ТОЧНО ПО ШАНСАМ", "EXACTEMENT COMME PRÉVU", "JUSTO COMO SE ESPERABA", "EXATAMENTE COMO PREVISTO", "TAM OLASILIKLARIN DEDİĞİ GİBİ", "GENAU WIE ERWARTET"}},
    {"NO BOX OPENED YET", {"ЯЩИКИ ЕЩЁ НЕ ОТКРЫВАЛИСЬ", "AUCUN COFFRE OUVERT POUR L'INSTANT", "TODAVÍA NO HAS ABIERTO NINGÚN COFRE", "NENHUM BAÚ ABERTO AINDA", "HENÜZ SANDIK AÇILMADI", "NOCH KEINE KISTE GEÖFFNET"}},
    {"NEWER", {"НОВЕЕ", "PLUS RÉCENTS", "MÁS NUEVOS", "MAIS NOVOS", "DAHA YENİ", "NEUER"}},
    {"OLDER", {"СТАРЕЕ", "PLUS ANCIENS", "MÁS ANTIGUOS", "MAIS ANTIGOS", "DAHA ESKİ", "ÄLTER"}},
    {"{n} BOXES", {"ЯЩИКОВ: {n}", "{n} COFFRES", "{n} COFRES", "{n} BAÚS", "{n} SANDIK", "{n} KISTEN"}},
    {"{n} {rarity}", {"{rarity}: {n}", "{rarity} : {n}", "{rarity}: {n}", "{rarity}: {n}", "{rarity}: {n}", "{rarity}: {n}"}},
    {"{kind} {n}", {"{kind}: {n}", "{kind} : {n}", "{kind}: {n}", "{kind}: {n}", "{kind}: {n}", "{kind}: {n}"}},
    {"BOX {n}", {"ЯЩИК {n}", "COFFRE {n}", "COFRE {n}", "BAÚ {n}", "SANDIK {n}", "KISTE {n}"}},
    {"COINS {n}", {"МОНЕТЫ {n}", "PIÈCES {n}", "MONEDAS {n}", "MOEDAS {n}", "ALTIN {n}", "MÜNZEN {n}"}},
    {"GEMS {n}", {"КРИСТАЛЛЫ {n}", "GEMMES {n}", "GEMAS {n}", "GEMAS {n}", "ELMAS {n}", "JUWELEN {n}"}},
    {"POWER POINTS +{n}", {"ОЧКИ СИЛЫ +{n}", "POINTS DE POUVOIR +{n}", "PUNTOS DE FUERZA +{n}", "PONTOS DE PODER +{n}", "GÜÇ PUANI +{n}", "POWERPUNKTE +{n}"}},
    {"NEW: {name}", {"НОВЫЙ: {name}", "NOUVEAU : {name}", "NUEVO: {name}", "NOVO: {name}", "YENİ: {name}", "NEU: {name}"}},
    {"{from} – {to} OF {n}", {"{from} – {to} ИЗ {n}", "{from} – {to} SUR {n}", "{from} – {to} DE {n}", "{from} – {to} DE {n}", "{n} İÇİNDEN {from} – {to}", "{from} – {to} VON {n}"}},
    // The settings
    {"SETTINGS", {"НАСТРОЙКИ", "PARAMÈTRES", "AJUSTES", "CONFIGURAÇÕES", "AYARLAR", "EINSTELLUNGEN"}},
    {"SOUND", {"ЗВУК", "SON", "SONIDO", "SOM", "SES", "TON"}},
    {"MUTE", {"БЕЗ ЗВУКА", "COUPER", "SILENCIAR", "SILENCIAR", "SESSİZ", "STUMMSCHALTEN"}},
    {"MUTED", {"ЗВУК ВЫКЛ.", "COUPÉ", "SILENCIADO", "SILENCIADO", "SESSİZDE", "STUMM"}},
    {"MUSIC", {"МУЗЫКА", "MUSIQUE", "MÚSICA", "MÚSICA", "MÜZİK", "MUSIK"}},
    {"LANGUAGE", {"ЯЗЫК", "LANGUE", "IDIOMA", "IDIOMA", "DİL", "SPRACHE"}},
    {"SYSTEM", {"СИСТЕМНЫЙ", "SYSTÈME", "SISTEMA", "SISTEMA", "SİSTEM", "SYSTEM"}},
    {"Takes effect at the next start", {"Вступит в силу при следующем запуске", "Prend effet au prochain démarrage", "Se aplicará en el próximo inicio", "Vale a partir da próxima abertura", "Bir sonraki açılışta geçerli olur", "Gilt ab dem nächsten Start"}},
    {"FULL SCREEN", {"ПОЛНЫЙ ЭКРАН", "PLEIN ÉCRAN", "PANTALLA COMPLETA", "TELA CHEIA", "TAM EKRAN", "VOLLBILD"}},
    {"ON", {"ВКЛ.", "OUI", "SÍ", "SIM", "AÇIK", "AN"}},
    {"OFF", {"ВЫКЛ.", "NON", "NO", "NÃO", "KAPALI", "AUS"}},
    {"REMINDERS", {"НАПОМИНАНИЯ", "RAPPELS", "RECORDATORIOS", "LEMBRETES", "HATIRLATICILAR", "ERINNERUNGEN"}},
    {"REDUCE MOTION", {"МЕНЬШЕ АНИМАЦИИ", "MOINS D'ANIMATIONS", "REDUCIR MOVIMIENTO", "REDUZIR MOVIMENTO", "HAREKETİ AZALT", "WENIGER BEWEGUNG"}},
    {"PROFILE & CONSENT", {"ПРОФИЛЬ И СОГЛАСИЕ", "PROFIL ET CONSENTEMENT", "PERFIL Y CONSENTIMIENTO", "PERFIL E CONSENTIMENTO", "PROFİL VE ONAY", "PROFIL & EINWILLIGUNG"}},
    {"QUIT GAME", {"ВЫЙТИ ИЗ ИГРЫ", "QUITTER LE JEU", "SALIR DEL JUEGO", "SAIR DO JOGO", "OYUNDAN ÇIK", "SPIEL BEENDEN"}},
    // Notices about the profile
    {"PROGRESS IS NOT BEING SAVED", {"ПРОГРЕСС НЕ СОХРАНЯЕТСЯ", "LA PROGRESSION N'EST PAS SAUVEGARDÉE", "NO SE ESTÁ GUARDANDO EL PROGRESO", "O PROGRESSO NÃO ESTÁ SENDO SALVO", "İLERLEME KAYDEDİLMİYOR", "FORTSCHRITT WIRD NICHT GESPEICHERT"}},
    {"A FRESH START", {"НОВОЕ НАЧАЛО", "UN NOUVEAU DÉPART", "UN NUEVO COMIENZO", "UM NOVO COMEÇO", "YENİ BİR BAŞLANGIÇ", "EIN NEUANFANG"}},
    {"Your old profile could not be read. It was kept at {}.", {"Не удалось прочитать прежний профиль. Он сохранён здесь: {}.", "Votre ancien profil n'a pas pu être lu. Il a été conservé ici : {}.", "No se pudo leer tu perfil anterior. Se ha guardado en {}.", "Não foi possível ler seu perfil anterior. Ele foi guardado em {}.", "Eski profilin okunamadı. Şurada saklandı: {}.", "Dein altes Profil konnte nicht gelesen werden. Es wurde unter {} aufbewahrt."}},
    {"PROGRESS NOT SAVED", {"ПРОГРЕСС НЕ СОХРАНЁН", "PROGRESSION NON SAUVEGARDÉE", "PROGRESO NO GUARDADO", "PROGRESSO NÃO SALVO", "İLERLEME KAYDEDİLMEDİ", "FORTSCHRITT NICHT GESPEICHERT"}},
    {"The progress of this session could not be saved: {}", {"Не удалось сохранить прогресс этой игры: {}", "La progression de cette session n'a pas pu être sauvegardée : {}", "No se pudo guardar el progreso de esta sesión: {}", "Não foi possível salvar o progresso desta sessão: {}", "Bu oturumdaki ilerleme kaydedilemedi: {}", "Der Fortschritt dieser Sitzung konnte nicht gespeichert werden: {}"}},
    {"LINK NOT OPENED", {"ССЫЛКА НЕ ОТКРЫЛАСЬ", "LIEN NON OUVERT", "NO SE ABRIÓ EL ENLACE", "O LINK NÃO ABRIU", "BAĞLANTI AÇILMADI", "LINK NICHT GEÖFFNET"}},
    {"This link is not a web address, so it was not opened.", {"Эта ссылка не ведёт на веб-страницу, поэтому она не открыта.", "Ce lien n'est pas une adresse web, il n'a donc pas été ouvert.", "Este enlace no es una dirección web, así que no se abrió.", "Este link não é um endereço da web, por isso não foi aberto.", "Bu bağlantı bir web adresi değil, bu yüzden açılmadı.", "Dieser Link ist keine Webadresse und wurde deshalb nicht geöffnet."}},
    {"Nothing on this computer opens links ({}; the xdg-utils package has a program for it). The address is {}", {"На этом компьютере нечем открывать ссылки ({}; такая программа есть в пакете xdg-utils). Адрес: {}", "Rien sur cet ordinateur n'ouvre les liens ({} ; le paquet xdg-utils en fournit un). L'adresse est {}", "Nada en este ordenador abre enlaces ({}; el paquete xdg-utils trae un programa para ello). La dirección es {}", "Nada neste computador abre links ({}; o pacote xdg-utils tem um programa para isso). O endereço é {}", "Bu bilgisayarda bağlantıları açan bir program yok ({}; xdg-utils paketinde bunun için bir program var). Adres: {}", "Auf diesem Computer öffnet nichts Links ({}; das Paket xdg-utils hat ein Programm dafür). Die Adresse ist {}"}},
    {"The link could not be opened: {}. The address is {}", {"Не удалось открыть ссылку: {}. Адрес: {}", "Le lien n'a pas pu être ouvert : {}. L'adresse est {}", "No se pudo abrir el enlace: {}. La dirección es {}", "Não foi possível abrir o link: {}. O endereço é {}", "Bağlantı açılamadı: {}. Adres: {}", "Der Link konnte nicht geöffnet werden: {}. Die Adresse ist {}"}},
    // The desktop's stand-in advert
    {"ADVERT", {"РЕКЛАМА", "PUB", "ANUNCIO", "ANÚNCIO", "REKLAM", "WERBUNG"}},
    {"CLOSE", {"ЗАКРЫТЬ", "FERMER", "CERRAR", "FECHAR", "KAPAT", "SCHLIESSEN"}},
    {"WAIT {}", {"ЖДИТЕ {}", "ATTENDEZ {}", "ESPERA {}", "AGUARDE {}", "BEKLE {}", "WARTE {}"}},
    {"YOUR ADVERT HERE", {"ЗДЕСЬ МОГЛА БЫ БЫТЬ ВАША РЕКЛАМА", "VOTRE PUB ICI", "TU ANUNCIO AQUÍ", "SEU ANÚNCIO AQUI", "REKLAMINIZ BURADA", "DEINE WERBUNG HIER"}},
    {"A desktop has no ad network: this stands in for the advert a phone would show.", {"На компьютере нет рекламной сети: это замена рекламы, которую показал бы телефон.", "Un ordinateur n'a pas de régie publicitaire : ceci remplace la pub qu'afficherait un téléphone.", "Un ordenador no tiene red publicitaria: esto sustituye al anuncio que mostraría un teléfono.", "Um computador não tem rede de anúncios: isto substitui o anúncio que um celular mostraria.", "Bilgisayarda reklam ağı yok: bu, telefonun göstereceği reklamın yerini tutar.", "Ein Computer hat kein Werbenetzwerk: Dies ersetzt die Werbung, die ein Handy zeigen würde."}},
    {"Rewarded video", {"Видео с наградой", "Vidéo avec récompense", "Vídeo con recompensa", "Vídeo com recompensa", "Ödüllü video", "Video mit Belohnung"}},
    {"Full-screen advert", {"Полноэкранная реклама", "Pub en plein écran", "Anuncio a pantalla completa", "Anúncio em tela cheia", "Tam ekran reklam", "Vollbildwerbung"}},
    {"Watch to the end for your reward. Closing now gives no reward.", {"Досмотрите до конца, чтобы получить награду. Если закрыть сейчас, награды не будет.", "Regardez jusqu'au bout pour votre récompense. Fermer maintenant ne rapporte rien.", "Mira hasta el final para tu recompensa. Si cierras ahora, no hay recompensa.", "Assista até o fim para ganhar a recompensa. Fechar agora não dá recompensa.", "Ödül için sonuna kadar izle. Şimdi kapatırsan ödül yok.", "Schau bis zum Ende für deine Belohnung. Schließt du jetzt, gibt es keine."}},
    {"You can close this advert in a moment.", {"Эту рекламу можно будет закрыть через мгновение.", "Vous pourrez fermer cette pub dans un instant.", "Podrás cerrar este anuncio en un momento.", "Você poderá fechar este anúncio em instantes.", "Bu reklamı birazdan kapatabilirsin.", "Du kannst diese Werbung gleich schließen."}},
    {"Close the advert to go back to the game.", {"Закройте рекламу, чтобы вернуться в игру.", "Fermez la pub pour revenir au jeu.", "Cierra el anuncio para volver al juego.", "Feche o anúncio para voltar ao jogo.", "Oyuna dönmek için reklamı kapat.", "Schließe die Werbung, um zum Spiel zurückzukehren."}},
    // A press refused, and what a button says of itself; "{n}" is the number of points missing
    {"Not enough coins", {"Не хватает монет", "Pas assez de pièces", "No tienes suficientes monedas", "Moedas insuficientes", "Yeterli altının yok", "Nicht genug Münzen"}},
    {"Not enough gems", {"Не хватает кристаллов", "Pas assez de gemmes", "No tienes suficientes gemas", "Gemas insuficientes", "Yeterli elmasın yok", "Nicht genug Juwelen"}},
    {"No video right now", {"Сейчас нет видео", "Pas de vidéo pour l'instant", "No hay vídeos ahora", "Sem vídeos no momento", "Şu an video yok", "Gerade kein Video"}},
    {"1 more power point", {"Нужно ещё 1 очко силы", "Encore 1 point de pouvoir", "Falta 1 punto de fuerza", "Falta 1 ponto de poder", "1 güç puanı daha", "Noch 1 Powerpunkt"}},
    {"{n} more power points", {"Нужно ещё очков силы: {n}", "Encore {n} points de pouvoir", "Faltan {n} puntos de fuerza", "Faltam {n} pontos de poder", "{n} güç puanı daha", "Noch {n} Powerpunkte"}},
    {"MAX LEVEL", {"МАКС. УРОВЕНЬ", "NIVEAU MAX", "NIVEL MÁX.", "NÍVEL MÁX.", "MAKS. SEVİYE", "MAX. STUFE"}},
    {"LEVEL UP!", {"НОВЫЙ УРОВЕНЬ!", "NIVEAU SUPÉRIEUR !", "¡SUBES DE NIVEL!", "SUBIU DE NÍVEL!", "SEVİYE ATLADIN!", "STUFE AUFGESTIEGEN!"}},
    {"\u2714 SELECTED", {"\u2714 ВЫБРАН", "\u2714 CHOISI", "\u2714 ELEGIDO", "\u2714 ESCOLHIDO", "\u2714 SEÇİLDİ", "\u2714 GEWÄHLT"}},
    {"Trying again\u2026", {"Пробуем снова\u2026", "Nouvel essai\u2026", "Reintentando\u2026", "Tentando de novo\u2026", "Yeniden deneniyor\u2026", "Neuer Versuch\u2026"}},
<<<<<<< HEAD
    // Asking before gems are spent; "{price}" and "{left}" are the price and the gems left after
    {"OPEN A MEGA BOX?", {"ОТКРЫТЬ МЕГАЯЩИК?", "OUVRIR UN MÉGA COFFRE ?", "¿ABRIR UN MEGACOFRE?", "ABRIR UM MEGABAÚ?", "MEGA SANDIK AÇILSIN MI?", "MEGAKISTE ÖFFNEN?"}},
    {"UNLOCK THE TOP TRACK?", {"ОТКРЫТЬ ВЕРХНЮЮ ДОРОЖКУ?", "DÉBLOQUER LA PISTE DU HAUT ?", "¿DESBLOQUEAR LA FILA SUPERIOR?", "DESBLOQUEAR A TRILHA DE CIMA?", "ÜST YOLUN KİLİDİ AÇILSIN MI?", "OBERE REIHE FREISCHALTEN?"}},
    {"{} gems \u00b7 you will have {} left", {"Кристаллы: \u2212{} \u00b7 останется {}", "{} gemmes \u00b7 il vous en restera {}", "{} gemas \u00b7 te quedarán {}", "{} gemas \u00b7 você ficará com {}", "{} elmas \u00b7 geriye {} kalacak", "{} Juwelen \u00b7 dir bleiben {}"}},
    {"{price} gems \u00b7 you will have {left} left", {"Кристаллы: \u2212{price} \u00b7 останется {left}", "{price} gemmes \u00b7 il vous en restera {left}", "{price} gemas \u00b7 te quedarán {left}", "{price} gemas \u00b7 você ficará com {left}", "{price} elmas \u00b7 geriye {left} kalacak", "{price} Juwelen \u00b7 dir bleiben {left}"}},
    {"CANCEL", {"ОТМЕНА", "ANNULER", "CANCELAR", "CANCELAR", "İPTAL", "ABBRECHEN"}},
    {"CONFIRM", {"ПОДТВЕРДИТЬ", "CONFIRMER", "CONFIRMAR", "CONFIRMAR", "ONAYLA", "BESTÄTIGEN"}},
    // The profile card
    {"TOTAL TROPHIES", {"ВСЕГО КУБКОВ", "TOTAL DES TROPHÉES", "TROFEOS EN TOTAL", "TOTAL DE TROFÉUS", "TOPLAM KUPA", "TROPHÄEN GESAMT"}},
    {"CONSENT", {"СОГЛАСИЕ", "CONSENTEMENT", "CONSENTIMIENTO", "CONSENTIMENTO", "İZİN", "EINWILLIGUNG"}},
    {"NAME & CONSENT", {"ИМЯ И СОГЛАСИЕ", "NOM ET CONSENTEMENT", "NOMBRE Y CONSENTIMIENTO", "NOME E CONSENTIMENTO", "İSİM VE İZİN", "NAME & EINWILLIGUNG"}},
    {"ACCEPTED", {"ДАНО", "ACCEPTÉ", "ACEPTADO", "ACEITO", "VERİLDİ", "ERTEILT"}},
    {"DECLINED", {"ОТКАЗАНО", "REFUSÉ", "RECHAZADO", "RECUSADO", "REDDEDİLDİ", "ABGELEHNT"}},
    {"NOT ASKED YET", {"ЕЩЁ НЕ СПРОШЕНО", "PAS ENCORE DEMANDÉ", "AÚN NO PEDIDO", "AINDA NÃO PEDIDO", "HENÜZ SORULMADI", "NOCH NICHT GEFRAGT"}},
    // A locked character's card; "{n}" is the level of the road or the pass that brings it
    {"LOCKED CHARACTER", {"ЗАКРЫТЫЙ ПЕРСОНАЖ", "PERSONNAGE VERROUILLÉ", "PERSONAJE BLOQUEADO", "PERSONAGEM BLOQUEADO", "KİLİTLİ KARAKTER", "GESPERRTER CHARAKTER"}},
    {"WHERE TO GET IT", {"ГДЕ ПОЛУЧИТЬ", "OÙ L'OBTENIR", "DÓNDE CONSEGUIRLO", "ONDE CONSEGUIR", "NEREDEN ALINIR", "WO ZU FINDEN"}},
    {"Found in boxes", {"Выпадает из ящиков", "Se trouve dans les coffres", "Sale en los cofres", "Sai nos baús", "Sandıklardan çıkar", "Steckt in Kisten"}},
    {"Trophy road, level {n}", {"Путь к славе, уровень {n}", "Route des trophées, niveau {n}", "Camino de trofeos, nivel {n}", "Caminho de troféus, nível {n}", "Kupa yolu, seviye {n}", "Trophäenpfad, Stufe {n}"}},
    {"Season pass, level {n} (top track)", {"Боевой пропуск, уровень {n} (верхняя дорожка)", "Passe de saison, niveau {n} (piste du haut)", "Pase de batalla, nivel {n} (fila superior)", "Passe de batalha, nível {n} (trilha de cima)", "Sezon bileti, seviye {n} (üst yol)", "Saisonpass, Stufe {n} (obere Reihe)"}},
    {"Not on offer yet", {"Пока недоступен", "Pas encore proposé", "Aún no disponible", "Ainda não disponível", "Henüz sunulmuyor", "Noch nicht im Angebot"}},
=======
    // Where the player stands on the road and the pass, and a character won there
    {"YOU ARE HERE", {"ВЫ ЗДЕСЬ", "VOUS ÊTES ICI", "ESTÁS AQUÍ", "VOCÊ ESTÁ AQUI", "BURADASIN", "DU BIST HIER"}},
    {"TOTAL TROPHIES", {"ВСЕГО КУБКОВ", "TROPHÉES TOTAUX", "TROFEOS EN TOTAL", "TOTAL DE TROFÉUS", "TOPLAM KUPA", "TROPHÄEN GESAMT"}},
    {"CHARACTER'S TROPHIES", {"КУБКИ ПЕРСОНАЖА", "TROPHÉES DU PERSONNAGE", "TROFEOS DEL PERSONAJE", "TROFÉUS DO PERSONAGEM", "KARAKTERİN KUPALARI", "TROPHÄEN DES CHARAKTERS"}},
    {"TAP TO CONTINUE", {"НАЖМИТЕ, ЧТОБЫ ПРОДОЛЖИТЬ", "TOUCHEZ POUR CONTINUER", "TOCA PARA CONTINUAR", "TOQUE PARA CONTINUAR", "DEVAM ETMEK İÇİN DOKUN", "TIPPEN ZUM FORTFAHREN"}},
>>>>>>> road
};
// clang-format on

}  // namespace

// The span is a view of the table above, not a copy. The rows are constexpr at namespace scope, so
// the view stays valid for the whole run, and other static initializers may call this too. Its
// length comes from the array itself, so a new row needs no count changed here. Within a row the
// translations go by position: Russian, French, Spanish, Portuguese, Turkish, German, as in "BACK"
// with "НАЗАД", "RETOUR", "ATRÁS", "VOLTAR", "GERİ", "ZURÜCK". Two swapped entries would still
// compile and put one language's words under another.
std::span<const WordRow> screen_words() { return rows; }

}  // namespace arena
