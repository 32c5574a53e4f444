/*
 * Keeps the box counter in memory and in the store, and runs the rating prompt from it. An opening
 * moves the counter in two steps: box_credited stores the next value when the drop is credited,
 * and rate_time moves the one in memory when the box screen closes.
 */
#include "boxes/rate_game.hpp"

#include <algorithm>
#include <limits>

#include "battle/play.hpp"
#include "core/profile.hpp"

namespace arena {

namespace {
// Box counter values that reset the interstitial counter, and the one that asks for a rating.
constexpr std::int32_t quiet_from = 16, quiet_to = 19;
constexpr std::int32_t prompt_at = 25;

// Stops at the largest 32-bit value instead of overflowing.
std::int32_t next(std::int32_t time) { return time < std::numeric_limits<std::int32_t>::max() ? time + 1 : time; }
}  // namespace

void rate_game::bind() {
  rate_us_scene = &element("rate_us_scene");
  for (std::size_t i = 0; i < stars_image.size(); ++i)
    stars_image[i] = &rate_us_scene->at("card/stars/star " + std::to_string(i + 1) + "/image");
}

void rate_game::register_operations(Registry& registry) {
  registry.add("rate_game.change_stars_collor",
               [this](const OperationArg& a) { change_stars_collor(static_cast<int>(arg_number(a))); });
  registry.add("rate_game.rate_button_clicked", [this](const OperationArg&) { rate_button_clicked(); });
  registry.add("rate_game.not_now_button_clicked", [this](const OperationArg&) { not_now_button_clicked(); });
}

void rate_game::start() {
  if (store().has(keys::time)) {
    time = store().get_int(keys::time);
  } else {
    time = 1;
    store().set_int(keys::time, time);
  }
}

// Leaves `time` alone, so rate_time later computes the same number and one box counts once: with 7
// in memory, both store 8.
void rate_game::box_credited() { store().set_int(keys::time, next(time)); }

void rate_game::rate_time() {
  time = next(time);
  store().set_int(keys::time, time);
  // Runs after the step, so it tests the number of the coming box.
  if (time >= quiet_from && time <= quiet_to) play->ads_counter = 0;
  if (time == prompt_at) rate_us_scene->set_active(true);
}

void rate_game::change_stars_collor(int a) {
  // Clamped before the cast, so a negative number lights no star instead of turning into a huge
  // index.
  const auto lit = static_cast<std::size_t>(std::clamp(a, 0, static_cast<int>(stars_image.size())));
  for (std::size_t i = 0; i < stars_image.size(); ++i) stars_image[i]->set_picture(i < lit ? yellow_star : star);
}

void rate_game::rate_button_clicked() {
  ctx_.platform.links.open(ctx_.settings.store_page);
  rate_us_scene->set_active(false);
}

void rate_game::not_now_button_clicked() { rate_us_scene->set_active(false); }

}  // namespace arena
