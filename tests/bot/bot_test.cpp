// The random-tap bot: plays the whole game headless with seeded random presses,
// taps, drags, typing, keys and waits over whatever a player can reach, and after
// every step checks the rules no session may break: no counter below zero, every
// level inside the tables, the chosen character owned, the owned list as the
// profile has it, the trophies adding up, and the paused step sequences few.
//
// Each test below plays its own seed, so ctest runs them side by side. For a
// longer run: ARENA_BOT_STEPS (steps per test) and ARENA_BOT_SEED (the first seed),
// e.g. ARENA_BOT_STEPS=1000000 ARENA_BOT_SEED=99 build/debug/arena_tests --gtest_filter='Bot*'.
// ARENA_BOT_TRACE=1 prints every step, and at the end the buttons never pressed.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/profile.hpp"
#include "core/roster.hpp"
#include "harness.hpp"
#include "platform/layout.hpp"
#include "platform/random.hpp"

namespace {

using arena::Element;
using arena::ElementKind;
using arena::Vec2;
using arena::testing::Harness;
namespace keys = arena::keys;

constexpr long default_steps = 6250;  // per test; sixteen tests make 10^5 steps a run
constexpr int tests_per_run = 16;
constexpr std::uint64_t default_seed = 20261223;
// More than any screen keeps going at once (a reveal's count-up, the box's motion, a
// battle's waits); a sequence that never ends, started again and again, passes it soon.
constexpr std::size_t most_paused_sequences = 16;
constexpr std::size_t trail_length = 40;

long steps_per_test() {
  if (const char* s = std::getenv("ARENA_BOT_STEPS"); s != nullptr && *s != '\0') return std::strtol(s, nullptr, 10);
  return default_steps;
}

bool tracing() {
  static const bool on = std::getenv("ARENA_BOT_TRACE") != nullptr;
  return on;
}

std::uint64_t first_seed() {
  if (const char* s = std::getenv("ARENA_BOT_SEED"); s != nullptr && *s != '\0') return std::strtoull(s, nullptr, 10);
  return default_seed;
}

// What a player might type: plain names, other scripts, emoji, control characters,
// broken UTF-8, quotes, and far more than any field takes.
const char* const typed_texts[] = {
    "Bob", "x", "Player 1", "Игрок", "プレイヤー", "🙂🙂", "a\tb\nc", "\x01\x7f", "\xff\xfe", "\xe2\x82",
    "'; DROP TABLE profile; --", "%s%n", "\"quoted\"", "                    ",
    "0123456789012345678901234567890123456789012345678901234567890123456789",
};

// Every character's keys, made once: the rules are checked after every step.
struct CharacterKeys {
  std::string id, points, level, trophies;
};
const std::vector<CharacterKeys>& character_keys() {
  static const std::vector<CharacterKeys> all = [] {
    std::vector<CharacterKeys> out;
    for (const auto& c : arena::roster())
      out.push_back({std::string(c.id), keys::points(c.id), keys::level(c.id), keys::trophies(c.id)});
    return out;
  }();
  return all;
}

class RandomPlayer {
 public:
  // A fresh profile, or with `played` one of a player some weeks in: coins and gems
  // to spend, characters owned at various levels, trophies won, boxes opened.
  // `again` says how to play the same steps once more.
  RandomPlayer(std::uint64_t seed, bool played, std::string again)
      : seed_(seed), again_(std::move(again)), h_(seed), dice_(seed ^ 0x9E3779B97F4A7C15ull) {
    h_.ad_service.rewarded = true;
    if (played) prepare_played_profile();
    boot();
  }

  // Plays `steps` steps; the first rule broken, with the steps that led to it, or empty.
  std::string play(long steps) {
    for (step_ = 1; step_ <= steps; ++step_) {
      try {
        act();
        h_.frames(roll(1, 3));
      } catch (const std::exception& e) {
        return report(std::string("the game threw: ") + e.what());
      }
      if (std::string broken = broken_rule(); !broken.empty()) return report(broken);
    }
    return {};
  }

  std::size_t most_paused() const { return most_paused_; }
  std::size_t buttons_pressed() const { return pressed_.size(); }
  std::size_t buttons() const { return buttons_.size(); }
  std::vector<std::string> never_pressed() const {
    std::vector<std::string> out;
    for (const Element* b : buttons_)
      if (!pressed_.contains(b->path())) out.push_back(b->path());
    return out;
  }
  long boots() const { return boots_; }
  // Presses of buttons that could be pressed but did not land.
  const std::vector<std::string>& press_failures() const { return press_failures_; }

