/*
 * Holds back a guarded button's press until the player answers: holds() fills the card and stores
 * the press, yes() runs it and no() drops it. Only one press is kept, so a later one replaces it.
 * bind() must run first.
 */
#include "engine/confirm.hpp"

#include <utility>

#include "engine/words.hpp"

namespace arena {

void Confirm::bind() {
  root_ = &element("confirm");
  title_ = &root_->at("card/title");
  price_ = &root_->at("card/price");
  words_ = &root_->at("words");
  // Looked up only so that a missing button throws at bind time.
  root_->at("card/yes");
  root_->at("card/no");
}

void Confirm::register_operations(Registry& registry) {
  registry.add("confirm.yes", [this](const OperationArg&) { yes(); });
  registry.add("confirm.no", [this](const OperationArg&) { no(); });
}

void Confirm::guard(const Element& button, Asker ask) { guarded_[&button] = std::move(ask); }

std::string Confirm::word(std::string_view name) const {
  // A missing word falls back to its own name.
  const Element* w = words_->child(name);
  return w != nullptr ? w->text() : std::string(name);
}

bool Confirm::holds(const Element& button, std::function<void()> press) {
  const auto it = guarded_.find(&button);
  if (it == guarded_.end()) return false;
  const std::optional<Spend> spend = it->second();
  if (!spend) return false;
  title_->set_text(word(spend->what));
  price_->set_text(fill_in(word("spend"), {{"price", std::to_string(spend->price)}, {"left", std::to_string(spend->left)}}));
  go_ = std::move(press);
  root_->set_active(true);
  return true;
}

void Confirm::yes() {
  // Taken before it runs: a second press, or one from inside it, finds nothing to do.
  std::function<void()> go = std::exchange(go_, nullptr);
  // Hidden before the press runs, so a press that raises the card again leaves it up.
  root_->set_active(false);
  if (go) go();
}

void Confirm::no() {
  go_ = nullptr;
  root_->set_active(false);
}

}  // namespace arena
