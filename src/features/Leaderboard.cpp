/*
 * Shows a fixed table of rivals and fits the player into it by trophies. start() copies the day's
 * table into name_cups and show_rivals() writes it to the rows, noting the last row's trophies in
 * min_value. Each visit through go_to_leaderboards() reads the stored total and name, restores the
 * rivals and then overwrites at most one row. bind() has to run before these, as they write
 * through the element pointers it caches.
 */
#include "features/Leaderboard.hpp"

#include "battle/play.hpp"
#include "core/profile.hpp"
#include "services/check_connection.hpp"

namespace arena {

namespace {

// Rows listed in table order, which is not always descending.
const Leaderboard::Table days_by_five{
    {"PRQTDovan", 38254}, {"Morlevo", 38108},    {"Skiffy", 37558},      {"Ordano", 37246}, {"Ilek", 37166},
    {"Teemoo", 36865},    {"R.Vonk4", 36604},    {"VYX", 36412},         {"Brisko", 36214}, {"Tollo", 36124},
    {"qwzk", 36023},      {"Varnet", 35941},     {"Pexa", 35811},        {"Dorka", 35745},  {"#KW3ZHTRL", 35578},
    {"#8QMPXY4TD", 35478}, {"ZAP", 35210},       {"WUB", 34520},         {"Telvo", 34412},  {"Ruk", 34120},
};
const Leaderboard::Table days_by_four{
    {"Brisko", 38214},    {"Tollo", 38124},      {"qwzk", 38023},        {"Varnet", 37941}, {"Pexa", 37811},
    {"PRQTDovan", 37545}, {"Morlevo", 37432},    {"Skiffy", 37432},      {"Ordano", 37234}, {"Ilek", 37166},
    {"Teemoo", 36312},    {"R.Vonk4", 36215},    {"VYX", 35721},         {"Dorka", 34745},  {"#KW3ZHTRL", 34578},
    {"#8QMPXY4TD", 35478}, {"ZAP", 34210},       {"WUB", 33523},         {"Telvo", 33462},  {"Ruk", 33120},
};
const Leaderboard::Table days_by_three{
    {"qwzk", 39101},      {"Varnet", 38941},     {"Pexa", 38821},        {"ZAP", 38788},     {"Brisko", 38687},
    {"Tollo", 38541},     {"Skiffy", 38465},     {"Fjordel", 38411},     {"Ordano", 38364},  {"R.Vonk4", 38120},
    {"Ilek", 37845},      {"Teemoo", 37478},     {"PRQTDovan", 37339},   {"VYX", 37154},     {"Ulvra", 36847},
    {"Dorka", 36648},     {"#KW3ZHTRL", 36454},  {"Morlevo", 36412},     {"#8QMPXY4TD", 36784}, {"WUB", 36546},
};
const Leaderboard::Table odd_days{
    {"Brisko", 38487},    {"Skiffy", 38376},     {"Dorka", 38158},       {"ZAP", 37749},    {"Ruk", 37659},
    {"WUB", 37512},       {"Morlevo", 37310},    {"PRQTDovan", 37197},   {"Fjordel", 36815}, {"Telvo", 36458},
    {"#Ulmo", 36314},     {"Ilek", 36178},       {"Jaro", 36098},        {"roshak", 35977}, {"Tollo", 35841},
    {"#8QMPXY4TD", 35741}, {"VYX", 35419},       {"Ordano", 35194},      {"Ulvra", 34784},  {"Pexa", 34587},
};
const Leaderboard::Table even_days{
    {"#Ulmo", 38974},     {"Skiffy", 38874},     {"qwzk", 38645},        {"Dorka", 38457},  {"Pexa", 38187},
    {"ZAP", 37749},       {"WUB", 37741},        {"roshak", 37487},      {"Tollo", 37154},  {"PRQTDovan", 36872},
    {"Fjordel", 36425},   {"#KW3ZHTRL", 36214},  {"R.Vonk4", 36111},     {"Ilek", 35910},   {"Jaro", 35554},
    {"Teemoo", 35345},    {"Morlevo", 35214},    {"VYX", 35145},         {"Ordano", 35012}, {"Ulvra", 34548},
};

}  // namespace

const Leaderboard::Table& Leaderboard::table_for_day(int day) {
  // Tested in this order: day 20 takes the first table, day 12 the second.
  if (day % 5 == 0) return days_by_five;
  // Multiples of 5 are gone by now, which leaves 4, 8, 12, 16, 24 and 28.
  if (day % 4 == 0) return days_by_four;
  // Takes 3, 6, 9, 18, 21 and 27.
  if (day % 3 == 0) return days_by_three;
  if (day % 2 != 0) return odd_days;
  // What is left is 2, 14, 22 and 26.
  return even_days;
}

void Leaderboard::bind() {
  main_scene = &element("main_scene");
  leaderboards_scene = &element("leaderboards_scene");
  for (std::size_t i = 0; i < rows; ++i) {
    // The design counts its rows from 1, so index 0 is "row_1" and index 19 is "row_20".
    img[i] = &leaderboards_scene->at("list/row_" + std::to_string(i + 1));
    row_names_[i] = &img[i]->at("name");
    row_cups_[i] = &img[i]->at("rate_scene_cup_counter");
  }
  player = &leaderboards_scene->at("player");
  player_name_ = &player->at("name");
  player_cups_ = &player->at("rate_scene_cup_counter");
  player_number_ = &player->at("number");
  // The consent screen belongs to the ads controller's design and may not be there.
  nickname_scene = ctx_.tree.find("nickname_scene");
}

void Leaderboard::register_operations(Registry& registry) {
  // The handlers capture `this`, so the controller must outlive any call made through the
  // registry.
  registry.add("Leaderboard.go_to_leaderboards", [this](const OperationArg&) { go_to_leaderboards(); });
  registry.add("Leaderboard.back", [this](const OperationArg&) { back(); });
  registry.add("Leaderboard.change_gdpr", [this](const OperationArg&) { change_gdpr(); });
}

void Leaderboard::start() {
  // The day is read once here, so a game left running past midnight keeps its table.
  name_cups = table_for_day(ctx_.platform.date.day_of_month());
  show_rivals();
}

void Leaderboard::show_rivals() {
  for (std::size_t i = 0; i < name_cups.size() && i < rows; ++i) {
    row_names_[i]->set_text(name_cups[i].first);
    row_cups_[i]->set_text(std::to_string(name_cups[i].second));
    // This is the trophies of the last row, not the lowest in the table: on day 3 it is 36546,
    // though row 18 has 36412.
    if (i == rows - 1) min_value = name_cups[i].second;
  }
}

void Leaderboard::go_to_leaderboards() {
  // `connect` is not set in bind() and is used without a check, so it must be assigned before the
  // first visit.
  connect->check();
  const std::int32_t c = store().get_int(keys::cups);
  const std::string name = store().get_text(keys::nickname);
  main_scene->set_active(false);
  leaderboards_scene->set_active(true);
  player_name_->set_text(name);
  player_cups_->set_text(std::to_string(c));
  // This place stands only if the player gets no row; otherwise the loop below replaces it with
  // the row's number.
  player_number_->set_text(std::to_string(place_for_total(c)));
  // The row the player took last visit goes back to its rival: the player stands once.
  show_rivals();
  // A total equal to the last row's stays off the list too.
  if (c <= min_value) return;
  // The first rival with fewer trophies gives up the row; an equal total keeps it.
  for (std::size_t i = 0; i < name_cups.size() && i < rows; ++i) {
    // Rows are tried from the top, so table order decides and not rank: on day 4 a total of 35000
    // takes row 14 (34745), although row 16 has 35478. The rival there is replaced and the rows
    // below do not move down.
    if (name_cups[i].second >= c) continue;
    row_names_[i]->set_text(name);
    row_cups_[i]->set_text(std::to_string(c));
    player_number_->set_text(std::to_string(i + 1));
    return;
  }
}

void Leaderboard::back() {
  main_scene->set_active(true);
  leaderboards_scene->set_active(false);
}

void Leaderboard::change_gdpr() {
  // bind() leaves this null when the tree has no such screen, and the button then does nothing.
  if (nickname_scene != nullptr) nickname_scene->set_active(true);
}

}  // namespace arena
