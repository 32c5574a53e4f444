// The numbers a screen shows from the profile (coins, gems, trophies, the chosen
// character's level). Many operations change the profile and only some refreshed
// the counters of the screens they did not own, so a counter read the profile's
// old value when its screen came back in front. Rather than patch each path, the
// counters follow the profile here: whenever a counter's screen comes in front its
// text is read from the profile anew. A counter in view that changes counts towards
// its new value over a moment; the element's text is the new value at once, and
// only the number drawn in its place (`Element::counting`) runs behind.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/flights.hpp"
#include "platform/audio.hpp"
#include "platform/store.hpp"
#include "platform/ui.hpp"

namespace arena {

class Counters {
 public:
  // The profile's value the counter shows.
  using Read = std::function<std::int32_t(const Store& store)>;

  // How long a count takes, whatever the change.
  static constexpr double count_seconds = 0.6;

  // The usual readings: an integer key ("coins"), and a key of the chosen character.
  static Read key(std::string_view key);
  static Read chosen(std::string (*key_of)(std::string_view id));

  // Bound once, with the screens. An element bound twice keeps its first reading.
  // A counter that `ticks` (coins, gems) is heard while it counts up; one that `flies`
  // a picture ("coins", "gems") has those icons fly to it as it counts up.
  void add(Element& text, Read read, bool ticks = false, std::string flies = {});

  // Where the count-ups send their icons; none until the game gives it.
  void fly_with(Flights& flights) { flights_ = &flights; }

  // Once a frame, and after each press: counters whose screen came in front read the
  // profile; counters in view move their count on by `dt` seconds, ticking on `audio`
  // while one that ticks counts up.
  void follow(const Store& store, double dt, Audio* audio = nullptr);

  // The least time between two ticks, however many counters count at once.
  static constexpr double tick_seconds = 0.08;

 private:
  struct Counter {
    Element* text;
    Read read;
    bool ticks = false;
    std::string flies;
    bool in_view = false;
    bool known = false;      // the player has seen it: `seen` holds a value
    std::int64_t seen = 0;   // the number drawn at the last frame in view
    std::int64_t from = 0, to = 0;
    double elapsed = 0;
    bool running = false;
  };
  std::vector<Counter> counters_;
  double since_tick_ = tick_seconds;
  Flights* flights_ = nullptr;
  // By flying picture, the value a counter of it last went to: a gain flies to the first
  // counter that shows it, and the others count up to it without a second flight.
  std::map<std::string, std::int64_t, std::less<>> flown_;
  void shown(const Counter& c, std::int64_t value);
};

}  // namespace arena
