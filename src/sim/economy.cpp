// Days are sessions: each morning the shop takes the new date as it does when the game
// starts, then the player follows the strategy through the game's own operations, with
// frames of game time between the steps so every sequence runs as it would on screen.
#include "sim/economy.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "core/profile.hpp"
#include "core/roster.hpp"
#include "game/game.hpp"
#include "platform/headless/fakes.hpp"
#include "platform/headless/memory_store.hpp"

namespace arena::sim {

namespace {

constexpr int all_characters = roster_size;

// The characters a box can give: rarities chromatic to rare.
int box_set_size() {
  // Each comparison adds 1 or 0, which relies on the rarity values being ordered from chromatic
  // upwards.
  int n = 0;
  for (const auto& c : roster()) n += c.rarity <= rarity::rare;
  return n;
}

// The index of a box's row in the earnings tables, in the same order as `sources`. A named source
// wins over the kind: a kind 2 box from the road counts as road (4), and kind only splits the
// boxes whose source is none of these four.
std::size_t source_of(const BoxRecord& r) {
  if (r.source == "shop") return 3;
  if (r.source == "road") return 4;
  if (r.source == "pass") return 5;
  if (r.source == "video") return 6;
  return r.kind == 1 ? 1 : r.kind == 2 ? 2 : 0;
}

// One simulated player with a store, clock and services of its own, and a real Game running on
// them. go() plays the days, action() wraps the steps that earn or pay and keeps the books, and
// finish() reads the closing state. Strategy and assets are held by reference and must outlive the
// run.
class Run {
 public:
  Run(const Strategy& s, std::uint64_t seed, const Assets& assets)
      : strategy_(s), random_(seed), assets_(assets) {
    date_.value = {2026, 1, 1, 18, 0, 0};
    ads_.interstitial = true;
  }

  Player go() {
    const Platform platform{store_, random_, date_, language_, network_, links_, ads_, analytics_, notifications_,
                            assets_, DebugLog::none(), history_};
    game_ = std::make_unique<Game>(platform);
    game_->start();
    // A fresh profile asks for consent once.
    game_->ads.agree();
    settle();
    for (int day = 1; day <= strategy_.days; ++day) {
      // Day 1 has already had its morning: game_->start() ran just before the loop.
      if (day > 1) next_morning();
      play_day(day);
      // One entry per day, taken after all of the day's actions; the chart reads this list by day
      // index.
      player_.owned_by_day.push_back(static_cast<int>(game_->box_opening.open_skirmers.size()));
    }
    finish();
    return player_;
  }

 private:
  void next_morning() {
    // The date moves before Shop.start(), which has to see the new day. The Game object itself is
    // kept, so the rest of its state carries over from the day before.
    date_.value = add_days(date_.value, 1);
    // What a new start of the game does for the daily shop.
    game_->tree().at("ShopScene/BoxShadow").set_active(false);
    game_->Shop.start();
  }

  // Game time for the steps started so far; each wait resumes on a frame after it passed.
  void settle(int frames = 4) {
    for (int i = 0; i < frames; ++i) game_->frame(1.0);
    // Checked after the frames, so a reward popup raised during them is closed as well and does
    // not stay over the next step.
    for (const char* popup : {"RewardScene"}) {
      Element& e = game_->tree().at(popup);
      if (e.active()) game_->play.closeRewardScene();
    }
  }

  struct Money {
    std::int64_t coins, gems;
  };
  Money money() const { return {store_.get_int(keys::coins), store_.get_int(keys::gems)}; }

  // Runs one action: what boxes it opened is credited to their sources, the rest of its
  // change in coins and gems (less what it paid) to `rest`.
  template <class F>
  void action(std::size_t rest, std::int64_t coins_paid, std::int64_t gems_paid, F&& step) {
    // Splits the change in the store between boxes and the rest. Say 60 gems, a box paid with 49
    // that gives back 10: the store ends at 21, the box's source gets 10, and the rest gets 21 -
    // 60 - 10 + 49 = 0. Without adding the price back, the purchase would look like a negative
    // earning. The price is taken on the caller's word, so it must be what the step really pays.
    const Money before = money();
    // Records from this index on belong to this step; a single step may open more than one box, as
    // the shop visit does.
    const std::size_t boxes_before = history_.records().size();
    step();
    std::int64_t box_coins = 0, box_gems = 0;
    const auto& records = history_.records();
    for (std::size_t i = boxes_before; i < records.size(); ++i) {
      for (const auto& item : records[i].items) {
        if (item.name == "coins") {
          player_.coins_earned[source_of(records[i])] += item.count;
          box_coins += item.count;
        } else if (item.name == "gems") {
          player_.gems_earned[source_of(records[i])] += item.count;
          box_gems += item.count;
        }
      }
    }
    const Money after = money();
    player_.coins_earned[rest] += after.coins - before.coins - box_coins + coins_paid;
    player_.gems_earned[rest] += after.gems - before.gems - box_gems + gems_paid;
    player_.coins_spent += coins_paid;
    player_.gems_spent += gems_paid;
    // After every action, so a completed collection is dated to the action that completed it
    // rather than to the end of the day.
    note_collection();
  }

