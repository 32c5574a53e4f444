#include "collection/skirmers.hpp"

#include "core/profile.hpp"
#include "services/check_connection.hpp"

namespace arena {

namespace {
constexpr float in_front = 95, behind = 105;
}

void skirmers::bind() {
  main_scene = &element("main_scene");
  skirmers_scene = &element("skirmer_scene");
  upgrade_skirmers = ctx_.tree.find("upgrade_skirmers");
  coin_text = &element("skirmer_scene/coin_text");
  main_menu_coins_text = &element("main_scene/coins_panel/main_menu_coins_text");
  main_menu_gems_text = &element("main_scene/gems_panel/main_menu_gems_text");
}

void skirmers::register_operations(Registry& registry) {
  registry.add("skirmers.skirmers_button_clicked", [this](const OperationArg&) { skirmers_button_clicked(); });
  registry.add("skirmers.back_to_main_menu", [this](const OperationArg&) { back_to_main_menu(); });
}

void skirmers::skirmers_button_clicked() {
  connect->check();
  coin_text->set_text(std::to_string(store().get_int(keys::coins)));
  main_scene->set_distance(behind);
  skirmers_scene->set_distance(in_front);
}

void skirmers::back_to_main_menu() {
  main_menu_coins_text->set_text(std::to_string(store().get_int(keys::coins)));
  main_menu_gems_text->set_text(std::to_string(store().get_int(keys::gems)));
  main_scene->set_distance(in_front);
  skirmers_scene->set_distance(behind);
  // Guarded: without a details screen the rest is skipped quietly.
  if (upgrade_skirmers == nullptr) return;
  upgrade_skirmers->set_distance(behind);
}

}  // namespace arena
