// Shared steps of the box tests: paths of the box screen, opening a box to its
// end, and a profile that owns some characters.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/profile.hpp"
#include "harness.hpp"

namespace arena::testing {

inline constexpr std::string_view tap_panel = "box_scene/tap_panel";
inline constexpr std::string_view free_box = "main_scene/box_buttons/Free box";
inline constexpr std::string_view mid_box = "main_scene/box_buttons/Mid box";
inline constexpr std::string_view mega_box = "main_scene/box_buttons/Mega box";
inline constexpr std::string_view add_box = "main_scene/box_buttons/Add box";
inline constexpr std::string_view shop_free_box = "ShopScene/Shop Free Box";
inline constexpr std::string_view shop_mega_box = "ShopScene/Shop Mega Box";
// Gems are spent once the player confirms: the card's CONFIRM.
inline constexpr std::string_view confirm_yes = "confirm/card/yes";

inline std::string result_item(int i, std::string_view child = "") {
  std::string path("skirmer_upgrade_scene/items/result_item_");
  path += std::to_string(i);
  if (!child.empty()) {
    path += '/';
    path += child;
  }
  return path;
}

inline std::string collection_button(std::string_view id, std::string_view child) {
  std::string path("skirmer_scene/list/containter/owned/");
  path += id;
  path += '/';
  path += child;
  return path;
}

// Taps the open box screen until it closes; the number of taps, or -1 when the
// tap surface stayed locked.
inline int tap_until_closed(Harness& h, int limit = 20) {
  int taps = 0;
  while (h.shown("box_scene") && taps < limit) {
    if (!h.tap(tap_panel)) return -1;
    ++taps;
  }
  return taps;
}

// Marks characters as owned at level 1 before boot.
inline void own(Harness& h, std::initializer_list<std::string_view> ids) {
  for (auto id : ids) h.store.set_int(keys::level(id), 1);
}

// Every way a box opens: the box buttons and the box sources other screens call.
struct Source {
  const char* name;
  std::function<void(Harness&)> open;
  bool counted;         // counted for adverts
  const char* picture;  // the box screen's picture of it
  int kind;             // -1: the ultimate box, which writes no "box"
  const char* origin;   // the screen it hides and returns to; nullptr: the main menu only
  std::int32_t coins_price = 0, gems_price = 0;
};

inline const std::vector<Source>& sources() {
  static const std::vector<Source> all{
      {"Free box", [](Harness& h) { h.press(free_box); }, true, "box/0", 0, nullptr},
      {"Mid box", [](Harness& h) { h.press(mid_box); }, true, "box/1", 1, nullptr, 200},
      {"Mega box", [](Harness& h) { h.press(mega_box) && h.press(confirm_yes); }, true, "box/2", 2, nullptr, 0, 49},
      {"Shop Free Box", [](Harness& h) { h.press(shop_free_box); }, true, "box/0", 0, "ShopScene"},
      {"Shop Mega Box", [](Harness& h) { h.press(shop_mega_box) && h.press(confirm_yes); }, false, "box/2", 2, "ShopScene", 0, 49},
      {"PassSimpleBox", [](Harness& h) { h.game().box_opening.PassSimpleBox(); }, true, "box/0", 0, "PassScene"},
      {"PassMiddleBox", [](Harness& h) { h.game().box_opening.PassMiddleBox(); }, true, "box/1", 1, "PassScene"},
      {"PassMegaBox", [](Harness& h) { h.game().box_opening.PassMegaBox(); }, false, "box/2", 2, "PassScene"},
      {"RoadMiddleBox", [](Harness& h) { h.game().box_opening.RoadMiddleBox(); }, true, "box/1", 1, "RoadScene"},
      {"RoadMegaBox", [](Harness& h) { h.game().box_opening.RoadMegaBox(); }, false, "box/2", 2, "RoadScene"},
      {"UltimateBoxOpening", [](Harness& h) { h.game().box_opening.UltimateBoxOpening(); }, false, "box/4", -1,
       "ShopScene"},
      {"ads_box_opening", [](Harness& h) { h.game().box_opening.ads_box_opening(); }, false, "box/3", 3, nullptr},
  };
  return all;
}

// Opens a box from its own screen, with the lowest draws.
inline void open_from_origin(Harness& h, const Source& s) {
  if (s.origin != nullptr) h.at(s.origin).set_active(true);
  h.scripted.fall_back_to_low(true);
  s.open(h);
}

}  // namespace arena::testing
