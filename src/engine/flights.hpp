// Coins and gems fly from where they were won to their counter. When a coin or gem
// counter starts counting up, a handful of its icons leave the place the reward was
// shown or pressed and land on the counter as the count runs; each landing pops the
// counter a little. The place is the button of the last press, unless that press's
// operation names a better one (the result list of a box, say). The icons are
// elements of their own layer (screens/93_flights.json), above the screens and below
// the connection cover, so the renderer sees them move and stop.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/layout.hpp"
#include "platform/ui.hpp"

namespace arena {

class Flights {
 public:
  static constexpr double fly_seconds = 0.3;        // one icon's way, source to counter
  static constexpr double stagger_seconds = 0.04;   // between two icons leaving, at most
  static constexpr double pop_seconds = 0.16;       // a counter's pop, from a landing back to rest
  static constexpr float pop_scale = 0.14f;         // how much bigger a counter is as an icon lands
  static constexpr int fewest = 3, most = 8;        // icons for one count-up, by its size

  // Bound once, with the screens: the layer and its icons.
  void bind(SceneTree& tree);

  // The game marks each press before its operation runs: what it wins flies from there.
  void pressing(const Element& button);
  // An operation names where its reward was shown instead (a result list, an offer);
  // within it, an icon of the same picture is where the flight leaves from.
  void from(const Element& source);

  // A counter starts counting up by `amount`, towards the end of `seconds`: icons of
  // `picture` fly to it. Nothing flies with reduced motion, nor before any press.
  void launch(Element& counter, std::string_view picture, std::int64_t amount, double seconds);

  // Once a frame: the icons move on, land, and the counters they reach pop.
  void follow(double dt);

  bool flying() const { return !coins_.empty() || !pops_.empty(); }
  // How many icons a count-up of `amount` sends.
  static int icons_for(std::int64_t amount);

 private:
  struct Coin {
    Element* icon;
    Element* counter;
    Vec2 from, to;
    float bulge;     // sideways, at mid-way
    double wait;     // before it leaves
    double age = 0;  // since the launch
    int stage = 0;   // 0 on its way, 1 on the counter for a frame, 2 gone
  };
  struct Pop {
    Element* counter;
    Vec3 position, scale;  // its own, put back once the pop ends
    double left;
  };
  // Where a flight leaves from: the element's place and the icons drawn in it.
  struct Source {
    const Element* element = nullptr;
    bool taken = false;  // its place was taken as it was named (a screen about to go)
    Rect whole;
    std::vector<std::pair<std::string, Rect>> icons;  // picture, place
  };
  static Source take(const Layout& layout, const Element& e);
  void place(Coin& c);
  void land(Element& counter);
  void end_pop(const Pop& p);
  Element* free_icon() const;

  SceneTree* tree_ = nullptr;
  std::vector<Element*> icons_;
  std::vector<Coin> coins_;
  std::vector<Pop> pops_;
  Source source_;
};

}  // namespace arena
