// The shape every controller shares: bind its elements once the screens are
// loaded, register its button operations, start once before the first input.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/context.hpp"
#include "engine/registry.hpp"

namespace arena {

class Controller {
 public:
  explicit Controller(Context& ctx) : ctx_(ctx) {}
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;
  virtual ~Controller() = default;

  virtual void bind() {}                          // resolve element references; throws MissingElement
  virtual void register_operations(Registry&) {}  // the operations its buttons call
  virtual void start() {}                         // once, before the first input

 protected:
  Context& ctx_;
  Store& store() const { return ctx_.platform.store; }
  FrameClock& clock() const { return ctx_.clock; }
  Element& element(std::string_view path) const { return ctx_.tree.at(path); }
  void sound(Sound s) const { ctx_.platform.audio.play(s); }
  // The operation turns the press down: the refusal is heard instead of the press.
  void refuse() const { ctx_.refused = true; }
  // The same, saying why near the button (a word of screens/92_hint.json, "{n}" standing for `n`).
  void refuse(std::string_view why, std::optional<std::int32_t> n = std::nullopt) const {
    refuse();
    ctx_.hints.refuse(why, n);
  }
};

}  // namespace arena
