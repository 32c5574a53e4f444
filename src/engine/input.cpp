#include "engine/input.hpp"

#include <utility>
#include <algorithm>
#include <cctype>
#include <cmath>

namespace arena {

std::optional<Key> key_named(std::string_view name) {
  std::string n;
  for (char c : name) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (n == "escape") return Key::escape;
  if (n == "backspace") return Key::backspace;
  if (n == "return" || n == "enter") return Key::enter;
  if (n == "space") return Key::space;
  if (n == "up") return Key::up;
  if (n == "down") return Key::down;
  if (n == "left") return Key::left;
  if (n == "right") return Key::right;
  if (n == "tab") return Key::tab;
  if (n == "shift+tab") return Key::back_tab;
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
  key_focus_ = nullptr;  // a pointer needs no ring
  keyed_ = false;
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
  view->set_scroll(clamp_scroll(*view, std::as_const(*view).style().horizontal ? Vec2{s.x + by, s.y} : Vec2{s.x, s.y + by}));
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
  if (focused_ != nullptr) focused_->set_text(typed_into(focused_->text(), utf8, std::as_const(*focused_).style().max_length));
}

void Input::key(Key k) {
  if (k != Key::escape && k != Key::backspace) keyed_ = true;
  switch (k) {
    case Key::escape: back(); return;
    case Key::backspace:
      if (focused_ != nullptr) {
        std::string t = focused_->text();
        utf8_pop_back(t);
        focused_->set_text(std::move(t));
      }
      return;
    case Key::enter:
    case Key::space: {
      if (focused_ != nullptr) {
        if (k == Key::enter) focused_ = nullptr;  // Return ends the typing; Space arrives as typed text
        return;
      }
      const auto order = focus_order();
      if (key_focus_ == nullptr || std::find(order.begin(), order.end(), key_focus_) == order.end()) {
        // Nothing focused, or it went: show where the keys are before anything is pressed.
        focus(order.empty() ? nullptr : order.front());
        return;
      }
      if (key_focus_->kind() == ElementKind::input) {
        focused_ = key_focus_;
        return;
      }
      press_(*key_focus_);
      return;
    }
    default: step(k); return;
  }
}

namespace {

Vec2 centre(const Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

Element* enclosing_scroll(const Element& e) {
  for (Element* p = e.parent(); p != nullptr; p = p->parent())
    if (p->kind() == ElementKind::scroll) return p;
  return nullptr;
}

}  // namespace

std::vector<Element*> Input::focus_order() {
  lay_out();
  struct Found {
    Element* e;
    Vec2 at;
    float h;
  };
  std::vector<Found> found;
  for (const Placed& p : layout_.placed()) {
    Element* e = p.element;
    const bool field = e->kind() == ElementKind::input;
    if (!p.shown || p.alpha <= 0.01f || p.rect.empty()) continue;
    if (!field && !(e->kind() == ElementKind::button && can_press(*e))) continue;
    bool reachable = false;
    if (const Rect seen = p.rect.intersect(p.clip); !seen.empty()) {
      const Layout::Hit h = layout_.hit(centre(seen));
      reachable = field ? h.input == e : h.button == e;
    } else if (Element* view = enclosing_scroll(*e); view != nullptr) {
      // Scrolled out of sight: a key can bring it back while its view can be reached.
      const Placed* v = layout_.find(*view);
      const Rect seen_view = v != nullptr ? v->rect.intersect(v->clip) : Rect{};
      if (!seen_view.empty()) {
        const Layout::Hit h = layout_.hit(centre(seen_view));
        for (Element* s = h.scroll; s != nullptr && !reachable; s = enclosing_scroll(*s)) reachable = s == view;
      }
    }
    if (!reachable) continue;
    // Read where it lies in its view unscrolled, so scrolling to the focus never reorders.
    Vec2 at = centre(p.rect);
    for (Element* view = enclosing_scroll(*e); view != nullptr; view = enclosing_scroll(*view)) {
      const Placed* v = layout_.find(*view);
      if (v == nullptr) break;
      at.x += view->scroll().x * v->scale.x;
      at.y += view->scroll().y * v->scale.y;
    }
    found.push_back({e, at, p.rect.h});
  }
  // Reading order: rows from the top, each from the left; centres within half the
  // first one's height of a row's first share its row.
  std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.at.y < b.at.y; });
  std::vector<Element*> order;
  for (std::size_t i = 0; i < found.size();) {
    std::size_t j = i + 1;
    while (j < found.size() && found[j].at.y - found[i].at.y <= found[i].h / 2) ++j;
    std::stable_sort(found.begin() + static_cast<std::ptrdiff_t>(i), found.begin() + static_cast<std::ptrdiff_t>(j),
                     [](const Found& a, const Found& b) { return a.at.x < b.at.x; });
    for (std::size_t k = i; k < j; ++k) order.push_back(found[k].e);
    i = j;
  }
  return order;
}