  // Taps through an open box screen to its close.
  void open_box() {
    auto& b = game_->box_opening;
    // The limit of 20 taps ends the loop even if the screen stays open. Frames run before each tap
    // so that the opening sequence can reach a point where a tap counts.
    for (int taps = 0; taps < 20 && game_->tree().at("box_scene").active(); ++taps) {
      settle(2);
      b.tap_panel_is_pressed();
    }
    settle(2);
  }

  // False both when the element does not exist and when the game refuses the press, so callers can
  // simply try an offer and move on.
  bool press(const char* path) {
    Element* e = game_->tree().find(path);
    return e != nullptr && game_->press(*e);
  }

  void menu_box(const char* name, std::size_t source, std::int64_t coins, std::int64_t gems) {
    const std::string path = std::string("main_scene/box_buttons/") + name;
    // The source applies only to money that did not come out of the box itself; action() credits
    // the contents by the box's own record.
    action(source, coins, gems, [&] {
      // A mega box asks before its gems go: the player confirms.
      if (press(path.c_str()) && (!game_->Confirm.asking() || press("confirm/card/yes"))) open_box();
    });
  }

  void play_day(int day) {
    // Set before anything else, because note_collection() stamps this number on whatever is
    // completed today.
    day_ = day;
    for (int i = 0; i < strategy_.free_boxes; ++i) menu_box("Free box", 9, 0, 0);
    if (strategy_.daily_shop) {
      action(9, 0, 0, [&] {
        game_->Shop.GoShopScene();
        if (press("ShopScene/Shop Free Box")) open_box();
        // Opening the free box may have left the shop, so the second offer is tried only while the
        // shop is still showing.
        if (game_->tree().at("ShopScene").active() && press("ShopScene/UltimateBox")) open_box();
        game_->Shop.BackMainMenu();
      });
    }
    // Upgrading comes before the battles and again after them, when the day's earnings are in.
    // Boxes are bought only after that, so upgrades have first call on the coins.
    if (strategy_.upgrade) upgrade();
    for (int i = 0; i < strategy_.battles; ++i) {
      action(9, 0, 0, [&] {
        if (!press("main_scene/play_panel/play_button")) return;
        settle(4);
        press("play_scene/back");
        settle(1);
      });
      // Claimed after each battle, so a reward that one battle unlocks is in hand before the next.
      if (strategy_.claim_tracks) claim_tracks();
    }
    if (strategy_.upgrade) upgrade();
    buy_boxes();
    if (strategy_.claim_tracks) claim_tracks();
  }

  // Coins kept back for the chosen character's next upgrade once its points are there.
  std::int32_t reserve() const {
    // Used by buy_boxes() to hold coins back. With 250 coins and a next upgrade costing 100, only
    // 150 are free, so the 200-coin box has to wait. Without enough points the upgrade is blocked
    // anyway and nothing is held back.
    if (!strategy_.upgrade) return 0;
    const std::string id = chosen_character(store_);
    const std::int32_t level = store_.get_int(keys::level(id));
    // Below 1 the character is not owned; the upper bound keeps the level a valid index, since the
    // cost table is read at the current level.
    if (level < 1 || level >= static_cast<std::int32_t>(default_upgrade_cost.size())) return 0;
    const bool points = store_.get_int(keys::points(id)) >= points_needed(game_->skirmers.lvls_to_points, level);
    const std::int32_t cost = game_->skirmers.upgrade_cost[static_cast<std::size_t>(level)];
    // The table's 100000 stands for a level no upgrade leaves: nothing to save for.
    return points && cost < 100000 ? cost : 0;
  }

