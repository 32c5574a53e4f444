/*
 * Keeps the road's sections in step with its scroll by comparing positions between fixed steps.
 */
#include "tracks/TrophyRoadOptimization.hpp"

namespace arena {

void TrophyRoadOptimization::bind() {
  scene_ = &element("RoadScene");
  view_ = &element("RoadScene/road");
  Scrol = &view_->at("content");
  for (int i = 0; i < sections; ++i) TrophyRoadParts[i] = &Scrol->at("part_" + std::to_string(i));
}

void TrophyRoadOptimization::start() {
  // The sections the design shows belong to the position the content starts at.
  last_ = content_position(*view_, *Scrol);
  clock().on_fixed_step([this] { check(); });
}

void TrophyRoadOptimization::check() {
  if (!scene_->active()) return;
  possition = content_position(*view_, *Scrol);
  auto set = [this](int section, bool on) {
    if (section >= 0 && section < sections) TrophyRoadParts[section]->set_active(on);
  };
  // Opening the road can jump straight to the next reward: from 14400 to 9000 this applies the
  // windows at 12600 and 10750, then the one at 8900.
  apply_windows_passed(windows, last_, possition, [&](const TrackWindow& w) { apply_window(w, set); });
  last_ = possition;
}

}  // namespace arena