void Input::step(Key k) {
  const auto order = focus_order();
  if (order.empty()) {
    focus(nullptr);
    return;
  }
  // A field tapped into is where the keys start from.
  if (key_focus_ == nullptr) key_focus_ = focused_;
  const auto at = std::find(order.begin(), order.end(), key_focus_);
  if (at == order.end()) {
    focus(k == Key::back_tab ? order.back() : order.front());
    return;
  }
  if (k == Key::tab || k == Key::back_tab) {
    const auto i = static_cast<std::size_t>(at - order.begin());
    const std::size_t n = order.size();
    focus(order[k == Key::tab ? (i + 1) % n : (i + n - 1) % n]);
    return;
  }
  // The nearest whose centre lies past the focus's edge that way, a step aside
  // counting twice a step ahead.
  const Rect fr = layout_.rect(*key_focus_);
  const Vec2 from = centre(fr);
  Element* best = nullptr;
  float best_score = 0;
  for (Element* e : order) {
    if (e == key_focus_) continue;
    const Vec2 to = centre(layout_.rect(*e));
    float ahead = 0, aside = 0;
    switch (k) {
      case Key::up: ahead = fr.y - to.y, aside = std::abs(to.x - from.x); break;
      case Key::down: ahead = to.y - fr.bottom(), aside = std::abs(to.x - from.x); break;
      case Key::left: ahead = fr.x - to.x, aside = std::abs(to.y - from.y); break;
      case Key::right: ahead = to.x - fr.right(), aside = std::abs(to.y - from.y); break;
      default: return;
    }
    if (ahead <= 0) continue;
    const float score = ahead + 2 * aside;
    if (best == nullptr || score < best_score) best = e, best_score = score;
  }
  if (best != nullptr) {
    focus(best);
  } else {
    scroll_on(k, order);
  }
}

