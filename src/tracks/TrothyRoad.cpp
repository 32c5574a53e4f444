#include "tracks/TrothyRoad.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "boxes/box_opening.hpp"
#include "core/profile.hpp"
#include "core/roster.hpp"
#include "platform/layout.hpp"

namespace arena {

namespace {

constexpr std::string_view content_path = "RoadScene/road/content";

std::int32_t clamp32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

// An amount written on a reward button, as a whole number.
std::int32_t whole(double v) {
  if (std::isnan(v)) return 0;
  return clamp32(static_cast<std::int64_t>(std::clamp(v, -2147483648.0, 2147483647.0)));
}

// Where an element's left edge and centre stand in its parent's own units (unscaled, y aside).
float left_in_parent(const Element& e) {
  const float parent_w = e.parent() != nullptr ? e.parent()->size().x : 0;
  return e.anchor().x * parent_w + e.local_position().x - e.pivot().x * e.size().x;
}

}  // namespace

RoadLevel road_level(std::int32_t cups) {
  const std::int64_t c = cups;
  std::int64_t level = 0, start = 0, width = 0;
  if (c <= 9) {
    level = c / 5, start = 5 * level, width = 5;
  } else if (c <= 39) {
    level = (c - 10) / 10 + 2, start = 10 * level - 10, width = 10;
  } else if (c <= 59) {
    level = 5, start = 40, width = 20;
  } else if (c <= 99) {
    level = 6, start = 60, width = 40;
  } else if (c <= 999) {
    level = (c - 100) / 50 + 7, start = 50 * level - 250, width = 50;
  } else if (c <= 3999) {
    level = (c - 1000) / 100 + 25, start = 100 * level - 1500, width = 100;
  } else if (c <= 9999) {
    level = (c - 4000) / 200 + 55, start = 200 * level - 7000, width = 200;
  } else {
    level = (c - 10000) / 500 + 85, start = 500 * level - 32500, width = 500;
  }
  return {clamp32(level), clamp32(start), clamp32(width)};
}

void TrothyRoad::bind() {
  Element& content = element(content_path);
  Line.assign(1, nullptr);
  Rewards.assign(1, nullptr);
  Done.assign(1, nullptr);
  // Levels are numbered on across the road's sections, in order.
  std::int32_t i = 1;
  for (int part = 0;; ++part) {
    Element* p = content.child("part_" + std::to_string(part));
    if (p == nullptr) break;
    for (;; ++i) {
      Element* reward = p->child("reward_" + std::to_string(i));
      if (reward == nullptr) break;
      Rewards.push_back(reward);
      Line.push_back(&p->at("line_" + std::to_string(i)));
      Done.push_back(&p->at("done_" + std::to_string(i)));
    }
  }
  CupsSlider = &element("main_scene/road_panel/road_button/CupsSlider");
  CupsText = &element("main_scene/road_panel/road_button/road_progress_text");
  OpenLvlSignal = &element("main_scene/road_panel/road_button/OpenLvlSignal");
  mainMenuCoinsText = &element("main_scene/coins_panel/main_menu_coins_text");
  mainMenuGemsText = &element("main_scene/gems_panel/main_menu_gems_text");
  TrothyRoadScene = &element("RoadScene");
  mainScene = &element("main_scene");
  skirmersScene = &element("skirmer_scene");
  upgrateSkirmersScene = ctx_.tree.find("upgrade_skirmers");
  road_view = &element("RoadScene/road");
  road_content = &content;
  you_are_here = &content.at("you_are_here");
  road_coins_text = &element("RoadScene/coins_panel/road_coins_text");
  road_gems_text = &element("RoadScene/gems_panel/road_gems_text");
  ctx_.counters.add(element("RoadScene/trophies_panel/road_trophies_text"), Counters::key(keys::cups));
  ctx_.counters.add(*road_coins_text, Counters::key(keys::coins), true, "coins");
  ctx_.counters.add(*road_gems_text, Counters::key(keys::gems), true, "gems");
}

void TrothyRoad::register_operations(Registry& registry) {
  registry.add("TrothyRoad.goTrothyRoad", [this](const OperationArg&) { goTrothyRoad(); });
  registry.add("TrothyRoad.back", [this](const OperationArg&) { back(); });
  registry.add("TrothyRoad.getTrophyRoadCoins", [this](const OperationArg& a) { getTrophyRoadCoins(whole(arg_number(a))); });
  registry.add("TrothyRoad.getTrophyRoadGems", [this](const OperationArg& a) { getTrophyRoadGems(whole(arg_number(a))); });
  registry.add("TrothyRoad.getSkirmer", [this](const OperationArg& a) { getSkirmer(arg_text(a)); });
}

void TrothyRoad::start() {
  calculateTrophyRoadLvl();
  if (store().has(keys::next_road_level)) {
    NextTropyhLvlToOPen = store().get_int(keys::next_road_level);
  } else {
    NextTropyhLvlToOPen = 1;
    store().set_int(keys::next_road_level, 1);
  }
  CheckCups();
}

void TrothyRoad::calculateTrophyRoadLvl() { trophyLvl = road_level(store().get_int(keys::cups)).level; }

void TrothyRoad::calculateNextTarget() {
  const std::int32_t cups = store().get_int(keys::cups);
  const RoadLevel r = road_level(cups);
  nextTarget = r.width;
  currentLocalCups = clamp32(static_cast<std::int64_t>(cups) - r.starts_at);
}

// A reward waits when its level is reached and the road still has it: past the
// last level there is nothing left to claim, so the signal stays dark.
bool TrothyRoad::reward_waits() const {
  return trophyLvl >= NextTropyhLvlToOPen && NextTropyhLvlToOPen >= 1 && NextTropyhLvlToOPen <= last_level();
}

void TrothyRoad::CheckCups() {
  calculateTrophyRoadLvl();
  calculateNextTarget();
  CupsSlider->set_max(static_cast<float>(nextTarget));
  CupsSlider->set_value(static_cast<float>(currentLocalCups));
  // The same bar in numbers a player can reckon with: the total, and the total of the next level.
  const std::int64_t next_at = std::int64_t{store().get_int(keys::cups)} - currentLocalCups + nextTarget;
  CupsText->set_text(std::to_string(store().get_int(keys::cups)) + " / " + std::to_string(next_at));
  // Lit while a reached reward waits, and dark again once the trophies fall below it.
  OpenLvlSignal->set_active(reward_waits());
}

void TrothyRoad::goTrothyRoad() {
  TrothyRoadScene->set_active(true);
  mainScene->set_active(false);
  skirmersScene->set_active(false);
  if (upgrateSkirmersScene != nullptr) upgrateSkirmersScene->set_active(false);
  ActivateLvls();
  place_you_are_here();
  scroll_to_next_reward();
}

float TrothyRoad::level_x(std::int64_t i) const {
  const Element* at = i < 1 ? road_content->find("start/trophy") : Rewards[static_cast<std::size_t>(std::min<std::int64_t>(i, last_level()))];
  if (at == nullptr) return 0;
  // The reward's centre in the content's own units, through the sections it sits in.
  float x = at->size().x / 2;
  for (const Element* e = at; e != nullptr && e != road_content; e = e->parent()) x += left_in_parent(*e);
  return x;
}

// Between the level reached and the next one, as far along as the trophies have come.
void TrothyRoad::place_you_are_here() {
  const std::int64_t t = trophyLvl;
  float x = level_x(t);
  if (t >= 0) {  // past the last level both ends are the last reward
    const double along = nextTarget > 0 ? std::clamp(double(currentLocalCups) / nextTarget, 0.0, 1.0) : 0.0;
    x += static_cast<float>(along) * (level_x(t + 1) - x);
  }
  const Vec3 p = you_are_here->local_position();
  you_are_here->set_local_position({x, p.y, p.z});
}

// The next reward to claim, in the middle of the view (or as near as the road's ends allow).
void TrothyRoad::scroll_to_next_reward() {
  const float view_w = road_view->size().x;
  const float content_left = left_in_parent(*road_content);  // its left edge in the view, unscrolled
  const float x = level_x(std::clamp<std::int64_t>(NextTropyhLvlToOPen, 1, last_level()));
  road_view->set_scroll(clamp_scroll(*road_view, {content_left + x - view_w / 2, road_view->scroll().y}));
}

void TrothyRoad::back() {
  TrothyRoadScene->set_active(false);
  mainScene->set_active(true);
  skirmersScene->set_active(true);
  if (upgrateSkirmersScene != nullptr) upgrateSkirmersScene->set_active(true);
}

void TrothyRoad::ActivateLvls() {
  // Widened: a damaged "NextTropyhLvlToOPen" may sit at either end of the range.
  const std::int64_t n = NextTropyhLvlToOPen, t = trophyLvl, last = last_level();
  auto big = [](const Element& reward) { return reward.tag() != "small"; };
  auto at = [](std::vector<Element*>& v, std::int64_t i) { return v[static_cast<std::size_t>(i)]; };
  for (std::int64_t i = 1; i <= std::min(t, last); ++i) at(Line, i)->set_picture(ActiveLine);
  for (std::int64_t i = std::max<std::int64_t>(n, 1); i <= std::min(t, last); ++i)
    at(Rewards, i)->set_picture(big(*at(Rewards, i)) ? ActiveBigReward : ActiveReward);
  for (std::int64_t i = 1; i <= std::min(n - 1, last); ++i) {
    at(Rewards, i)->set_local_scale({0.75f, 0.75f, 1});
    at(Rewards, i)->set_enabled(true);
    at(Rewards, i)->set_interactable(false);
    at(Done, i)->set_active(true);
  }
  if (t >= n && n >= 1 && n <= last) {
    const float s = big(*at(Rewards, n)) ? 1.1f : 1.25f;
    at(Rewards, n)->set_local_scale({s, s, 1});
    at(Rewards, n)->set_enabled(true);
  }
  // Trophies lost since the last visit take back what they had reached: a level no longer
  // reached is dark again, and its reward cannot be claimed until it is reached once more.
  for (std::int64_t i = std::max<std::int64_t>(t + 1, 1); i <= last; ++i) {
    at(Line, i)->set_picture(InactiveLine);
    if (i < n) continue;
    at(Rewards, i)->set_picture(InactiveReward);
    if (i == n) {
      at(Rewards, i)->set_local_scale({1, 1, 1});
      at(Rewards, i)->set_enabled(false);
    }
  }
}

void TrothyRoad::goNextLvl() {
  const std::int32_t n = NextTropyhLvlToOPen;
  if (n >= 1 && n <= last_level()) {
    Rewards[n]->set_local_scale({1, 1, 1});
    Rewards[n]->set_picture(InactiveReward);
    Rewards[n]->set_enabled(false);
  }
  sound(Sound::claim);
  NextTropyhLvlToOPen = n == std::numeric_limits<std::int32_t>::max() ? n : n + 1;
  store().set_int(keys::next_road_level, NextTropyhLvlToOPen);
  ActivateLvls();
  if (!reward_waits()) OpenLvlSignal->set_active(false);
}

void TrothyRoad::getTrophyRoadCoins(std::int32_t coinsCount) {
  mainMenuCoinsText->set_text(std::to_string(add_to(store(), keys::coins, coinsCount)));
  road_coins_text->set_text(mainMenuCoinsText->text());
  goNextLvl();
}

void TrothyRoad::getTrophyRoadGems(std::int32_t coinsCount) {
  mainMenuGemsText->set_text(std::to_string(add_to(store(), keys::gems, coinsCount)));
  road_gems_text->set_text(mainMenuGemsText->text());
  goNextLvl();
}

void TrothyRoad::getSkirmer(const std::string& Skirmer) {
  const bool is_new = store().get_int(keys::level(Skirmer)) == 0;
  if (is_new) {
    store().set_int(keys::level(Skirmer), 1);
    store().set_int(keys::points(Skirmer), 0);
    store().set_int(keys::trophies(Skirmer), 0);
    box_opening->open_new_person(Skirmer);
    // Owned from now on: boxes and the shop may give it points at once.
    box_opening->open_skirmers.push_back(Skirmer);
  }
  goNextLvl();
  if (is_new) box_opening->reveal_won_character(Skirmer);
}

}  // namespace arena
