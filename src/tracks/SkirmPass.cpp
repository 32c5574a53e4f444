/*
 * Keeps the season pass: points raise a level, levels add rewards to two rows of slots, and claims
 * pay into the store or open boxes. bind() has to run first, because the other methods use the
 * elements it looks up; start() then seeds or loads the stored progress. addPassPoints() moves
 * points and level on and counts what is owed, GoToSkirmPass() redraws the track from the store,
 * and the row claims pay and then step on through disactivateBottomButton() or
 * disactivateTopButton(). The members copy stored numbers, so a change has to reach both.
 */
#include "tracks/SkirmPass.hpp"

#include <algorithm>
#include <limits>

#include "boxes/box_opening.hpp"
#include "core/profile.hpp"
#include "engine/confirm.hpp"

namespace arena {

namespace {

namespace key {
constexpr std::string_view passPoints = "passPoints";
constexpr std::string_view passLvl = "passLvl";
// Counts in halves of a reward: a rewarded level adds 1 and a top claim takes 2, so a top reward
// waits while this is above 1. It grows even while the pass is locked.
constexpr std::string_view topLvlMustBeUnlocked = "topLvlMustBeUnlocked";
// Bottom rewards reached but not claimed yet; a rewarded level adds 1 and a claim takes 1.
constexpr std::string_view botLvlMustBeUnlocked = "botLvlMustBeUnlocked";
constexpr std::string_view pass = "pass";
constexpr std::string_view botIsOpen = "botIsOpen";
// Top rewards claimed so far, which is also the index of the next top slot to claim.
constexpr std::string_view nextTopLvl = "nextTopLvl";
// Level from which the midline box can be claimed; it goes up by 1 with each claim.
constexpr std::string_view minPassLvlForOpen = "minPassLvlForOpen";
}  // namespace key

constexpr std::string_view content_path = "PassScene/track/content";
constexpr Vec3 one{1, 1, 1};
constexpr Vec3 raised{1.2f, 1.2f, 1.2f};

// Callers add in 64 bits and narrow here, so a sum past either end stays at the limit instead of
// wrapping.
std::int32_t clamp32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

// Slots are numbered on across a track's sections ("bot_0", "bot_1"...), in order.
template <std::size_t N>
void collect(Element& content, const std::string& section, const std::string& item, std::array<Element*, N>& out) {
  std::size_t i = 0;
  std::string last = section + "0";
  for (int s = 0; i < N; ++s) {
    Element* part = content.child(section + std::to_string(s));
    if (part == nullptr) break;
    last = part->name();
    // i isn't reset between sections. If bot_0 ends at slot_9, the search goes on with slot_10 in
    // bot_1.
    for (Element* e; i < N && (e = part->child(item + std::to_string(i))) != nullptr; ++i) out[i] = e;
  }
  if (i < N) content.at(last + "/" + item + std::to_string(i));  // names the first one missing
}

}  // namespace

// Points that take a level to the next one. Level 4 needs 75, level 5 needs 150 and level 60 or
// more needs 600; zero or negative levels fall in the first band.
std::int32_t pass_points_needed(std::int32_t level) {
  if (level <= 4) return 75;
  if (level <= 9) return 150;
  if (level <= 14) return 250;
  if (level <= 19) return 400;
  if (level <= 59) return 500;
  return 600;
}

void SkirmPass::bind() {
  SkirmPassScene = &element("PassScene");
  mainScene = &element("main_scene");
  skirmersScene = &element("skirmer_scene");
  upgrateSkirmersScene = ctx_.tree.find("upgrade_skirmers");
  locks = &element("PassScene/locks");
  ctx_.prices.add(locks->at("unlock/label"), [](std::int32_t, std::int32_t gems) { return can_unlock(gems); });
  if (confirm != nullptr) {
    // Makes the same two tests as ActivateSkirmPass(), so the question comes up only for a press
    // that would really spend; keep them alike. The last figure is the gems left after the
    // purchase.
    confirm->guard(locks->at("unlock"), [this]() -> std::optional<Confirm::Spend> {
      const std::int32_t gems = store().get_int(keys::gems);
      // Short of gems, or unlocked already, the press does what it always did: nothing to ask.
      if (store().get_int(key::pass) != 0 || !can_unlock(gems)) return std::nullopt;
      return Confirm::Spend{"pass", unlock_price, gems - unlock_price};
    });
  }
  const std::string menu = "main_scene/pass_panel/pass_button/";
  PassImg = &element(menu + "PassImg");
  MainScenePassLvlText = &element(menu + "MainScenePassLvlText");
  MainMenuPassSlider = &element(menu + "MainMenuPassSlider");
  MainScenePassPointsText = &element(menu + "MainScenePassPointsText");
  MustBeUnlockedCount = &element(menu + "MustBeUnlockedCount");
  passLvlMustBeUnlockedText = &element(menu + "MustBeUnlockedCount/passLvlMustBeUnlockedText");
  PassScenePassLvlText = &element("PassScene/level_panel/PassScenePassLvlText");
  PassSceneSlider = &element("PassScene/level_panel/PassSceneSlider");
  PassScenePassPointsText = &element("PassScene/level_panel/PassScenePassPointsText");
  gemsText = &element("PassScene/gems_panel/gemsText");
  coinsText = &element("PassScene/coins_panel/coinsText");
  ctx_.counters.add(*coinsText, Counters::key(keys::coins), true, "coins");
  ctx_.counters.add(*gemsText, Counters::key(keys::gems), true, "gems");
  mainMenuCoinsText = &element("main_scene/coins_panel/main_menu_coins_text");
  mainMenuGemsText = &element("main_scene/gems_panel/main_menu_gems_text");

  Element& content = element(content_path);
  collect(content, "mid_", "segment_", midLine);
  collect(content, "bot_", "slot_", botReward);
  collect(content, "top_", "slot_", topReward);
  for (int i = 0; i < bottom_slots; ++i) botRewardFrame[i] = &botReward[i]->at("overlay");
  for (int k = 0; k < top_slots; ++k) topRewardFrame[k] = &topReward[k]->at("overlay");
  for (int i = 0; i < bottom_slots; ++i) botLock[i] = &botReward[i]->at("lock");
  for (int k = 0; k < top_slots; ++k) topLock[k] = &topReward[k]->at("lock");
  // Ticks hang beside the slots under the same parent, numbered alike. The loop stops short of
  // midline_slot, whose box can be claimed again and again and has no tick.
  for (int i = 0; i < midline_slot; ++i) botTick[i] = &botReward[i]->parent()->at("tick_" + std::to_string(i));
  for (int k = 0; k < top_slots; ++k) topTick[k] = &topReward[k]->parent()->at("tick_" + std::to_string(k));
}

void SkirmPass::register_operations(Registry& registry) {
  using Plain = void (SkirmPass::*)();
  // level_giving() compares slot bindings with two of these names, prefix included, so renaming
  // one of those has to change it there too.
  const std::pair<const char*, Plain> ops[] = {
      {"GoToSkirmPass", &SkirmPass::GoToSkirmPass},
      {"GoBack", &SkirmPass::GoBack},
      {"ActivateSkirmPass", &SkirmPass::ActivateSkirmPass},
      {"GetBotGems", &SkirmPass::GetBotGems},
      {"GetBotCoins", &SkirmPass::GetBotCoins},
      {"GetBotSimpleBox", &SkirmPass::GetBotSimpleBox},
      {"GetBotMidBox", &SkirmPass::GetBotMidBox},
      {"GetBotMegaBox", &SkirmPass::GetBotMegaBox},
      {"GettopCoins", &SkirmPass::GettopCoins},
      {"GetTopMidBox", &SkirmPass::GetTopMidBox},
      {"GetTopMegaBox", &SkirmPass::GetTopMegaBox},
      {"GetHobb", &SkirmPass::GetHobb},
      {"GetHobbSkin", &SkirmPass::GetHobbSkin},
      {"GetGurrinSkin", &SkirmPass::GetGurrinSkin},
      {"GetMidlineMegaBox", &SkirmPass::GetMidlineMegaBox},
  };
  for (const auto& [name, op] : ops)
    registry.add(std::string("SkirmPass.") + name, [this, op = op](const OperationArg&) { (this->*op)(); });
}

void SkirmPass::start() {
  Store& s = store();
  // The points key tells a set-up profile from a new one. A new player stands at level 1 with one
  // bottom reward due and a top count of 2, which is one top reward waiting for the pass.
  if (!s.has(key::passPoints)) {
    s.set_int(key::passPoints, 0);
    s.set_int(key::passLvl, 1);
    s.set_int(key::topLvlMustBeUnlocked, 2);
    s.set_int(key::botLvlMustBeUnlocked, 1);
    s.set_int(key::pass, 0);
    s.set_int(key::botIsOpen, 0);
    s.set_int(key::nextTopLvl, 0);
    s.set_int(key::minPassLvlForOpen, 71);
    lvl = 1, passPoints = 0, topLvlMustBeUnlocked = 2, botLvlMustBeUnlocked = 1, activate = 0, nextTopLvl = 0;
    MainScenePassLvlText->set_text("1");
    PassImg->set_picture(simplePass);
    max = 75;
    return;
  }
  lvl = s.get_int(key::passLvl);
  passPoints = s.get_int(key::passPoints);
  topLvlMustBeUnlocked = s.get_int(key::topLvlMustBeUnlocked);
  botLvlMustBeUnlocked = s.get_int(key::botLvlMustBeUnlocked);
  activate = s.get_int(key::pass);
  MainScenePassLvlText->set_text(std::to_string(lvl));
  refresh_badge();
  // Must follow lvl and come before the bar, which shows points against max. addPassPoints()
  // relies on it as well.
  max = pass_points_needed(lvl);
  refresh_main_menu_bar();
}

void SkirmPass::refresh_main_menu_bar() {
  MainMenuPassSlider->set_max(static_cast<float>(max));
  MainMenuPassSlider->set_value(static_cast<float>(passPoints));
  MainScenePassPointsText->set_text(std::to_string(passPoints) + "/" + std::to_string(max));
}

void SkirmPass::refresh_badge() {
  bool shown = false;
  std::int64_t count = 0;
  if (activate == 1) {
    shown = topLvlMustBeUnlocked > 1 || botLvlMustBeUnlocked > 0;
    // Halving drops an odd step: 3 bottom rewards and a top count of 5 show 3 + 2 = 5. The sum is
    // 64-bit so that extreme stored counts can't overflow it.
    count = static_cast<std::int64_t>(botLvlMustBeUnlocked) + topLvlMustBeUnlocked / 2;
  } else {
    shown = botLvlMustBeUnlocked > 0;
    count = botLvlMustBeUnlocked;
  }
  MustBeUnlockedCount->set_active(shown);
  if (shown) passLvlMustBeUnlockedText->set_text(std::to_string(count));
  PassImg->set_picture(shown ? earnedPass : simplePass);
}

void SkirmPass::show_counters() {
  coinsText->set_text(std::to_string(store().get_int(keys::coins)));
  gemsText->set_text(std::to_string(store().get_int(keys::gems)));
}

// Past level 71 the level grows with no bottom reward added, so the claimed count
// is taken from the rewarded levels only.
std::int32_t SkirmPass::bottom_claimed() const {
  // At level 10 with 3 unclaimed the result is 7: slots 0 to 6 are claimed and slot 7 is next. A
  // damaged store can make it negative, so callers check it before using it as an index.
  return clamp32(static_cast<std::int64_t>(std::min(lvl, last_rewarded_level)) - botLvlMustBeUnlocked);
}

// Undoes claimable_look() and turns the overlay on, which mark_states() reads as the sign of a
// claimed slot.
void SkirmPass::claimed_look(Element& slot, Element& overlay) {
  slot.stop();
  slot.set_enabled(false);
  slot.set_local_scale(one);
  overlay.set_active(true);
  overlay.set_tint(frameColor);
}

// In the two rows only the next unclaimed slot gets this look, not all that wait, so rewards are
// taken in order.
void SkirmPass::claimable_look(Element& slot) {
  slot.set_local_scale(raised);
  slot.set_enabled(true);
  slot.play("pulse");
}

// Ticks follow the claimed veils; padlocks stand on the slots of levels not reached yet.
void SkirmPass::mark_states() {
  Store& s = store();
  const std::int64_t level = s.get_int(key::passLvl);
  // Top slots come at odd levels: levels 1 and 2 give 1, level 3 gives 2, level 7 gives 4. Below
  // level 1 none is reached.
  const std::int64_t top_reached = level >= 1 ? (level - 1) / 2 + 1 : 0;
  for (int i = 0; i < midline_slot; ++i) {
    botTick[i]->set_active(botRewardFrame[i]->active());
    botLock[i]->set_active(i >= level);
  }
  // The midline box goes by its own moving threshold, not by slot number, so its padlock can come
  // back after a claim.
  botLock[midline_slot]->set_active(level < s.get_int(key::minPassLvlForOpen));
  for (int k = 0; k < top_slots; ++k) {
    topTick[k]->set_active(topRewardFrame[k]->active());
    topLock[k]->set_active(k >= top_reached);
  }
}

void SkirmPass::midline_box_claimable() {
  midLine[midline_slot]->set_picture(ActiveMidLine);
  botReward[midline_slot]->set_picture(ActiveFrame);
  // Clears the overlay an earlier claim left, since this slot is used over and over.
  botRewardFrame[midline_slot]->set_active(false);
  claimable_look(*botReward[midline_slot]);
}

void SkirmPass::GoToSkirmPass() {
  SkirmPassScene->set_active(true);
  mainScene->set_active(false);
  skirmersScene->set_active(false);
  if (upgrateSkirmersScene != nullptr) upgrateSkirmersScene->set_active(false);

  Store& s = store();
  activate = s.get_int(key::pass);
  lvl = s.get_int(key::passLvl);
  passPoints = s.get_int(key::passPoints);
  topLvlMustBeUnlocked = s.get_int(key::topLvlMustBeUnlocked);
  botLvlMustBeUnlocked = s.get_int(key::botLvlMustBeUnlocked);
  nextTopLvl = s.get_int(key::nextTopLvl);
  // Works from lvl and botLvlMustBeUnlocked, so it has to come after both are loaded.
  nextBotLvl = bottom_claimed();

  show_counters();
  max = pass_points_needed(lvl);
  PassSceneSlider->set_max(static_cast<float>(max));
  PassSceneSlider->set_value(static_cast<float>(passPoints));
  PassScenePassPointsText->set_text(std::to_string(passPoints) + "/" + std::to_string(max));
  PassScenePassLvlText->set_text(std::to_string(lvl));
  if (s.get_int(key::pass) == 1) locks->set_active(false);

  // Widened throughout: a damaged level or credit may sit at either end of the range.
  const std::int64_t level = lvl;
  // Segment 71 belongs to the midline box and is lit only while that box waits.
  for (std::int64_t i = 0; i <= std::min<std::int64_t>(level - 1, midline_slot - 1); ++i)
    midLine[static_cast<std::size_t>(i)]->set_picture(ActiveMidLine);
  // The segment after the last full one is half lit: at level 5 segments 0 to 4 are full and 5 is
  // half.
  if (lvl >= 0 && lvl <= 70) midLine[lvl]->set_picture(halfActiveMidLine);
  if (lvl >= s.get_int(key::minPassLvlForOpen)) midline_box_claimable();

  for (std::int64_t i = 0; i <= std::min<std::int64_t>(level - 1, bottom_slots - 1); ++i) {
    const auto at = static_cast<std::size_t>(i);
    botReward[at]->set_picture(ActiveFrame);
    if (i < nextBotLvl) {
      botRewardFrame[at]->set_active(true);
      botRewardFrame[at]->set_tint(frameColor);
    }
  }
  if (activate == 1) {
    // Level 7 gives (7 - 1) / 2 = 3, so top slots 0 to 3 are reached.
    for (std::int64_t k = 0; k <= std::min<std::int64_t>((level - 1) / 2, top_slots - 1); ++k) {
      const auto at = static_cast<std::size_t>(k);
      topReward[at]->set_picture(ActiveFrame);
      if (k < nextTopLvl) {
        topRewardFrame[at]->set_active(true);
        topRewardFrame[at]->set_tint(frameColor);
      }
    }
  }
  if (botLvlMustBeUnlocked > 0 && nextBotLvl >= 0 && nextBotLvl <= 70) claimable_look(*botReward[nextBotLvl]);
  // A count of 1 is only half a reward, hence the test against 1 rather than 0.
  if (activate == 1 && topLvlMustBeUnlocked > 1 && nextTopLvl >= 0 && nextTopLvl < top_slots)
    claimable_look(*topReward[nextTopLvl]);
  // Comes last, because the ticks copy the state of the overlays set above.
  mark_states();
}

void SkirmPass::GoBack() {
  SkirmPassScene->set_active(false);
  mainScene->set_active(true);
  skirmersScene->set_active(true);
  if (upgrateSkirmersScene != nullptr) upgrateSkirmersScene->set_active(true);
  refresh_badge();
  // The gems and coins spent or won here show on the menu too.
  mainMenuCoinsText->set_text(std::to_string(store().get_int(keys::coins)));
  mainMenuGemsText->set_text(std::to_string(store().get_int(keys::gems)));
}

void SkirmPass::ActivateSkirmPass() {
  Store& s = store();
  const std::int32_t gems = s.get_int(keys::gems);
  // A second press once the pass is unlocked must not take the gems again.
  if (s.get_int(key::pass) != 0) return;
  if (!can_unlock(gems)) return refuse("no_gems");
  s.set_int(keys::gems, gems - unlock_price);
  s.set_int(key::pass, 1);
  activate = 1;
  locks->set_active(false);
  gemsText->set_text(std::to_string(gems - unlock_price));
  // The top count grew with the levels while the pass was locked, so rewards reached earlier
  // become claimable now, one by one from slot 0.
  topReward[0]->set_picture(ActiveFrame);
  claimable_look(*topReward[0]);
  const std::int64_t level = s.get_int(key::passLvl);
  for (std::int64_t k = 0; k <= std::min<std::int64_t>((level - 1) / 2, top_slots - 1); ++k)
    topReward[static_cast<std::size_t>(k)]->set_picture(ActiveFrame);
}

// Steps the bottom row on by one claim. At level 10 with 3 waiting, the count drops to 2 and
// bottom_claimed() goes from 7 to 8, so slot 7 gets the claimed look and slot 8 becomes claimable.
void SkirmPass::disactivateBottomButton() {
  sound(Sound::claim);
  botLvlMustBeUnlocked = clamp32(std::int64_t{botLvlMustBeUnlocked} - 1);
  store().set_int(key::botLvlMustBeUnlocked, botLvlMustBeUnlocked);
  nextBotLvl = bottom_claimed();
  const std::int64_t claimed = std::int64_t{nextBotLvl} - 1;
  if (claimed >= 0 && claimed < midline_slot)
    claimed_look(*botReward[static_cast<std::size_t>(claimed)], *botRewardFrame[static_cast<std::size_t>(claimed)]);
  if (botLvlMustBeUnlocked > 0 && nextBotLvl >= 0 && nextBotLvl < midline_slot) claimable_look(*botReward[nextBotLvl]);
  mark_states();
}

// Steps the top row on by one claim. A count of 5 drops to 3 and nextTopLvl goes from 0 to 1: slot
// 0 gets the claimed look, and slot 1 becomes claimable because 3 is still above 1.
void SkirmPass::disactivateTopButton() {
  sound(Sound::claim);
  topLvlMustBeUnlocked = clamp32(std::int64_t{topLvlMustBeUnlocked} - 2);
  store().set_int(key::topLvlMustBeUnlocked, topLvlMustBeUnlocked);
  nextTopLvl = clamp32(std::int64_t{store().get_int(key::nextTopLvl)} + 1);
  store().set_int(key::nextTopLvl, nextTopLvl);
  const std::int64_t claimed = std::int64_t{nextTopLvl} - 1;
  ctx_.platform.debug.write(std::to_string(claimed));
  if (claimed >= 0 && claimed < top_slots)
    claimed_look(*topReward[static_cast<std::size_t>(claimed)], *topRewardFrame[static_cast<std::size_t>(claimed)]);
  if (topLvlMustBeUnlocked > 1 && nextTopLvl >= 0 && nextTopLvl < top_slots) claimable_look(*topReward[nextTopLvl]);
  mark_states();
}

void SkirmPass::GetBotGems() {
  gemsText->set_text(std::to_string(add_to(store(), keys::gems, 10)));
  disactivateBottomButton();
}

void SkirmPass::GetBotCoins() {
  coinsText->set_text(std::to_string(add_to(store(), keys::coins, 50)));
  disactivateBottomButton();
}

void SkirmPass::GetBotSimpleBox() {
  box_opening->PassSimpleBox();
  disactivateBottomButton();
  // What the box gave isn't known here, so both labels are read again from the store.
  show_counters();
}

void SkirmPass::GetBotMidBox() {
  box_opening->PassMiddleBox();
  disactivateBottomButton();
  show_counters();
}

void SkirmPass::GetBotMegaBox() {
  box_opening->PassMegaBox();
  disactivateBottomButton();
  show_counters();
}

void SkirmPass::GettopCoins() {
  coinsText->set_text(std::to_string(add_to(store(), keys::coins, 100)));
  disactivateTopButton();
}

void SkirmPass::GetTopMidBox() {
  box_opening->PassMiddleBox();
  store().set_int(key::topLvlMustBeUnlocked, topLvlMustBeUnlocked);
  disactivateTopButton();
  show_counters();
}

void SkirmPass::GetTopMegaBox() {
  box_opening->PassMegaBox();
  store().set_int(key::topLvlMustBeUnlocked, topLvlMustBeUnlocked);
  disactivateTopButton();
  show_counters();
}

void SkirmPass::GetHobb() {
  // Read before the level is written, or the character would never count as new and the reveal
  // wouldn't show.
  const bool is_new = store().get_int(keys::level(pass_character)) == 0;
  store().set_int(keys::level(pass_character), 1);
  disactivateTopButton();
  box_opening->deserialyze();
  box_opening->change_size();
  if (is_new) box_opening->reveal_won_character(pass_character);
}

void SkirmPass::GetHobbSkin() {
  store().set_int(keys::skin(pass_character, 1), 1);
  disactivateTopButton();
  box_opening->deserialyze();
  box_opening->change_size();
}

void SkirmPass::GetGurrinSkin() {
  const bool is_new = store().get_int(keys::level(skin_character)) == 0;
  // Only a player without the character gets it at level 1; one already owned keeps its level.
  if (is_new) store().set_int(keys::level(skin_character), 1);
  store().set_int(keys::skin(skin_character, 6), 1);
  disactivateTopButton();
  box_opening->deserialyze();
  box_opening->change_size();
  // The character comes in the skin it was won with.
  if (is_new) box_opening->reveal_won_character(skin_character, "skin/" + std::string(skin_character) + "/6");
}

// Searches the slots for an operation that brings the character and turns the slot's index into
// the level that reaches it. The bottom row is searched first, and 0 means that no slot gives it.
std::int32_t SkirmPass::level_giving(std::string_view id) const {
  const std::pair<std::string_view, std::string_view> bringing[] = {{"SkirmPass.GetHobb", pass_character},
                                                                   {"SkirmPass.GetGurrinSkin", skin_character}};
  const auto brings = [&](const Element* slot) {
    if (slot == nullptr) return false;
    for (const auto& [op, who] : bringing)
      if (slot->binding().operation == op && who == id) return true;
    return false;
  };
  // Bottom slot i is reached at level i + 1, top slot k at level 2k + 1.
  for (int i = 0; i < midline_slot; ++i)
    if (brings(botReward[static_cast<std::size_t>(i)])) return i + 1;
  for (int k = 0; k < top_slots; ++k)
    if (brings(topReward[static_cast<std::size_t>(k)])) return 2 * k + 1;
  return 0;
}

void SkirmPass::GetMidlineMegaBox() {
  sound(Sound::claim);
  box_opening->PassMegaBox();
  Store& s = store();
  const std::int32_t threshold = s.get_int(key::minPassLvlForOpen);
  // A claim moves the threshold on by one level, so a level from there on is worth one box: at
  // level 73 with the threshold at 71, three claims are open and the third leaves it at 74. At the
  // largest value it stays put rather than overflow.
  const std::int32_t next = threshold == std::numeric_limits<std::int32_t>::max() ? threshold : threshold + 1;
  s.set_int(key::minPassLvlForOpen, next);
  show_counters();
  const std::int32_t level = s.get_int(key::passLvl);
  ctx_.platform.debug.write(std::to_string(threshold));
  ctx_.platform.debug.write(std::to_string(level));
  ctx_.platform.debug.write(std::to_string(next));
  if (level >= next) {
    midline_box_claimable();
    return;
  }
  midLine[midline_slot]->set_picture(halfActiveMidLine);
  botReward[midline_slot]->set_picture(simpleFrame);
  botRewardFrame[midline_slot]->set_active(true);
  botReward[midline_slot]->set_local_scale(one);
  botReward[midline_slot]->set_enabled(false);
  botReward[midline_slot]->stop();
  mark_states();
}

void SkirmPass::addPassPoints(std::int32_t points) {
  Store& s = store();
  passPoints = clamp32(static_cast<std::int64_t>(s.get_int(key::passPoints)) + points);
  if (passPoints < max) {
    s.set_int(key::passPoints, passPoints);
    refresh_main_menu_bar();
    return;
  }
  // Takes off the cost of the old level before max is replaced below: 70 points plus 20 with max
  // at 75 leave 15 towards the next level.
  passPoints -= max;
  const std::int32_t stored_level = s.get_int(key::passLvl);
  lvl = stored_level == std::numeric_limits<std::int32_t>::max() ? stored_level : stored_level + 1;
  topLvlMustBeUnlocked = s.get_int(key::topLvlMustBeUnlocked);
  botLvlMustBeUnlocked = s.get_int(key::botLvlMustBeUnlocked);
  // Levels past the last rewarded one add nothing to either row, so both counts stay as stored.
  if (lvl <= last_rewarded_level) {
    topLvlMustBeUnlocked = clamp32(std::int64_t{topLvlMustBeUnlocked} + 1);
    botLvlMustBeUnlocked = clamp32(std::int64_t{botLvlMustBeUnlocked} + 1);
  }
  s.set_int(key::topLvlMustBeUnlocked, topLvlMustBeUnlocked);
  s.set_int(key::botLvlMustBeUnlocked, botLvlMustBeUnlocked);
  s.set_int(key::passPoints, passPoints);
  s.set_int(key::passLvl, lvl);
  // The bar below shows the leftover points against the new level's cost, so max has to change
  // first.
  max = pass_points_needed(lvl);
  refresh_main_menu_bar();
  refresh_badge();
  MainScenePassLvlText->set_text(std::to_string(lvl));
}

}  // namespace arena