 private:
  int roll(int lo, int hi) { return dice_.range(lo, hi); }
  bool chance(int percent) { return roll(1, 100) <= percent; }
  float between(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(roll(0, 10000)) / 10000.f; }
  Vec2 point_in(const arena::Rect& r) { return {between(r.x, r.right() - 0.01f), between(r.y, r.bottom() - 0.01f)}; }

  void note(std::string line) {
    if (tracing()) std::cout << step_ << ": " << line << "\n";
    trail_.push_back("step " + std::to_string(step_) + ": " + std::move(line));
    if (trail_.size() > trail_length) trail_.pop_front();
  }

  // Control characters and bytes past ASCII as \xNN, so the trail reads one step a line.
  static std::string printable(std::string_view text) {
    std::string out;
    for (const char c : text) {
      const auto b = static_cast<unsigned char>(c);
      if (b >= 0x20 && b < 0x7f) {
        out += c;
      } else {
        const char* hex = "0123456789abcdef";
        out += {'\\', 'x', hex[b >> 4], hex[b & 15]};
      }
    }
    return out;
  }

  static std::string xy(Vec2 p) {
    std::ostringstream s;
    s << p.x << " " << p.y;
    return s.str();
  }

  void prepare_played_profile() {
    arena::MemoryStore& st = h_.store;
    std::int32_t cups = 0;
    std::vector<std::string> owned;
    for (const auto& c : arena::roster()) {
      const bool starting = c.id == arena::starting_character;
      const std::int32_t level = starting || chance(40) ? roll(1, 10) : 0;
      const std::int32_t trophies = level > 0 ? roll(0, 700) : 0;
      st.set_int(keys::level(c.id), level);
      st.set_int(keys::points(c.id), level > 0 ? roll(0, 1500) : 0);
      st.set_int(keys::trophies(c.id), trophies);
      cups += trophies;
      if (level > 0) owned.emplace_back(c.id);
    }
    st.set_int(keys::cups, cups);
    st.set_int(keys::coins, roll(0, 200000));
    st.set_int(keys::gems, roll(0, 5000));
    st.set_int(keys::time, roll(1, 30));  // the rate prompt comes at 25
    st.set_text(keys::choosen_skirmer, owned[static_cast<std::size_t>(roll(0, static_cast<int>(owned.size()) - 1))]);
    st.set_int(keys::agree, 2);
    st.set_text(keys::nickname, "Bot");
  }

  // The elements a player may act on, as the screens lay them down; the tree keeps its shape.
  void boot() {
    // The fakes outlive a closed game; what it left with them must not reach the next one.
    h_.ad_service.reward_callbacks.clear();
    h_.analytics.pending.clear();
    h_.boot();
    ++boots_;
    buttons_.clear();
    inputs_.clear();
    scrolls_.clear();
    std::vector<Element*> todo;
    for (const auto& r : h_.game().tree().roots()) todo.push_back(r.get());
    while (!todo.empty()) {
      Element* e = todo.back();
      todo.pop_back();
      if (!e->binding().operation.empty()) buttons_.push_back(e);
      if (e->kind() == ElementKind::input) inputs_.push_back(e);
      if (e->kind() == ElementKind::scroll) scrolls_.push_back(e);
      for (const auto& c : e->children()) todo.push_back(c.get());
    }
  }

  // A point at which a tap reaches `e` itself, as the tree stands laid out; false when none is found.
  bool reach(const arena::Layout& layout, const Element& e, bool button, Vec2& at) {
    const arena::Placed* p = layout.find(e);
    if (p == nullptr || !p->shown) return false;
    const arena::Rect area = p->rect.intersect(p->clip);
    if (area.empty()) return false;
    for (int i = 0; i < 4; ++i) {
      at = i == 0 ? Vec2{area.x + area.w / 2, area.y + area.h / 2} : point_in(area);
      const auto hit = layout.hit(at);
      if (button ? hit.button == &e : (hit.input == &e || hit.scroll == &e)) return true;
    }
    return false;
  }

  // One of `among` that a tap can reach, taken at random, with the point that reaches it.
  Element* reachable(const std::vector<Element*>& among, bool button, Vec2& at) {
    std::vector<Element*> shown;
    for (Element* e : among)
      if (button ? arena::can_press(*e) : e->active_in_tree()) shown.push_back(e);
    if (shown.empty()) return nullptr;
    const arena::Layout& layout = h_.game().input().lay_out();
    // Tried in a random order, the first one reached is a fair draw among those reachable.
    for (std::size_t i = shown.size(); i > 0; --i) {
      std::swap(shown[i - 1], shown[static_cast<std::size_t>(roll(0, static_cast<int>(i) - 1))]);
      if (reach(layout, *shown[i - 1], button, at)) return shown[i - 1];
    }
    return nullptr;
  }

