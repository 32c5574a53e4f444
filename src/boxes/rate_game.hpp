// The box counter and the rate prompt.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/controller.hpp"

namespace arena {

class play;

// Keeps `time`, the count of finished box openings plus one, under "time". Drop
// generation reads it for its forced and rolled characters; it silences the
// interstitial counter for four openings and asks once, at 25, for a rating.
class rate_game : public Controller {
 public:
  using Controller::Controller;

  void bind() override;
  void register_operations(Registry& registry) override;
  void start() override;  // loads "time", or creates it as 1

  // The opened box's drop is in the profile: so is its step on "time", whatever ends the
  // run before its close. `time` itself, and what it shows, still moves at the close.
  void box_credited();
  // One more finished opening; may reset the interstitial counter or show the prompt.
  void rate_time();
  // Lights the first `a` of the five stars.
  void change_stars_collor(int a);
  // Opens the game's store page and closes the prompt; the stars are not used.
  void rate_button_clicked();
  void not_now_button_clicked();

  std::int32_t time = 1;
  std::string star{"star"};
  std::string yellow_star{"star/yellow"};
  arena::play* play = nullptr;
  Element* rate_us_scene = nullptr;
  std::array<Element*, 5> stars_image{};
};

}  // namespace arena