  // The character list, the chosen character's details, its upgrade button while it works.
  void upgrade() {
    // Upgrades run outside action(), so their cost is worked out here from the balance before and
    // after. It goes to coins_upgrades and is not part of coins_spent.
    const Money before = money();
    game_->skirmers.skirmers_button_clicked();
    game_->skirmers.skirmer_clicked(chosen_character(store_));
    settle(1);
    const std::string level_key = keys::level(chosen_character(store_));
    for (int i = 0; i < 20; ++i) {
      const std::int32_t level = store_.get_int(level_key);
      press("upgrade_skirmers/upgrade_btn");
      settle(2);
      // The stored level tells whether the press worked. Going from 3 to 5 takes three presses:
      // two that raise it and a third that leaves it at 5 and ends the loop.
      if (store_.get_int(level_key) == level) break;
    }
    game_->skirmers.back_one_step();
    game_->skirmers.back_to_main_menu();
    settle(1);
    player_.coins_upgrades += before.coins - money().coins;
  }

  void buy_boxes() {
    // Balances are read again each round because a box can pay back coins or gems that afford
    // another one. The mega box is tried first. The 49 and 200 are also booked as the price paid,
    // so they must agree with what the game charges. The guard bounds the loop if a purchase does
    // not go through.
    for (int guard = 0; guard < 1000; ++guard) {
      if (strategy_.buy_mega && store_.get_int(keys::gems) >= 49) {
        menu_box("Mega box", 9, 0, 49);
      } else if (strategy_.buy_middle && store_.get_int(keys::coins) - reserve() >= 200) {
        menu_box("Mid box", 9, 200, 0);
      } else {
        return;
      }
    }
  }

  // Presses every reward the road and the pass let the player claim, one at a time,
  // opening the boxes they give, until none is left.
  void claim_tracks() {
    // Money claimed directly goes to 7 for the road and 8 for the pass; the contents of boxes they
    // give go to 4 and 5 through source_of().
    claim("RoadScene", "RoadScene/road/content", 7, [&] { game_->TrothyRoad.goTrothyRoad(); }, [&] { game_->TrothyRoad.back(); });
    claim("PassScene", "PassScene/track/content", 8, [&] { game_->SkirmPass.GoToSkirmPass(); }, [&] { game_->SkirmPass.GoBack(); });
  }

  template <class Open, class Close>
  void claim(const char* screen, const char* track, std::size_t source, Open open, Close close) {
    // The operation bound to a button tells a reward from other buttons: one prefix for direct
    // rewards, the other for boxes.
    const std::string prefix = std::string(screen) == "RoadScene" ? "TrothyRoad.get" : "SkirmPass.Get";
    const std::string boxes = std::string(screen) == "RoadScene" ? "box_opening.Road" : "box_opening.Pass";
    // Each round opens the screen afresh and takes one reward, since claiming may open a box or
    // leave the screen. The first round that finds nothing to press ends the claim, and 200 rounds
    // are the limit.
    for (int round = 0; round < 200; ++round) {
      bool pressed = false;
      action(source, 0, 0, [&] {
        open();
        settle(1);
        // As a player scrolls the reward into view: the culling hides the sections again afterwards.
        for (const auto& section : game_->tree().at(track).children()) section->set_active(true);
        Element* reward = find_reward(game_->tree().at(screen), prefix, boxes);
        if (reward != nullptr && game_->press(*reward)) {
          pressed = true;
          if (game_->tree().at("box_scene").active()) open_box();
        }
        // Closed only if still showing, as the reward may already have led away from it.
        if (game_->tree().at(screen).active()) close();
        settle(1);
      });
      if (!pressed) return;
    }
  }

  static Element* find_reward(Element& root, const std::string& prefix, const std::string& boxes) {
    // Walks the tree with its own stack. An inactive element hides everything below it, so its
    // children are not searched. The last child pushed is visited first, so among siblings the
    // later one is found first.
    std::vector<Element*> todo{&root};
    while (!todo.empty()) {
      Element* e = todo.back();
      todo.pop_back();
      if (!e->active()) continue;
      const std::string& op = e->binding().operation;
      // rfind with position 0 can match only at the start, which makes it a prefix test.
      if (e->kind() == ElementKind::button && e->interactable() && e->enabled() &&
          (op.rfind(prefix, 0) == 0 || op.rfind(boxes, 0) == 0))
        return e;
      for (const auto& c : e->children()) todo.push_back(c.get());
    }
    return nullptr;
  }