  void act() {
    arena::Session& s = h_.session();
    // The world around the game changes now and then: videos come and go, the network drops, days pass.
    if (chance(5)) h_.ad_service.rewarded = chance(60);
    if (chance(3)) h_.ad_service.interstitial = chance(50);
    if (h_.ad_service.rewarded_shown > videos_seen_) {
      videos_seen_ = h_.ad_service.rewarded_shown;
      if (chance(80)) {
        note("(the video is watched to its end)");
        h_.ad_service.fire_reward();
      }
    }
    if (roll(1, 500) == 1) {
      h_.date.value = arena::add_days(h_.date.value, 1);
      note("(a day passes)");
    }
    if (h_.network.up ? roll(1, 200) == 1 : chance(5)) {
      h_.network.up = !h_.network.up;
      note(h_.network.up ? "(the network is up)" : "(the network is down)");
    }

    if (roll(1, 2500) == 1) {
      note("(the game is closed and started again)");
      boot();
      videos_seen_ = h_.ad_service.rewarded_shown;
      return;
    }
    const int dice = roll(1, 10000);
    Vec2 at;
    if (dice <= 4700) {
      if (Element* b = reachable(buttons_, true, at)) {
        const std::string path = b->path();
        note("press " + path);
        pressed_.insert(path);
        if (const auto done = s.press(path); !done) press_failures_.push_back("step " + std::to_string(step_) + ": " + done.error);
        return;
      }
      // A reveal or a battle holds the taps: a player waits a moment.
      note("(nothing to press) wait 0.1");
      s.wait(0.1);
    } else if (dice <= 5900) {
      if (Element* b = reachable(buttons_, true, at)) {
        note("tap " + xy(at) + "  # " + b->path());
        pressed_.insert(b->path());
        s.tap(at);
        return;
      }
      note("(nothing to tap) wait 0.1");
      s.wait(0.1);
    } else if (dice <= 6700) {
      at = {between(0, arena::canvas_width), between(0, arena::canvas_height)};
      note("tap " + xy(at));
      s.tap(at);
    } else if (dice <= 7700) {
      if (Element* v = reachable(scrolls_, false, at)) {
        const Vec2 to{at.x + between(-900, 900), at.y + between(-900, 900)};
        note("drag " + xy(at) + " " + xy(to) + "  # " + v->path());
        s.drag(at, to);
        return;
      }
      const Vec2 from{between(0, arena::canvas_width), between(0, arena::canvas_height)};
      const Vec2 to{between(0, arena::canvas_width), between(0, arena::canvas_height)};
      note("drag " + xy(from) + " " + xy(to));
      s.drag(from, to);
    } else if (dice <= 8200) {
      if (h_.game().input().focused() == nullptr) {
        if (Element* f = reachable(inputs_, false, at)) {
          note("tap " + xy(at) + "  # " + f->path());
          s.tap(at);
        }
      }
      const char* text = typed_texts[roll(0, static_cast<int>(std::size(typed_texts)) - 1)];
      note("type " + printable(text));
      s.type(text);  // with no field focused, nothing happens
    } else if (dice <= 8600) {
      const char* names[] = {"Escape", "Backspace", "Return"};
      const char* name = names[roll(0, 2)];
      note(std::string("key ") + name);
      s.key(name);
    } else if (dice <= 9000) {
      note("back");
      s.back();
    } else {
      // Mostly a moment; sometimes long enough for a reveal, a battle or a retry to run out.
      const double seconds = chance(80) ? between(0.05f, 0.6f) : between(0.6f, 4);
      note("wait " + std::to_string(seconds));
      s.wait(seconds);
    }
  }

