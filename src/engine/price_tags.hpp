// Prices on buttons, shown in a warning colour while the player cannot pay them.
// Coins and gems are written from many places (boxes, rewards, adverts, the shop,
// the tracks), so rather than hook every writer the tags read both counters once a
// frame and follow them; a writer added later cannot be missed. Only the price's
// text colour changes: the button keeps its state and a press still reaches the
// operation, which refuses as it always did.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/store.hpp"
#include "platform/ui.hpp"

namespace arena {

class PriceTags {
 public:
  // Whether the price can be paid with these counters; the owner's own rule.
  using CanPay = std::function<bool(std::int32_t coins, std::int32_t gems)>;
  // Called whenever coins or gems changed, for a look its owner draws itself.
  using Follower = std::function<void(std::int32_t coins, std::int32_t gems)>;

  // Bound once, with the screens: the price text and the rule that says it is payable.
  void add(Element& price, CanPay can_pay);
  void follow_counters(Follower follower);

  // Once a frame: reads the counters and shows each price as payable or not. A price
  // that changed without the counters (a new shop offer) is read again here too.
  void follow(const Store& store);

  // The warning for a price drawn in `normal`: a light red for a light text on a dark
  // fill, a dark red for a dark text on a bright one, both readable on their fill.
  static Color warning_for(Color normal);

 private:
  struct Tag {
    Element* price;
    CanPay can_pay;
    bool warned = false;
    Color normal{};  // the colour the price had before the warning
  };
  std::vector<Tag> tags_;
  std::vector<Follower> followers_;
  bool read_ = false;
  std::int32_t coins_ = 0, gems_ = 0;
};

}  // namespace arena
