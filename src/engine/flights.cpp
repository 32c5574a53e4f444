#include "engine/flights.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/layout.hpp"

namespace arena {

namespace {

constexpr float start_size = 72, end_size = 48;  // an icon shrinks as it nears the counter
constexpr float icon_reach = 260;                // how far from its number a counter's own icon may stand

Vec2 centre(const Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

float distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Whether `e` lies under `top` (or is it) with everything on the way shown, whatever `top`'s own ancestors do.
bool shown_within(const Element& e, const Element& top) {
  for (const Element* a = &e; a != nullptr; a = a->parent()) {
    if (a == &top) return true;
    if (!a->active()) return false;
  }
  return false;
}

// The flying picture itself, or a larger drawing of it ("reward/coins" for "coins").
bool pictures(std::string_view drawn, std::string_view picture) {
  if (drawn == picture) return true;
  return drawn.size() > picture.size() && drawn.ends_with(picture) && drawn[drawn.size() - picture.size() - 1] == '/';
}

const Element& root_of(const Element& e) {
  const Element* r = &e;
  while (r->parent() != nullptr) r = r->parent();
  return *r;
}

}  // namespace

void Flights::bind(SceneTree& tree) {
  tree_ = &tree;
  icons_.clear();
  if (Element* layer = tree.root("flights")) {
    for (const auto& c : layer->children()) icons_.push_back(c.get());
  }
}

// A press's button is looked up only when something flies: most presses win nothing.
void Flights::pressing(const Element& button) { source_ = {&button, false, {}, {}}; }

// Taken now: the screen that shows the reward may be about to go, and a hidden grid
// places nothing where it was.
void Flights::from(const Element& source) {
  if (tree_ == nullptr) return;
  source_ = take(Layout(*tree_), source);
  source_.taken = true;
}

Flights::Source Flights::take(const Layout& layout, const Element& e) {
  Source s{&e, false, {}, {}};
  if (const Placed* p = layout.find(e)) s.whole = p->rect;
  for (const Placed& p : layout.placed())
    if (p.element->kind() == ElementKind::image && !p.element->picture().empty() && !p.rect.empty() &&
        shown_within(*p.element, e))
      s.icons.emplace_back(p.element->picture(), p.rect);
  return s;
}

int Flights::icons_for(std::int64_t amount) {
  int digits = 1;
  for (std::int64_t a = amount; a >= 10; a /= 10) ++digits;
  return std::clamp(digits + 3, fewest, most);
}

Element* Flights::free_icon() const {
  for (Element* icon : icons_) {
    const bool busy = std::any_of(coins_.begin(), coins_.end(), [icon](const Coin& c) { return c.icon == icon; });
    if (!busy) return icon;
  }
  return nullptr;
}

void Flights::launch(Element& counter, std::string_view picture, std::int64_t amount, double seconds) {
  // Without a press or a named place behind it there is nowhere to fly from: it only counts.
  if (tree_ == nullptr || tree_->still() || amount <= 0 || picture.empty() || source_.element == nullptr) return;
  const Layout layout(*tree_);
  const Placed* at = layout.find(counter);
  if (at == nullptr || !at->shown || at->rect.empty()) return;

  // Where they land: the counter's own icon beside its number, else the number's start.
  const Vec2 number{at->rect.x + std::min(at->rect.w, at->rect.h) / 2, at->rect.y + at->rect.h / 2};
  Vec2 to = number;
  // Where they leave from: an icon of the same picture in the source, else the source itself.
  Vec2 from{};
  float spread = 40;
  const auto leave_from = [&](const Rect& r) {
    from = centre(r);
    spread = std::min(40.f, std::min(r.w, r.h) / 3);
  };
  const Source s = source_.taken ? source_ : take(layout, *source_.element);
  if (s.whole.empty()) return;
  leave_from(s.whole);
  for (const auto& [drawn, r] : s.icons) {
    if (pictures(drawn, picture)) {
      leave_from(r);
      break;
    }
  }
  float nearest = icon_reach;
  const Element& screen = root_of(counter);
  for (const Placed& p : layout.placed()) {
    const Element& e = *p.element;
    if (e.kind() != ElementKind::image || e.picture() != picture || !p.shown || p.rect.empty()) continue;
    if (&root_of(e) != &screen) continue;
    if (const float d = distance(centre(p.rect), number); d < nearest) {
      nearest = d;
      to = centre(p.rect);
    }
  }

  const int n = icons_for(amount);
  const double stagger = std::min(stagger_seconds, std::max(0.0, seconds - fly_seconds) / n);
  const float way = distance(from, to);
  for (int i = 0; i < n; ++i) {
    Element* icon = free_icon();
    if (icon == nullptr) break;
    // Spread over the source by a fixed turn, each bending its own way.
    const float angle = 2.4f * static_cast<float>(i);
    const Vec2 start{from.x + spread * std::cos(angle), from.y + spread * std::sin(angle)};
    const float side = i % 2 == 0 ? 1.f : -1.f;
    const float bulge = side * std::min(160.f, way * (0.08f + 0.05f * static_cast<float>(i % 3)));
    icon->set_picture(std::string(picture));
    coins_.push_back({icon, &counter, start, to, bulge, stagger * i});
    place(coins_.back());
  }
}

void Flights::place(Coin& c) {
  Element& icon = *c.icon;
  const double share = (c.age - c.wait) / fly_seconds;
  if (share < 0) {
    icon.set_active(false);
    return;
  }
  const float t = static_cast<float>(std::min(share, 1.0));
  const float eased = t * t * (3 - 2 * t);
  const Vec2 d{c.to.x - c.from.x, c.to.y - c.from.y};
  const float len = std::max(1.f, std::hypot(d.x, d.y));
  const Vec2 side{-d.y / len, d.x / len};
  const float lift = c.bulge * std::sin(3.14159265f * t);
  const float x = c.from.x + d.x * eased + side.x * lift;
  const float y = c.from.y + d.y * eased + side.y * lift;
  const float size = start_size + (end_size - start_size) * eased;
  icon.set_size(size, size);
  icon.set_local_position({x, -y, 0});
  icon.set_tint({1, 1, 1, 0.4f + 0.6f * std::min(1.f, t / 0.15f)});
  icon.set_active(true);
}

void Flights::land(Element& counter) {
  for (Pop& p : pops_) {
    if (p.counter == &counter) {
      p.left = pop_seconds;
      return;
    }
  }
  pops_.push_back({&counter, counter.local_position(), counter.local_scale(), pop_seconds});
}

void Flights::end_pop(const Pop& p) {
  p.counter->set_local_scale(p.scale);
  p.counter->set_local_position(p.position);
}

void Flights::follow(double dt) {
  if (coins_.empty() && pops_.empty()) return;  // at rest nothing is touched, so nothing is redrawn
  const bool still = tree_ != nullptr && tree_->still();
  for (Coin& c : coins_) {
    c.age += dt;
    if (c.stage == 1 || still || !c.counter->active_in_tree()) {
      c.stage = 2;  // landed a frame ago, its counter went, or motion was reduced
      continue;
    }
    place(c);
    if (c.age - c.wait >= fly_seconds) {
      c.stage = 1;
      land(*c.counter);
    }
  }
  std::erase_if(coins_, [](const Coin& c) {
    if (c.stage < 2) return false;
    c.icon->set_active(false);
    return true;
  });
  for (Pop& p : pops_) {
    p.left -= dt;
    if (still || p.left <= 0 || !p.counter->active_in_tree()) {
      p.left = 0;
      end_pop(p);
      continue;
    }
    // Grown about its centre, shrinking back as the landing passes.
    const float k = 1 + pop_scale * static_cast<float>(p.left / pop_seconds);
    const Vec2 size = p.counter->size(), pivot = p.counter->pivot();
    const float dx = p.scale.x * (k - 1) * size.x * (0.5f - pivot.x);
    const float dy = p.scale.y * (k - 1) * size.y * (0.5f - pivot.y);
    p.counter->set_local_scale({p.scale.x * k, p.scale.y * k, p.scale.z});
    p.counter->set_local_position({p.position.x - dx, p.position.y + dy, p.position.z});
  }
  std::erase_if(pops_, [](const Pop& p) { return p.left <= 0; });
}

}  // namespace arena