  // The first rule the game's state breaks now, or empty.
  std::string broken_rule() {
    arena::Game& g = h_.game();
    const arena::MemoryStore& st = h_.store;
    auto negative = [&](const std::string& key) -> std::string {
      const std::int32_t v = st.get_int(key);
      return v < 0 ? "\"" + key + "\" is " + std::to_string(v) : "";
    };
    for (const auto key : {keys::coins, keys::gems, keys::cups, keys::time})
      if (auto why = negative(std::string(key)); !why.empty()) return why;

    const auto& table = g.box_opening.lvls_to_points;
    std::set<std::string> owned_in_profile;
    std::int64_t trophies = 0;
    for (const CharacterKeys& c : character_keys()) {
      for (const std::string* key : {&c.points, &c.trophies, &c.level})
        if (auto why = negative(*key); !why.empty()) return why;
      const std::int32_t level = st.get_int(c.level);
      if (static_cast<std::size_t>(level) >= table.size())
        return "\"" + c.level + "\" is " + std::to_string(level) + ", past the last level of the tables";
      if (level > 0) owned_in_profile.insert(c.id);
      trophies += st.get_int(c.trophies);
    }
    if (trophies != st.get_int(keys::cups))
      return "the characters' trophies add up to " + std::to_string(trophies) + " but \"cups\" is " +
             std::to_string(st.get_int(keys::cups));

    const std::string chosen = st.get_text(keys::choosen_skirmer);
    if (!owned_in_profile.contains(chosen)) return "the chosen character \"" + chosen + "\" is not owned";

    const auto& open = g.box_opening.open_skirmers;
    const std::set<std::string> owned_in_list(open.begin(), open.end());
    if (owned_in_list.size() != open.size()) return "open_skirmers holds a character twice";
    if (owned_in_list != owned_in_profile) {
      std::string list;
      for (const auto& id : open) list += (list.empty() ? "" : ", ") + id;
      return "open_skirmers (" + list + ") is not what the profile owns (" + std::to_string(owned_in_profile.size()) +
             " characters)";
    }
    if (g.box_opening.counter_of_open != static_cast<std::int32_t>(open.size()))
      return "counter_of_open is " + std::to_string(g.box_opening.counter_of_open) + " for " +
             std::to_string(open.size()) + " owned characters";

    const std::size_t paused = g.clock().paused_sequences();
    most_paused_ = std::max(most_paused_, paused);
    if (paused > most_paused_sequences) return std::to_string(paused) + " step sequences are paused at once";
    return {};
  }

  std::string report(const std::string& broken) {
    std::ostringstream out;
    out << "seed " << seed_ << ", step " << step_ << ": " << broken << "\n"
        << "again: ARENA_BOT_STEPS=" << step_ << " " << again_ << "\nthe last steps:\n";
    for (const auto& line : trail_) out << "  " << line << "\n";
    return out.str();
  }

  std::uint64_t seed_;
  std::string again_;
  Harness h_;
  arena::Xoshiro dice_;  // the bot's own choices, apart from the game's draws
  long step_ = 0;
  long boots_ = 0;
  int videos_seen_ = 0;
  std::vector<Element*> buttons_, inputs_, scrolls_;
  std::set<std::string> pressed_;
  std::deque<std::string> trail_;
  std::size_t most_paused_ = 0;
  std::vector<std::string> press_failures_;
};

void play_seed(int index) {
  const std::uint64_t seed = first_seed() + static_cast<std::uint64_t>(index);
  const auto began = std::chrono::steady_clock::now();
  // Every other test starts from a profile played for a while, which reaches the screens
  // that a fresh one only reaches after hours: the upgrades, the dearer boxes, the rate prompt.
  RandomPlayer bot(seed, index % 2 == 1,
                   "ARENA_BOT_SEED=" + std::to_string(first_seed()) + " arena_tests --gtest_filter='Bot.*/" +
                       std::to_string(index) + "'");
  const long steps = steps_per_test();
  ASSERT_GT(steps, 0) << "ARENA_BOT_STEPS wants a count of steps, such as 100000";
  const std::string broken = bot.play(steps);
  ASSERT_TRUE(broken.empty()) << broken;
  for (const auto& f : bot.press_failures()) ADD_FAILURE() << "seed " << seed << ", " << f;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::cout << "bot: seed " << seed << ", " << steps << " steps, " << bot.buttons_pressed() << " of " << bot.buttons()
            << " buttons pressed, " << bot.boots() << " starts, at most " << bot.most_paused()
            << " sequences paused, " << seconds << " s\n";
  if (tracing())
    for (const auto& p : bot.never_pressed()) std::cout << "  never pressed: " << p << "\n";
}

class Bot : public testing::TestWithParam<int> {};

TEST_P(Bot, PlaysItsSeedWithoutBreakingARule) { play_seed(GetParam()); }

INSTANTIATE_TEST_SUITE_P(, Bot, testing::Range(0, tests_per_run));

}  // namespace
