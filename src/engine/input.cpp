#include "engine/input.hpp"

#include <cctype>
#include <cmath>

namespace arena {

std::optional<Key> key_named(std::string_view name) {
  std::string n;
  for (char c : name) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (n == "escape") return Key::escape;
  if (n == "backspace") return Key::backspace;
  if (n == "return" || n == "enter") return Key::enter;
  return std::nullopt;
}

Input::Input(SceneTree& tree, std::function<bool(Element&)> press) : tree_(tree), press_(std::move(press)) {
  // Scroll views come with the designs; their offsets are kept within the content at every layout.
  std::vector<Element*> todo;
  for (const auto& r : tree_.roots()) todo.push_back(r.get());
  while (!todo.empty()) {
    Element* e = todo.back();
    todo.pop_back();
    if (e->kind() == ElementKind::scroll) scrolls_.push_back(e);
    if (e->kind() == ElementKind::input && e->tag() == "autofocus") autofocus_.emplace_back(e, false);
    for (const auto& c : e->children()) todo.push_back(c.get());
  }
}

const Layout& Input::lay_out() {
  for (Element* s : scrolls_) s->set_scroll(clamp_scroll(*s, s->scroll()));
  layout_.compute(tree_);
  return layout_;
}

Element* Input::pressed() const {
  // Sliding off and letting go is no tap, so it is not drawn pressed either.
  if (pressed_ == nullptr || layout_.hit(at_).button != pressed_) return nullptr;
  return pressed_;
}

Element* Input::hovered() const {
  if (!hovering_) return nullptr;  // a press clears it until the pointer moves again
  return layout_.hit(at_).button;
}

void Input::pointer_down(Vec2 p) {
  lay_out();
  held_ = true;
  hovering_ = false;
  down_at_ = p;
  at_ = p;
  dragging_ = false;
  const Layout::Hit h = layout_.hit(p);
  pressed_ = h.button;
  drag_view_ = h.scroll;
  if (drag_view_ != nullptr) drag_from_scroll_ = drag_view_->scroll();
  focused_ = h.input;
}

void Input::pointer_move(Vec2 p) {
  at_ = p;
  if (!held_) hovering_ = true;
  if (!held_ || drag_view_ == nullptr) return;
  const Vec2 d{p.x - down_at_.x, p.y - down_at_.y};
  if (!dragging_ && std::hypot(d.x, d.y) < drag_start) return;
  dragging_ = true;
  pressed_ = nullptr;  // a drag is not a tap
  const Placed* v = layout_.find(*drag_view_);
  const float sx = v && v->scale.x != 0 ? v->scale.x : 1.f, sy = v && v->scale.y != 0 ? v->scale.y : 1.f;
  drag_view_->set_scroll(clamp_scroll(*drag_view_, {drag_from_scroll_.x - d.x / sx, drag_from_scroll_.y - d.y / sy}));
}

void Input::pointer_up(Vec2 p) {
  if (!held_) return;
  held_ = false;
  at_ = p;
  Element* was = pressed_;
  pressed_ = nullptr;
  drag_view_ = nullptr;
  if (dragging_ || was == nullptr) return;
  lay_out();
  if (layout_.hit(p).button == was) press_(*was);
}

void Input::wheel(Vec2 p, float notches) {
  lay_out();
  Element* view = layout_.hit(p).scroll;  // a modal overlay hides every view under it
  if (view == nullptr) return;
  const Placed* v = layout_.find(*view);
  const float k = v && v->scale.y != 0 ? v->scale.y : 1.f;
  const Vec2 s = view->scroll();
  const float by = -notches * wheel_step / k;
  view->set_scroll(clamp_scroll(*view, view->style().horizontal ? Vec2{s.x + by, s.y} : Vec2{s.x, s.y + by}));
}

namespace {

// A screen that takes every tap: a modal overlay, or a filled panel over the whole canvas.
// Back never reaches past it, as a finger could not.
bool covers_what_is_under(const Element& root) {
  if (root.style().modal) return true;
  const Vec3 p = root.local_position();
  return root.style().fill.has_value() && root.style().fill->a >= 1 && std::abs(p.x) < 1 && std::abs(p.y) < 1 &&
         root.size().x >= canvas_width && root.size().y >= canvas_height;
}

}  // namespace

void Input::back() {
  // The front-most shown screen with a pressable button tagged "back", above anything that covers it.
  const auto order = tree_.draw_order();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    Element* root = *it;
    if (!root->active() || !root->in_front()) continue;
    std::vector<Element*> todo{root};
    while (!todo.empty()) {
      Element* e = todo.back();
      todo.pop_back();
      if (!e->active()) continue;
      if (e->tag() == "back" && can_press(*e)) {
        press_(*e);
        return;
      }
      for (const auto& c : e->children()) todo.push_back(c.get());
    }
    if (covers_what_is_under(*root)) return;
  }
}

void Input::text(std::string_view utf8) {
  if (focused_ != nullptr) focused_->set_text(typed_into(focused_->text(), utf8, focused_->style().max_length));
}

void Input::key(Key k) {
  switch (k) {
    case Key::escape: back(); break;
    case Key::backspace:
      if (focused_ != nullptr) {
        std::string t = focused_->text();
        utf8_pop_back(t);
        focused_->set_text(std::move(t));
      }
      break;
    case Key::enter: focused_ = nullptr; break;
  }
}

void Input::frame() {
  if (focused_ != nullptr && !focused_->active_in_tree()) focused_ = nullptr;
  for (auto& [field, was_shown] : autofocus_) {
    const bool shown = field->active_in_tree();
    if (shown && !was_shown && !held_) focused_ = field;
    was_shown = shown;
  }
}

}  // namespace arena
