// Boxes given by the season pass, the trophy road, the shop and a watched video.
// Each is free here; it marks where it came from, maybe counts for adverts, and
// opens through the same box screen as the main menu's buttons.
#include "boxes/box_opening.hpp"
#include "tracks/TrothyRoad.hpp"

namespace arena {

void box_opening::pass_box(int kind, bool counted) {
  if (counted) count_for_ads();
  isShopBox = false;
  isPassBox = true;
  show_box_sprite(kind);
  start_box_screen(kind, *PassScene);
}

void box_opening::road_box(int kind, bool counted) {
  if (counted) count_for_ads();
  isRoadScene = true;
  show_box_sprite(kind);
  start_box_screen(kind, *RoadScene);
  // The road records its reward as claimed once the box is open.
  TrothyRoad->goNextLvl();
}

void box_opening::PassSimpleBox() { pass_box(0, true); }
void box_opening::PassMiddleBox() { pass_box(1, true); }
void box_opening::PassMegaBox() { pass_box(2, false); }
void box_opening::RoadMiddleBox() { road_box(1, true); }
void box_opening::RoadMegaBox() { road_box(2, false); }

void box_opening::UltimateBoxOpening() {
  isShopBox = true;
  show_box_sprite(4);
  start_box_screen(ultimate_box, *ShopScene);
}

void box_opening::ads_box_opening() {
  show_box_sprite(3);
  start_box_screen(3, *ShopScene);
}

}  // namespace arena