void Input::scroll_on(Key k, const std::vector<Element*>& order) {
  // Nothing that way: the list or track that runs that way is used. From outside it, the
  // keys go into it, to its button nearest the view; from inside, it moves on by half a
  // view, so keys reach what lies further (a long track shows far parts only once near).
  const bool across = k == Key::left || k == Key::right;
  const float sign = k == Key::right || k == Key::down ? 1.f : -1.f;
  auto runs = [across](const Element* v) { return v->style().horizontal == across; };
  auto inside = [](const Element* e, const Element* view) {
    for (const Element* s = enclosing_scroll(*e); s != nullptr; s = enclosing_scroll(*s))
      if (s == view) return true;
    return false;
  };
  Element* view = key_focus_ != nullptr ? enclosing_scroll(*key_focus_) : nullptr;
  while (view != nullptr && !runs(view)) view = enclosing_scroll(*view);
  const bool from_inside = view != nullptr;
  if (view == nullptr) {
    // The largest one in reach on the screen in front.
    float largest = 0;
    for (const Placed& p : layout_.placed()) {
      Element* e = p.element;
      if (!p.shown || e->kind() != ElementKind::scroll || !runs(e)) continue;
      const Rect seen = p.rect.intersect(p.clip);
      if (seen.empty() || seen.w * seen.h <= largest) continue;
      const Layout::Hit h = layout_.hit(centre(seen));
      if (h.scroll == e || (h.scroll != nullptr && inside(h.scroll, e))) view = e, largest = seen.w * seen.h;
    }
  }
  if (view == nullptr) return;
  if (!from_inside) {
    const Placed* v = layout_.find(*view);
    const Rect seen = v->rect.intersect(v->clip);
    if (key_focus_ != nullptr) {
      // Only a list lying that way of the focus.
      const Rect fr = layout_.rect(*key_focus_);
      const bool that_way = k == Key::up ? seen.y < fr.y : k == Key::down ? seen.bottom() > fr.bottom()
                            : k == Key::left ? seen.x < fr.x : seen.right() > fr.right();
      if (!that_way) return;
    }
    const Vec2 middle = centre(seen);
    Element* nearest = nullptr;
    float best = 0;
    for (Element* e : order) {
      if (!inside(e, view)) continue;
      const Vec2 c = centre(layout_.rect(*e));
      const float d = std::abs(c.x - middle.x) + std::abs(c.y - middle.y);
      if (nearest == nullptr || d < best) nearest = e, best = d;
    }
    if (nearest != nullptr) {
      focus(nearest);
      return;
    }
  }
  const Vec2 s = view->scroll();
  const float by = sign * 0.5f * (across ? view->size().x : view->size().y);
  view->set_scroll(clamp_scroll(*view, across ? Vec2{s.x + by, s.y} : Vec2{s.x, s.y + by}));
  lay_out();
}

void Input::focus(Element* e) {
  key_focus_ = e;
  if (e == nullptr) return;
  bring_into_view(*e);
  focused_ = e->kind() == ElementKind::input ? e : nullptr;
}

void Input::bring_into_view(Element& e) {
  constexpr float margin = 24;  // canvas units kept clear between the focus and the view's edge
  for (Element* view = enclosing_scroll(e); view != nullptr; view = enclosing_scroll(*view)) {
    lay_out();
    const Placed* v = layout_.find(*view);
    if (v == nullptr) return;
    const Rect r = layout_.rect(e), seen = v->rect.intersect(v->clip);
    const bool across = view->style().horizontal;
    const float lo = across ? r.x - seen.x : r.y - seen.y;
    const float hi = across ? r.right() - seen.right() : r.bottom() - seen.bottom();
    float by = 0;  // canvas units to move the content back
    if (lo < margin) {
      by = lo - margin;
    } else if (hi > -margin) {
      by = std::min(hi + margin, lo - margin);  // a focus wider than the view keeps its start in sight
    }
    if (by == 0) continue;
    const float k = across ? (v->scale.x != 0 ? v->scale.x : 1.f) : (v->scale.y != 0 ? v->scale.y : 1.f);
    const Vec2 s = view->scroll();
    view->set_scroll(clamp_scroll(*view, across ? Vec2{s.x + by / k, s.y} : Vec2{s.x, s.y + by / k}));
  }
  lay_out();
}

void Input::frame() {
  if (focused_ != nullptr && !focused_->active_in_tree()) focused_ = nullptr;
  for (auto& [field, was_shown] : autofocus_) {
    const bool shown = field->active_in_tree();
    if (shown && !was_shown && !held_) focused_ = field;
    was_shown = shown;
  }
  if (!keyed_) return;
  // A press or a step sequence may have changed the screen in front: keep the keys where they can act.
  const auto order = focus_order();
  if (key_focus_ != nullptr && std::find(order.begin(), order.end(), key_focus_) != order.end()) return;
  if (key_focus_ == nullptr && order.empty()) return;
  focus(order.empty() ? nullptr : order.front());
}

}  // namespace arena
