/*
 * Turns each frame's scroll position into show and hide calls on the pass track's sections,
 * keeping the last position so that a fast move skips no window.
 */
#include "tracks/SkirmPassOptimization.hpp"

namespace arena {

void SkirmPassOptimization::bind() {
  scene_ = &element("PassScene");
  view_ = &element("PassScene/track");
  Scrol = &view_->at("content");
  for (int i = 0; i < sections; ++i) {
    top[i] = &Scrol->at("top_" + std::to_string(i));
    bot[i] = &Scrol->at("bot_" + std::to_string(i));
    midLine[i] = &Scrol->at("mid_" + std::to_string(i));
  }
}

void SkirmPassOptimization::start() {
  // The sections the design shows belong to the position the content starts at.
  last_ = content_position(*view_, *Scrol);
  clock().on_frame([this] { check(); });
}

void SkirmPassOptimization::check() {
  // While the screen is hidden last_ stays as it was, so the next visible check covers the whole
  // move.
  if (!scene_->active()) return;
  possition = content_position(*view_, *Scrol);
  auto set = [this](int section, bool on) {
    if (section < 0 || section >= sections) return;
    top[section]->set_active(on);
    bot[section]->set_active(on);
    midLine[section]->set_active(on);
  };
  // A flick from 2750 to 50 applies the window at 1400, then the one at 0.
  apply_windows_passed(windows, last_, possition, [&](const TrackWindow& w) { apply_window(w, set); });
  last_ = possition;
}

}  // namespace arena
