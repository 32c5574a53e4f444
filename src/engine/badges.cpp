/*
 * Pairs each growing element with the text it counts and its width at bind time, then recomputes
 * widths from that stored base, so repeated calls to follow() never accumulate growth. The pairs
 * are raw pointers, so the elements must outlive them.
 */
#include "engine/badges.hpp"

#include <algorithm>
#include <utility>

#include "platform/layout.hpp"

namespace arena {
namespace {

// The text that grows with it among `parent`'s children, else the first with words.
const Element* first_text(const Element& parent) {
  const Element* first = nullptr;
  for (const auto& c : parent.children()) {
    if (c->kind() != ElementKind::text) continue;
    // A growing text wins even when it is empty or comes after one with words.
    if (std::as_const(*c).style().grow > 0) return c.get();
    if (first == nullptr && !c->text().empty()) first = c.get();
  }
  return first;
}

const Element* counted_text(const Element& e) {
  if (e.kind() == ElementKind::text) return &e;
  if (const Element* own = first_text(e)) return own;
  return e.parent() == nullptr ? nullptr : first_text(*e.parent());
}

void collect(Element& e, std::vector<Element*>& out) {
  if (std::as_const(e).style().grow > 0) out.push_back(&e);
  for (const auto& c : e.children()) collect(*c, out);
}

}  // namespace

void Badges::bind(SceneTree& tree) {
  std::vector<Element*> found;
  for (const auto& r : tree.roots()) collect(*r, found);
  for (Element* e : found)
    if (const Element* text = counted_text(*e)) badges_.push_back({e, text, e->size().x});
}

void Badges::follow() const {
  for (const Badge& b : badges_) {
    const auto chars = static_cast<float>(utf8_length(b.text->drawn_text()));
    // With a base of 60 and a grow of 20, four characters give 60 + 20 * 3 = 120; empty text is
    // clamped to the base.
    const float width = b.width + std::as_const(*b.element).style().grow * std::max(0.f, chars - 1);
    if (b.element->size().x != width) b.element->set_size(width, b.element->size().y);
  }
}

}  // namespace arena
