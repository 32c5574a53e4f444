/*
 * Takes a press of the play button through a waiting screen to four battles, decided one after
 * another in a single call, and then saves and shows the result. A press ends in wait() or
 * wait_ads(), timed coroutines that both finish in show_play_scene(), which calls fight(). There
 * the stored level picks the odds, a running trophy count passes from panel to panel, and the
 * final count goes to the profile, both trophy bars, the pass and the trophy road. bind() must
 * have run first, and the other controllers must be set, since their pointers are used unchecked.
 */
#include "battle/play.hpp"

#include <algorithm>
#include <limits>

#include "boxes/box_opening.hpp"
#include "core/profile.hpp"
#include "core/rank.hpp"
#include "engine/find.hpp"
#include "services/ads.hpp"
#include "services/check_connection.hpp"
#include "tracks/SkirmPass.hpp"
#include "tracks/TrothyRoad.hpp"

namespace arena {

namespace {

// Row 0 is level 1. Where R equals T, from level 3 up, the chance falls evenly from certain at 0
// trophies to none at T. Level 1 has T above R: at 150 trophies all 150 draws still win, at 225
// half of them do, at 300 none.
constexpr std::array<BattleOdds, 10> odds_by_level{{
    {150, 300},
    {400, 500},
    {600, 600},
    {800, 800},
    {1000, 1000},
    {1200, 1200},
    {1400, 1400},
    {1800, 1800},
    {2400, 2400},
    {3000, 3000},
}};

constexpr std::array<std::string_view, play::slot_count> slot_names{
    "first_character", "second_character", "third_character", "fourth_character", "fifth_character", "sixth_character"};

// Opponents come from the first 43 of the roster; the fifth slot of a low level from the first 39.
constexpr std::int32_t last_opponent = 42, last_low_fifth_opponent = 38;
constexpr std::int32_t low_levels_below = 4;
constexpr std::int32_t place_base = 9784;
constexpr std::int32_t advert_reward = 5;  // gems
constexpr double wait_seconds = 0.5, advert_pause_seconds = 0.2;

constexpr Color win_colour{0, 1, 0, 1};
constexpr Color lose_colour{0.8f, 0, 0, 1};

// Narrows a 64-bit sum by pinning it to the nearest end of the 32-bit range instead of letting it
// wrap.
std::int32_t saturate(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}


// The same child paths must exist under both screens. The braces fill TrophyBar by position, so
// their order has to follow its fields.
play::TrophyBar bind_bar(const Element& scene) {
  Element& bar = at_named(scene, "cup_slider");
  return {&bar, &bar.at("slider_text"), &bar.at("power_points_slider_image/Rank_text")};
}

}  // namespace

std::optional<BattleOdds> battle_odds(std::int32_t level) {
  // Rejects the level before it becomes an index: 0 and 11 give no odds, and fight() then leaves
  // the trophies as they were.
  if (level < 1 || level > static_cast<std::int32_t>(odds_by_level.size())) return std::nullopt;
  return odds_by_level[static_cast<std::size_t>(level - 1)];
}

// Level 3 at 450 trophies: 600 - 450 leaves 150, so draws 0 to 149 out of 600 win, one in four.
bool battle_won(const BattleOdds& odds, std::int32_t cups, std::int32_t x) {
  // Widened: a damaged profile may hold trophies near the ends of the range.
  return static_cast<std::int64_t>(x) < static_cast<std::int64_t>(odds.T) - cups;
}

// Place 1 is the top: a total past 39,135 trophies would otherwise read 0 and below.
std::int32_t place_for_total(std::int32_t total) {
  // The division drops the remainder, so four trophies gain one place: totals 0 to 3 give 9784, 4
  // gives 9783. At 39,136 the formula reaches 0 and the floor holds it at 1.
  return saturate(std::max<std::int64_t>(1, std::int64_t{place_base} - total / 4));
}

// Fills the lookup tables by roster index, so the three agree on which character an index means.
play::play(Context& ctx) : Controller(ctx) {
  for (std::size_t i = 0; i < roster_size; ++i) {
    const std::string id(roster()[i].id);
    skirmers_names[i] = id;
    name_number.emplace(id, static_cast<std::int32_t>(i));
    icons[i] = "icon/" + id;
  }
}

void play::bind() {
  main_scene = &element("main_scene");
  wait_scene = &element("wait_scene");
  play_scene = &element("play_scene");
  RewardScene = &element("RewardScene");
  wait_scene_star_img = &wait_scene->at("wait_scene_star_img");
  main_menu_total_cups = &main_scene->at("play_panel/total_cups/main_menu_total_cups");
  ctx_.counters.add(*main_menu_total_cups, Counters::key(keys::cups));
  MainMenuGemsText = &main_scene->at("gems_panel/main_menu_gems_text");
  play_scene_rate_place = &play_scene->at("place/play_scene_rate_place");
  PlayScenePassCoinsText = &play_scene->at("pass_points/PlayScenePassCoinsText");
  PlayScenePassCoinsText2 = &play_scene->at("pass_points/PlayScenePassCoinsText2");
  play_bar = bind_bar(*play_scene);
  menu_bar = bind_bar(*main_scene);

  for (std::size_t p = 0; p < panels.size(); ++p) {
    Element& panel = play_scene->at("panels/battle_" + std::to_string(p + 1));
    Panel& out = panels[p];
    for (std::size_t s = 0; s < slot_names.size(); ++s) {
      Element& slot = panel.at(slot_names[s]);
      // Slot 0 is the player's own and has no name text. Its pointer stays null, which is why
      // fight() writes names from slot 1 on.
      out.slots[s] = {&slot, &slot.at("lvl_place/Text"), &slot.at("cup_place/Text"), s == 0 ? nullptr : &slot.at("Text")};
    }
    out.lose_win_text = &panel.at("lose_win_text");
    out.fight_cups_counter = &panel.at("fight_cups_counter");
  }
}

void play::register_operations(Registry& registry) {
  registry.add("play.Go_play_scene", [this](const OperationArg&) { Go_play_scene(); });
  registry.add("play.back_to_main_scene", [this](const OperationArg&) { back_to_main_scene(); });
  registry.add("play.closeRewardScene", [this](const OperationArg&) { closeRewardScene(); });
}

void play::start() {
  // A stored total is shown untouched; the 0 is written only when the key is absent.
  if (store().has(keys::cups)) {
    main_menu_total_cups->set_text(std::to_string(store().get_int(keys::cups)));
  } else {
    store().set_int(keys::cups, 0);
    main_menu_total_cups->set_text("0");
  }
}

void play::Go_play_scene() {
  ++ads_counter;
  // With the default of 8, the press that brings the shared counter to 8 takes the advert road,
  // and the reset starts a new round. The reward popup stays up until closeRewardScene(), while
  // the battles go on.
  if (ads_counter == countForAdsOnPlay) {
    ads->Show_video();
    RewardScene->set_active(true);
    MainMenuGemsText->set_text(std::to_string(add_to(store(), keys::gems, advert_reward)));
    ads_counter = 0;
    wait_ads();
  } else {
    wait();
  }
}

void play::show_wait_scene() {
  wait_scene->set_active(true);
  wait_scene_star_img->play("fight_anim");
}

// Both timed roads end here, so new battles are fought at each arrival on the play screen.
void play::show_play_scene() {
  play_scene->set_active(true);
  wait_scene->set_active(false);
  wait_scene_star_img->stop();
  fight();
}

Sequence play::wait() {
  show_wait_scene();
  co_await clock().wait(wait_seconds);
  show_play_scene();
}

// The advert road adds 0.2 seconds before the waiting screen, 0.7 in all before the battles.
Sequence play::wait_ads() {
  co_await clock().wait(advert_pause_seconds);
  show_wait_scene();
  co_await clock().wait(wait_seconds);
  show_play_scene();
}

void play::back_to_main_scene() {
  play_scene->set_active(false);
  wait_scene->set_active(false);
  main_scene->set_active(true);
}

void play::closeRewardScene() { RewardScene->set_active(false); }

// The table is asked first because it may be replaced; the roster's own lookup is the fallback.
// fight() clamps the result before using it as an index.
std::int32_t play::roster_index(std::string_view id) const {
  const auto it = name_number.find(id);
  return it == name_number.end() ? index_of(id) : it->second;
}

void play::fight() {
  passCoins = 0;
  const std::string id = chosen_character(store());
  const std::int32_t level = store().get_int(keys::level(id));
  const std::int32_t c0 = store().get_int(keys::trophies(id));
  const std::int32_t total0 = store().get_int(keys::cups);
  const auto random = ctx_.platform.random.make();
  const auto odds = battle_odds(level);
  const bool low_level = level < low_levels_below;
  const auto portrait = static_cast<std::size_t>(std::clamp(roster_index(id), 0, roster_size - 1));
  // The running count: each battle is drawn at the trophies the one before left. From 100, win,
  // loss, win, win shows 100, 108, 102, 110 on the panels and ends at 118.
  std::int32_t c = c0;

  for (Panel& panel : panels) {
    Slot& own = panel.slots[0];
    own.lvl->set_text(std::to_string(level));
    own.cups->set_text(std::to_string(c));
    own.image->set_picture(icons[portrait]);

    for (std::size_t s = 1; s < panel.slots.size(); ++s) {
      const bool fifth = s == 4;
      // Both ends of the range can be drawn. Draws are independent, so a character may appear
      // twice in a panel.
      const std::int32_t index = random->range(0, fifth && low_level ? last_low_fifth_opponent : last_opponent);
      // Low levels never get a weaker opponent, which also keeps level 1 from showing 0 or less.
      // The offset is display only and does not touch the odds.
      const std::int32_t offset = low_level ? random->range(0, 2) : random->range(-2, 2);
      const auto i = static_cast<std::size_t>(index);
      Slot& slot = panel.slots[s];
      slot.lvl->set_text(std::to_string(std::int64_t{level} + offset));
      slot.name->set_text(box_opening->name_in_force(skirmers_names[i]));  // the id's name in force
      slot.image->set_picture(box_opening->icons[i]);
    }
    for (std::size_t s = 1; s < panel.slots.size(); ++s) {
      // From 21 up, the lowest offset still leaves 1 trophy; below that, offsets start at 0 so the
      // subtraction cannot push an opponent under zero.
      const std::int32_t offset = c >= 21 ? random->range(-20, 19) : random->range(0, 19);
      panel.slots[s].cups->set_text(std::to_string(std::int64_t{c} + offset));
    }

    if (odds) {
      if (battle_won(*odds, c, random->range(0, odds->R - 1))) {
        panel.lose_win_text->set_text(win_translate);
        panel.lose_win_text->set_text_color(win_colour);
        panel.fight_cups_counter->set_text("+" + std::to_string(win_cups));
        c += win_cups;
        passCoins += win_pass_points;
      } else {
        panel.lose_win_text->set_text(lose_translate);
        panel.lose_win_text->set_text_color(lose_colour);
        panel.fight_cups_counter->set_text("-" + std::to_string(lose_cups));
        c -= lose_cups;
      }
    }
  }

  // One sound for the net result. Two wins and two losses give 16 - 12 = +4, a win; one win and
  // three losses give 8 - 18 = -10. No mix of four battles comes out at exactly zero.
  if (odds) sound(c > c0 ? Sound::battle_won : Sound::battle_lost);
  store().set_int(keys::trophies(id), c);
  // The total moves by this character's change alone, keeping what else it holds: 500 with a
  // character going from 100 to 118 becomes 518.
  const std::int32_t total1 = saturate(std::int64_t{total0} + (std::int64_t{c} - c0));
  store().set_int(keys::cups, total1);
  main_menu_total_cups->set_text(std::to_string(total1));
  play_scene_rate_place->set_text(std::to_string(place_for_total(total1)));
  change_choosen_skirmer_stat(*play_scene, c, id);
  change_choosen_skirmer_menu_stat(*main_scene, c);
  SkirmPass->addPassPoints(passCoins);
  PlayScenePassCoinsText->set_text(std::to_string(passCoins));
  PlayScenePassCoinsText2->set_text(std::to_string(passCoins));
  connect->check();
  TrothyRoad->CheckCups();
}

// Compares addresses, so the very elements found in bind() must be passed.
const play::TrophyBar* play::bar_under(const Element& scene) const {
  if (&scene == play_scene) return &play_bar;
  if (&scene == main_scene) return &menu_bar;
  return nullptr;
}

RankBand play::show_trophies(Element& scene, std::int32_t cups) {
  const RankBand band = rank_for_cups(cups);
  const TrophyBar* bar = bar_under(scene);
  // The band is worked out before this exit, so the collection button can be updated even for a
  // screen without a bar.
  if (bar == nullptr) return band;  // only the play screen and the main menu carry the chosen character's bar
  bar->slider_text->set_text(std::to_string(cups));
  bar->rank_text->set_text(band.rank_text);
  show_band(*bar->cup_slider, band.bar_min, band.bar_max, cups);
  return band;
}

void play::change_choosen_skirmer_stat(Element& scene, std::int32_t cups, std::string_view name) {
  // The collection button gets the very band the screen shows.
  const RankBand band = show_trophies(scene, cups);
  box_opening->update_cup(name, band.rank, cups, band.bar_min, band.bar_max);
}

void play::change_choosen_skirmer_menu_stat(Element& scene, std::int32_t cups) { show_trophies(scene, cups); }

}  // namespace arena
