// The trophy road: the player's total trophies make a road level, and every level
// carries one reward, claimed strictly in order once reached. Owns the road screen,
// the main menu's road bar and the signal that a reward is waiting.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/controller.hpp"

namespace arena {

class box_opening;

// The road level of a trophy total, where that level starts and how wide it is.
struct RoadLevel {
  std::int32_t level;
  std::int32_t starts_at;
  std::int32_t width;
  friend bool operator==(const RoadLevel&, const RoadLevel&) = default;
};
RoadLevel road_level(std::int32_t cups);

class TrothyRoad : public Controller {
 public:
  using Controller::Controller;

  void bind() override;
  void register_operations(Registry& registry) override;
  void start() override;  // the level, the claimed position (created as 1), then CheckCups

  // Re-reads the total trophies; refreshes the bar, and shows the signal while a reached reward waits.
  void CheckCups();
  // Opens the road screen over the main menu, lights it, marks where the player stands
  // and scrolls the next reward to claim into view.
  void goTrothyRoad();
  // Closes the road screen.
  void back();
  // Lights reached levels, marks claimed ones, makes the next reached reward claimable;
  // levels no longer reached go dark and their reward waits again.
  void ActivateLvls();
  // Records the next reward as claimed and moves the claimable one on.
  void goNextLvl();
  // Rewards of coins and gems: credited, shown on the main menu, claimed.
  void getTrophyRoadCoins(std::int32_t coinsCount);
  void getTrophyRoadGems(std::int32_t coinsCount);
  // A road character. One already owned (the pass can give Yarro first) keeps its keys.
  void getSkirmer(const std::string& Skirmer);

  // Levels the screen holds; the per-level arrays run from 1 to this.
  std::int32_t last_level() const { return static_cast<std::int32_t>(Rewards.size()) - 1; }

  std::int32_t trophyLvl = 0;
  std::int32_t nextTarget = 5;
  std::int32_t currentLocalCups = 0;
  std::int32_t NextTropyhLvlToOPen = 1;

  // Per level from 1; entry 0 is not used.
  std::vector<Element*> Line;
  std::vector<Element*> Rewards;  // a button with its picture; tag "small" for coins and gems
  std::vector<Element*> Done;

  std::string ActiveLine{"road/line/lit"};
  std::string InactiveLine{"road/line"};  // a segment of a level not reached (the design's own)
  std::string ActiveReward{"road/reward/active"};
  std::string ActiveBigReward{"road/reward/big"};
  std::string InactiveReward{"road/reward"};

  Element* CupsSlider = nullptr;
  Element* CupsText = nullptr;  // the bar in numbers: the total of the next level in trophies
  Element* OpenLvlSignal = nullptr;
  Element* mainMenuCoinsText = nullptr;
  Element* mainMenuGemsText = nullptr;
  Element* TrothyRoadScene = nullptr;
  Element* mainScene = nullptr;
  Element* skirmersScene = nullptr;
  Element* upgrateSkirmersScene = nullptr;  // the details screen, once its design exists
  // Where the player stands on the road, and the view it scrolls in.
  Element* road_view = nullptr;
  Element* road_content = nullptr;
  Element* you_are_here = nullptr;
  Element* road_coins_text = nullptr;
  Element* road_gems_text = nullptr;

  arena::box_opening* box_opening = nullptr;

 private:
  void calculateTrophyRoadLvl();
  void calculateNextTarget();
  bool reward_waits() const;
  // The centre of level `i`'s reward along the road (level 0 and below: the start).
  float level_x(std::int64_t i) const;
  void place_you_are_here();
  void scroll_to_next_reward();
};

}  // namespace arena