  void note_collection() {
    const int owned = static_cast<int>(game_->box_opening.open_skirmers.size());
    // A stored level above 0 is what counts as owned here; the full set is counted from
    // open_skirmers instead.
    int box_owned = 0;
    for (const auto& c : roster())
      if (c.rarity <= rarity::rare && store_.get_int(keys::level(c.id)) > 0) ++box_owned;
    const int boxes = static_cast<int>(history_.records().size());
    // Each date is written once and then kept. The box count is the total opened so far from all
    // sources, including those of the action just finished.
    if (!player_.days_to_box_set && box_owned == box_set_size()) {
      player_.days_to_box_set = day_;
      player_.boxes_to_box_set = boxes;
    }
    if (!player_.days_to_all && owned == all_characters) {
      player_.days_to_all = day_;
      player_.boxes_to_all = boxes;
    }
  }

  void finish() {
    player_.owned = static_cast<int>(game_->box_opening.open_skirmers.size());
    player_.boxes = static_cast<int>(history_.records().size());
    player_.cups = store_.get_int(keys::cups);
    player_.coins = store_.get_int(keys::coins);
    player_.level = store_.get_int(keys::level(chosen_character(store_)));
    player_.gems = store_.get_int(keys::gems);
    // Brings trophyLvl up to date with the final cups before it is read on the next line.
    game_->TrothyRoad.CheckCups();
    player_.road_level = game_->TrothyRoad.trophyLvl;
    // The store holds the next level to claim, so a value of 5 means 4 have been claimed.
    player_.road_claimed = store_.get_int(keys::next_road_level) - 1;
    player_.pass_level = store_.get_int("passLvl");
  }

