#include "engine/counters.hpp"

#include "core/profile.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

namespace arena {

namespace {

// A counter's text as a number; nullopt for anything else (a word put there on purpose).
std::optional<std::int64_t> number_in(const std::string& s) {
  if (s.empty() || s.size() > 12) return std::nullopt;
  std::size_t i = s[0] == '-' ? 1 : 0;
  if (i == s.size()) return std::nullopt;
  std::int64_t v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return std::nullopt;
    v = v * 10 + (s[i] - '0');
  }
  return s[0] == '-' ? -v : v;
}

}  // namespace

Counters::Read Counters::key(std::string_view key) {
  return [k = std::string(key)](const Store& store) { return store.get_int(k); };
}

Counters::Read Counters::chosen(std::string (*key_of)(std::string_view id)) {
  return [key_of](const Store& store) { return store.get_int(key_of(chosen_character(store))); };
}

void Counters::add(Element& text, Read read, bool ticks, std::string flies) {
  for (const Counter& c : counters_)
    if (c.text == &text) return;
  counters_.push_back({&text, std::move(read), ticks, std::move(flies)});
}

void Counters::shown(const Counter& c, std::int64_t value) {
  if (!c.flies.empty()) flown_[c.flies] = value;
}

void Counters::follow(const Store& store, double dt, Audio* audio) {
  since_tick_ += dt;
  for (Counter& c : counters_) {
    Element& e = *c.text;
    const bool in_view = e.active_in_tree();
    const bool came_in = in_view && !c.in_view;
    c.in_view = in_view;
    if (came_in) e.set_text(std::to_string(c.read(store)));
    const std::optional<std::int64_t> now = number_in(e.text());
    if (!now) {
      // Not a number: shown as it is, and a later number starts from itself.
      c.known = false;
      c.running = false;
      e.set_counting({});
      continue;
    }
    if (!in_view) continue;  // hidden: it counts from what the player saw last, once back
    if (e.tree() != nullptr && e.tree()->still()) {
      // Reduced motion: the new value stands at once.
      c.known = true;
      c.seen = *now;
      c.running = false;
      e.set_counting({});
      shown(c, *now);
      continue;
    }
    if (!c.known) {
      // The first sight of a counter shows its value as it is.
      c.known = true;
      c.seen = *now;
      shown(c, *now);
      continue;
    }
    if (*now != (c.running ? c.to : c.seen)) {
      c.from = c.seen;
      c.to = *now;
      c.elapsed = 0;
      c.running = true;
      // What was won flies in, once (spending, a negative amount, does not).
      if (flights_ != nullptr && !c.flies.empty()) {
        const auto last = flown_.find(c.flies);
        const std::int64_t base = last == flown_.end() ? c.from : std::max(c.from, last->second);
        flights_->launch(e, c.flies, c.to - base, count_seconds);
      }
      shown(c, c.to);
    }
    if (!c.running) continue;
    c.elapsed += dt;
    const double t = std::clamp(c.elapsed / count_seconds, 0.0, 1.0);
    if (t >= 1) {
      c.running = false;
      c.seen = c.to;
      e.set_counting({});
      continue;
    }
    const double eased = 1 - (1 - t) * (1 - t);  // fast first, settling on the value
    const std::int64_t before = c.seen;
    c.seen = c.from + std::llround(static_cast<double>(c.to - c.from) * eased);
    // Winnings tick as they come in; spending counts down quietly.
    if (audio != nullptr && c.ticks && c.seen > before && since_tick_ >= tick_seconds) {
      audio->play(Sound::count_tick);
      since_tick_ = 0;
    }
    e.set_counting(std::to_string(c.seen));
  }
}

}  // namespace arena
