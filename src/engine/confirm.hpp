// Gems are spent only once the player says so: a small modal card
// (screens/93_confirm.json) names what is bought, its price and the balance after,
// with CONFIRM and CANCEL. It stands in front of a button's press: a controller
// guards its button, the game hands the card each press of it, and the button's
// operation runs unchanged on CONFIRM. CANCEL, Back, or a second CONFIRM spend
// nothing; an operation called by name is not asked about.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/controller.hpp"

namespace arena {

class Confirm : public Controller {
 public:
  using Controller::Controller;

  // What a press would spend: the title among the card's words ("mega_box", "pass"),
  // the gems it costs and the gems left after.
  struct Spend {
    std::string_view what;
    std::int32_t price;
    std::int32_t left;
  };
  // Nothing when the press is to go on at once (short of gems it refuses as it always did).
  using Asker = std::function<std::optional<Spend>()>;

  void bind() override;
  void register_operations(Registry& registry) override;

  // Every later press of `button` is asked about first.
  void guard(const Element& button, Asker ask);
  // A press of `button`: true when the card now holds it, `press` to run on CONFIRM.
  bool holds(const Element& button, std::function<void()> press);

  void yes();
  void no();
  bool asking() const { return root_->active(); }

 private:
  std::string word(std::string_view name) const;

  Element* root_ = nullptr;
  Element* title_ = nullptr;
  Element* price_ = nullptr;
  Element* words_ = nullptr;
  std::map<const Element*, Asker> guarded_;
  std::function<void()> go_;
};

}  // namespace arena
