/*
 * Each frame, recolours the prices that the current coins and gems cannot pay, and calls the
 * followers when either count changed.
 */
#include "engine/price_tags.hpp"

#include <utility>

#include "core/profile.hpp"

namespace arena {

void PriceTags::add(Element& price, CanPay can_pay) { tags_.push_back({&price, std::move(can_pay)}); }

void PriceTags::follow_counters(Follower follower) { followers_.push_back(std::move(follower)); }

void PriceTags::follow(const Store& store) {
  const std::int32_t coins = store.get_int(keys::coins);
  const std::int32_t gems = store.get_int(keys::gems);
  // The first call counts as a change, so followers get the starting counts.
  const bool changed = !read_ || coins != coins_ || gems != gems_;
  read_ = true;
  coins_ = coins;
  gems_ = gems;
  // A handful of rules, asked every frame: cheaper than remembering which price moved.
  for (Tag& t : tags_) {
    const bool warn = !t.can_pay(coins, gems);
    // Acting only on a change keeps the warning colour from being saved as the normal one.
    if (warn == t.warned) continue;
    if (warn) {
      t.normal = t.price->text_color();
      t.price->set_text_color(warning_for(t.normal));
    } else {
      t.price->set_text_color(t.normal);
    }
    t.warned = warn;
  }
  if (changed)
    for (const Follower& f : followers_) f(coins, gems);
}

// Picks by brightness: white weighs 1 and turns pale red, black weighs 0 and turns dark red.
Color PriceTags::warning_for(Color normal) {
  const float light = 0.2126f * normal.r + 0.7152f * normal.g + 0.0722f * normal.b;
  return light > 0.5f ? Color{1, 0.62f, 0.58f, normal.a} : Color{0.5f, 0.02f, 0.02f, normal.a};
}

}  // namespace arena