  const Strategy& strategy_;
  MemoryStore store_;
  MemoryBoxHistory history_;
  SeededRandomFactory random_;
  FixedDate date_;
  FixedLanguage language_;
  FakeNetwork network_;
  RecordingLinks links_;
  FakeAds ads_;
  FakeAnalytics analytics_;
  RecordingNotifications notifications_;
  const Assets& assets_;
  // Declared after the services it runs on, so it is destroyed before them.
  std::unique_ptr<Game> game_;
  Player player_;
  int day_ = 0;
};

std::string number(double v, int decimals = 0) {
  char out[48];
  std::snprintf(out, sizeof out, "%.*f", decimals, v);
  return out;
}

}  // namespace

Player play(const Strategy& strategy, std::uint64_t seed, const Assets& assets) { return Run(strategy, seed, assets).go(); }

// Unlike the chart's nearest rank, this interpolates. For 10, 20, 30 the 10% position is 0.2,
// giving 10 + 0.2 * 10 = 12; the median is 20 and the 90% point is 28. An empty list returns early
// with reached at 0.
Percentiles percentiles(std::vector<int> values) {
  Percentiles p;
  p.reached = static_cast<int>(values.size());
  if (values.empty()) return p;
  std::sort(values.begin(), values.end());
  // Linear between the two nearest ranks.
  const auto at = [&](double q) {
    const double pos = q * static_cast<double>(values.size() - 1);
    const auto lo = static_cast<std::size_t>(std::floor(pos));
    // At the top rank there is no next value, so hi stays on the last one; a single value then
    // serves for all three results.
    const auto hi = std::min(lo + 1, values.size() - 1);
    return values[lo] + (pos - static_cast<double>(lo)) * (values[hi] - values[lo]);
  };
  p.p10 = at(0.1);
  p.median = at(0.5);
  p.p90 = at(0.9);
  return p;
}

std::string report(const Strategy& s, const std::vector<Player>& players) {
  std::ostringstream out;
  // At least 1, so the averages below come out as 0 instead of dividing by zero when there are no
  // players.
  const auto n = static_cast<double>(std::max<std::size_t>(players.size(), 1));
  out << players.size() << " players, " << s.days << " days each: " << s.free_boxes << " free boxes and " << s.battles
      << " battles a day" << (s.buy_mega || s.buy_middle ? ", paid boxes when affordable" : "")
      << (s.daily_shop ? ", the daily shop" : "") << (s.claim_tracks ? ", road and pass rewards claimed" : "")
      << (s.upgrade ? ", the chosen character upgraded" : "") << "\n\n";
  const auto line = [&](const char* what, auto pick_days, auto pick_boxes) {
    std::vector<int> days, boxes;
    for (const auto& p : players) {
      // Players who never reached the goal are left out, so the percentiles describe only those
      // who did. They have to be read together with the "reached of all" count printed before
      // them.
      if (const auto d = pick_days(p)) days.push_back(*d);
      if (const auto b = pick_boxes(p)) boxes.push_back(*b);
    }
    const Percentiles d = percentiles(days), b = percentiles(boxes);
    out << what << ": " << d.reached << " of " << players.size() << " players";
    if (d.reached > 0)
      out << "; days 10% / median / 90%: " << number(d.p10) << " / " << number(d.median) << " / " << number(d.p90)
          << "; boxes " << number(b.p10) << " / " << number(b.median) << " / " << number(b.p90);
    out << "\n";
  };
  line("Own all 46", [](const Player& p) { return p.days_to_all; }, [](const Player& p) { return p.boxes_to_all; });
  line("Own every character a box gives", [](const Player& p) { return p.days_to_box_set; },
       [](const Player& p) { return p.boxes_to_box_set; });
  double owned = 0, boxes = 0, cups = 0, road = 0, claimed = 0, pass = 0, coins_spent = 0, gems_spent = 0, upgrades = 0,
         level = 0;
  std::array<double, source_count> coins{}, gems{};
  for (const auto& p : players) {
    owned += p.owned;
    boxes += p.boxes;
    cups += p.cups;
    road += p.road_level;
    claimed += p.road_claimed;
    pass += p.pass_level;
    coins_spent += static_cast<double>(p.coins_spent);
    upgrades += static_cast<double>(p.coins_upgrades);
    level += p.level;
    gems_spent += static_cast<double>(p.gems_spent);
    for (std::size_t i = 0; i < source_count; ++i) {
      coins[i] += static_cast<double>(p.coins_earned[i]);
      gems[i] += static_cast<double>(p.gems_earned[i]);
    }
  }
  out << "\nAt the end, on average: " << number(owned / n, 1) << " characters owned, " << number(boxes / n, 1)
      << " boxes opened, the chosen character at level " << number(level / n, 1) << ", " << number(cups / n)
      << " trophies, road level " << number(road / n, 1) << " ("
      << number(claimed / n, 1) << " rewards claimed), pass level " << number(pass / n, 1) << "\n\n";
  out << "Earned per player, by source:        coins      gems\n";
  for (std::size_t i = 0; i < source_count; ++i) {
    // Sources that gave nobody anything get no row.
    if (coins[i] == 0 && gems[i] == 0) continue;
    char row[96];
    std::snprintf(row, sizeof row, "  %-30s %9.0f %9.1f\n", sources[i], coins[i] / n, gems[i] / n);
    out << row;
  }
  char row[96];
  std::snprintf(row, sizeof row, "Spent per player on paid boxes:      %9.0f %9.1f\n", coins_spent / n, gems_spent / n);
  out << row;
  std::snprintf(row, sizeof row, "Spent per player on upgrades:        %9.0f\n", upgrades / n);
  out << row;
  return out.str();
}

std::string csv(const std::vector<Player>& players) {
  std::ostringstream out;
  out << "player,days_to_all_46,boxes_to_all_46,days_to_box_set,boxes_to_box_set,owned,boxes,cups,road_level,"
         "road_claimed,pass_level,level,coins_spent,gems_spent,coins_upgrades";
  // Two columns per source, coins then gems, in the order the row loop below writes them. Names go
  // in unquoted, so they must not contain a comma.
  for (const char* s : sources) out << ",coins " << s << ",gems " << s;
  out << "\n";
  // A goal never reached becomes an empty cell, which cannot be mistaken for day 0.
  const auto opt = [](const std::optional<int>& v) { return v ? std::to_string(*v) : std::string(); };
  for (std::size_t i = 0; i < players.size(); ++i) {
    const Player& p = players[i];
    // The order of the fields must match the header text above; players are numbered from 1.
    out << i + 1 << "," << opt(p.days_to_all) << "," << opt(p.boxes_to_all) << "," << opt(p.days_to_box_set) << ","
        << opt(p.boxes_to_box_set) << "," << p.owned << "," << p.boxes << "," << p.cups << "," << p.road_level << ","
        << p.road_claimed << "," << p.pass_level << "," << p.level << "," << p.coins_spent << "," << p.gems_spent << ","
        << p.coins_upgrades;
    for (std::size_t k = 0; k < source_count; ++k) out << "," << p.coins_earned[k] << "," << p.gems_earned[k];
    out << "\n";
  }
  return out.str();
}

}  // namespace arena::sim
