/*
 * Shows a refusal on one shared line element, placed by the button last marked, then counts down
 * frame by frame until it hides. Until bind has run, refusals and frames do nothing.
 */
#include "engine/hints.hpp"

#include <algorithm>
#include <string>

#include "engine/words.hpp"
#include "platform/layout.hpp"

namespace arena {

void Hints::bind(SceneTree& tree) {
  tree_ = &tree;
  line_ = &tree.at("hint/line");
  words_ = &tree.at("hint/words");
}

void Hints::pressing(Element* button) {
  pressing_ = button;
  if (button != nullptr && line_ != nullptr && line_->active()) {
    line_->stop();
    line_->set_active(false);
  }
}

void Hints::refuse(std::string_view word, std::optional<std::int32_t> n) {
  if (line_ == nullptr) return;
  // A word with no matching child is shown as it was passed.
  const Element* w = words_->child(word);
  std::string text = w != nullptr ? w->text() : std::string(word);
  if (n) text = fill_in(std::move(text), {{"n", std::to_string(*n)}});
  line_->set_text(std::move(text));

  // Centred over the button, or under it when there is no room above; mid-screen without one.
  const Vec2 size = line_->size();
  float x = (canvas_width - size.x) / 2, y = canvas_height * 0.8f;
  if (pressing_ != nullptr) {
    const Layout layout(*tree_);
    if (const Placed* p = layout.find(*pressing_); p != nullptr && !p->rect.empty()) {
      x = p->rect.x + (p->rect.w - size.x) / 2;
      y = p->rect.y - size.y - 8;
      if (y < 0) y = p->rect.bottom() + 8;
    }
  }
  x = std::clamp(x, 0.f, canvas_width - size.x);
  y = std::clamp(y, 0.f, canvas_height - size.y);
  // Layout's y grows downwards, the local position's upwards, hence the minus.
  line_->set_local_position({x, -y, 0});
  line_->set_active(true);
  line_->play("say");
  // Each refusal restarts the full time.
  left_ = shown_seconds;
}

void Hints::follow(double dt) {
  if (line_ == nullptr || !line_->active()) return;
  left_ -= dt;
  if (left_ > 0) return;
  line_->stop();
  line_->set_active(false);
}

}  // namespace arena
