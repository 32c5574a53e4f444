// The season pass: pass points from battles raise the pass level; each level opens
// a reward on the free bottom track and every second level one on the top track,
// which pays only once unlocked with gems. From level 71 on a midline slot gives a
// mega box per level. Owns the pass screen and the main menu's level, bar and badge.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/controller.hpp"

namespace arena {

class box_opening;
class Confirm;

// Pass points needed to leave a pass level.
std::int32_t pass_points_needed(std::int32_t level);

class SkirmPass : public Controller {
 public:
  static constexpr int bottom_slots = 72;  // 71 rewards, then the midline box
  static constexpr int top_slots = 36;
  static constexpr int midline_slot = 71;
  static constexpr std::int32_t last_rewarded_level = 71;  // levels from 72 on add no rewards
  static constexpr std::int32_t unlock_price = 169;
  static constexpr std::int32_t unlock_needs = 170;

  using Controller::Controller;

  void bind() override;
  void register_operations(Registry& registry) override;
  void start() override;  // creates the keys on a fresh profile, else shows level, bar and badge

  // Opens the pass screen and rebuilds its lit, claimed and claimable slots.
  void GoToSkirmPass();
  // Closes it; the main menu's badge and counters follow what was claimed.
  void GoBack();
  // Unlocks the top track for 169 gems, when 170 are held.
  void ActivateSkirmPass();
  // The unlock's rule, for its button and its price tag.
  static bool can_unlock(std::int32_t gems) { return gems >= unlock_needs; }
  // The end of every claim on one track.
  void disactivateBottomButton();
  void disactivateTopButton();

  void GetBotGems();
  void GetBotCoins();
  void GetBotSimpleBox();
  void GetBotMidBox();
  void GetBotMegaBox();
  void GettopCoins();
  void GetTopMidBox();
  void GetTopMegaBox();
  void GetHobb();
  void GetHobbSkin();
  void GetGurrinSkin();
  // The characters the top track brings with a reward.
  static constexpr std::string_view pass_character = "Orra";  // GetHobb
  static constexpr std::string_view skin_character = "Yarro";  // GetGurrinSkin, with its skin 6
  // The pass level whose slot brings character `id`, read from the slots' operations; 0 when none does.
  std::int32_t level_giving(std::string_view id) const;
  void GetMidlineMegaBox();

  // The pass points of one play; raises the level by one at most.
  void addPassPoints(std::int32_t points);

  std::int32_t lvl = 1;
  std::int32_t passPoints = 0;
  std::int32_t topLvlMustBeUnlocked = 2;
  std::int32_t botLvlMustBeUnlocked = 1;
  std::int32_t nextTopLvl = 0;
  std::int32_t nextBotLvl = 0;
  std::int32_t max = 75;
  std::int32_t activate = 0;

  Element* SkirmPassScene = nullptr;
  Element* mainScene = nullptr;
  Element* skirmersScene = nullptr;
  Element* upgrateSkirmersScene = nullptr;  // the details screen, once its design exists
  Element* locks = nullptr;
  Element* MustBeUnlockedCount = nullptr;
  Element* MainScenePassLvlText = nullptr;
  Element* passLvlMustBeUnlockedText = nullptr;
  Element* MainScenePassPointsText = nullptr;
  Element* PassScenePassPointsText = nullptr;
  Element* PassScenePassLvlText = nullptr;
  Element* gemsText = nullptr;
  Element* coinsText = nullptr;
  Element* PassImg = nullptr;
  Element* MainMenuPassSlider = nullptr;
  Element* PassSceneSlider = nullptr;
  Element* mainMenuCoinsText = nullptr;
  Element* mainMenuGemsText = nullptr;

  std::array<Element*, bottom_slots> midLine{};
  std::array<Element*, bottom_slots> botReward{};
  std::array<Element*, bottom_slots> botRewardFrame{};
  std::array<Element*, top_slots> topReward{};
  std::array<Element*, top_slots> topRewardFrame{};
  // How a slot tells its state at a glance: a tick once claimed (beside the slot, so it
  // keeps its colour on the greyed slot), a padlock while its level is not reached; the
  // claimable slot beats a few times as it becomes claimable, then rests lit.
  std::array<Element*, midline_slot> botTick{};
  std::array<Element*, top_slots> topTick{};
  std::array<Element*, bottom_slots> botLock{};
  std::array<Element*, top_slots> topLock{};

  std::string simplePass{"pass/icon"};
  std::string earnedPass{"pass/icon/earned"};
  std::string ActiveMidLine{"pass/midline/full"};
  std::string halfActiveMidLine{"pass/midline/half"};
  std::string ActiveFrame{"pass/slot/active"};
  std::string simpleFrame{"pass/slot"};
  Color frameColor{0, 0, 0, 0.45f};

  arena::box_opening* box_opening = nullptr;
  arena::Confirm* confirm = nullptr;  // asks before the unlock's gems go; none: a press unlocks at once

 private:
  void refresh_main_menu_bar();
  void refresh_badge();
  void show_counters();
  void midline_box_claimable();
  void claimed_look(Element& slot, Element& overlay);
  void claimable_look(Element& slot);
  std::int32_t bottom_claimed() const;
  void mark_states();
};

}  // namespace arena
