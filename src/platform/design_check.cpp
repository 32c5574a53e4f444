#include "platform/design_check.hpp"

#include <utility>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace arena {
namespace {

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Color faded(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }
// `top` blended over the opaque `under`, as the renderer blends.
Color over(Color under, Color top) {
  const float a = std::clamp(top.a, 0.f, 1.f);
  return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a), top.b * a + under.b * (1 - a), 1};
}

// The colour as drawn: grey on a button that cannot act.
Color shaded(Color c, float dim) { return look::idle(c, dim); }

bool is_fill_area(const std::vector<Placed>& all, const Placed& p) {
  return p.parent != Placed::npos && all[p.parent].element->kind() == ElementKind::slider &&
         p.element->name() == "Fill Area";
}

// What is drawn at one canvas point before the element at `upto` (its own
// ground included), and which element drew the top of it. Unknown when art the
// checker cannot see lies on top there.
struct Ground {
  Color colour = look::canvas_ground;
  const Element* top = nullptr;
  bool known = true;
};

class GroundReader {
 public:
  GroundReader(const Layout& layout, const DesignCheck& check) : all_(layout.placed()), layout_(layout), check_(check) {}

  // What the elements `laid` (drawn after a text, in drawing order) lay over a point:
  // `with` and `without` are the point with that text and without it, carried through them.
  // Texts are left out (they draw no ground), and so is the point once art the checker
  // cannot see lies over it. Whether anything was laid over it comes back.
  bool cover(Vec2 point, const std::vector<std::size_t>& laid, std::size_t before, Color& with, Color& without,
             const Element*& top) const {
    bool covered = false;
    for (const std::size_t j : laid) {
      if (j >= before) break;
      const Placed& q = all_[j];
      if (!q.clip.intersect(q.rect).contains(point)) continue;
      Ground a{with, nullptr, true}, b{without, nullptr, true};
      paint(q, point, a);
      paint(q, point, b);
      if (!a.known || !b.known) return false;
      if (a.top != nullptr) covered = true, top = a.top;
      with = a.colour, without = b.colour;
    }
    return covered;
  }

  Ground at(Vec2 point, std::size_t upto) const {
    Ground g;
    for (std::size_t j = 0; j <= upto && j < all_.size();) {
      const Placed& q = all_[j];
      if (!q.shown || q.alpha <= 0.004f || is_fill_area(all_, q)) {
        j = j < upto && q.end > upto ? j + 1 : q.end;  // skipped with what is below it, unless `upto` is there
        continue;
      }
      if (q.clip.intersect(q.rect).contains(point)) paint(q, point, g);
      ++j;
    }
    return g;
  }

 private:
  void put(Ground& g, const Element& e, Color c) const {
    if (c.a <= 0.004f) return;
    g.colour = over(g.colour, c);
    g.top = &e;
    if (c.a >= 0.999f) g.known = true;
  }

  void paint(const Placed& q, Vec2 point, Ground& g) const {
    const Element& e = *q.element;
    const Style& s = e.style();
    if (e.kind() == ElementKind::text) return;
    const float dim = look::idle_dim(all_, q);
    if (e.kind() == ElementKind::slider) {
      put(g, e, shaded(faded(s.track, q.alpha), dim));
      const float span = e.max() - e.min();
      const float fraction = span > 0 ? std::clamp((e.value() - e.min()) / span, 0.f, 1.f) : 0.f;
      Rect bar = q.rect;
      Color colour = faded(times(s.fill_bar, e.tint()), q.alpha);
      if (const Element* area = e.child("Fill Area")) {
        const Placed* ap = layout_.find(*area);
        if (ap == nullptr || !ap->shown) return;
        bar = ap->rect;
        colour = faded(times(s.fill_bar, e.tint()), ap->alpha);
        if (const Element* fill = area->child("Fill")) {
          const Placed* bp = layout_.find(*fill);
          if (bp == nullptr || !bp->shown) return;
          colour = faded(times(std::as_const(*fill).style().fill.value_or(Color{}), fill->tint()), bp->alpha);
        }
      }
      bar.w *= fraction;
      if (bar.contains(point)) put(g, e, shaded(colour, dim));
      return;
    }
    if (!e.picture().empty()) {
      const auto seen = check_.picture_colour ? check_.picture_colour(e.picture(), q.rect, point) : std::nullopt;
      if (!seen) {
        if (e.tint().a * q.alpha > 0.004f) g.known = false, g.top = &e;
        return;
      }
      put(g, e, shaded(faded(times(*seen, e.tint()), q.alpha), dim));
      return;
    }
    if (s.fill) {
      put(g, e, shaded(faded(times(*s.fill, e.tint()), q.alpha), dim));
    } else if (e.kind() == ElementKind::input) {
      put(g, e, faded(look::input_ground, q.alpha));
    }
  }

  const std::vector<Placed>& all_;
  const Layout& layout_;
  const DesignCheck& check_;
};

// A text with the same words drawn over it, mostly in the same place, is its drop
// shadow: it is not read on its own.
bool is_shadow(const Layout& layout, const Placed& p, const std::string& text, const DesignCheck& check) {
  const Element* parent = p.element->parent();
  if (parent == nullptr) return false;
  bool later = false;
  for (const auto& sibling : parent->children()) {
    if (sibling.get() == p.element) {
      later = true;
      continue;
    }
    if (!later || sibling->kind() != ElementKind::text) continue;
    const Placed* q = layout.find(*sibling);
    if (q == nullptr || !q->shown || q->alpha <= 0.01f) continue;
    if ((check.text_of ? check.text_of(*sibling) : sibling->text()) != text) continue;
    const Rect both = p.rect.intersect(q->rect);
    if (!both.empty() && both.w * both.h >= 0.5f * p.rect.w * p.rect.h) return true;
  }
  return false;
}

// Where the lines of a shown text lie on the canvas, fitted as drawn.
Rect ink_of(const Placed& p, const std::string& text, const DesignCheck& check, float screen_scale) {
  const Element& e = *p.element;
  const Style& s = e.style();
  const float k = p.scale.y / std::max(p.pose_scale, 1e-3f) * screen_scale;
  if (check.measure == nullptr || !(k > 0) || !(s.font_size > 0)) return p.rect.intersect(p.clip);
  const ScaledMeasure m(*check.measure, k);
  const bool input = e.kind() == ElementKind::input;
  const FittedText f = fit_text(text, e.size(), s.font_size, s.bold, input ? false : s.wrap, input ? false : s.shrink, m);
  const float w = std::min(f.width, e.size().x) * p.scale.x, h = std::min(f.height, e.size().y) * p.scale.y;
  const float x = input || s.align == TextAlign::left ? p.rect.x
                  : s.align == TextAlign::right     ? p.rect.right() - w
                                                    : p.rect.x + (p.rect.w - w) / 2;
  return Rect{x, p.rect.y + (p.rect.h - h) / 2, w, h}.intersect(p.clip);
}

// Whether the cover drawn at `cover` over the text at `text` brings words of its own (a
// SOLD OUT, a TAKEN): a shown text anywhere in the branch it heads beside the text's own.
// A plain darkening laid on a card (a reward claimed) has none.
bool speaks(const std::vector<Placed>& all, std::size_t cover, std::size_t text) {
  const auto holds = [&](std::size_t a, std::size_t b) { return a <= b && b < all[a].end; };
  std::size_t head = cover;
  while (all[head].parent != Placed::npos && !holds(all[head].parent, text)) head = all[head].parent;
  for (std::size_t j = head; j < all[head].end; ++j) {
    const Placed& q = all[j];
    if (q.shown && q.alpha > 0.01f && q.element->kind() == ElementKind::text && !q.element->text().empty()) return true;
  }
  return false;
}

std::string ratio_text(float r) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f:1", static_cast<double>(r));
  return buf;
}

}  // namespace

namespace look {

Color idle(Color c, float dim) {
  if (dim <= 0) return c;
  const float grey = (0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b) * dim;
  return {grey, grey, grey, c.a};
}

Color idle_text(Color c, float dim) {
  if (dim <= 0) return c;
  const float lightness = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
  const float grey = lightness < 0.5f ? 0.85f : lightness * dim;
  return {grey, grey, grey, c.a};
}

bool idle_picture(std::string_view picture) {
  constexpr std::string_view blue = "/blue";
  return picture.size() > blue.size() && picture.substr(picture.size() - blue.size()) == blue;
}

float idle_dim(const std::vector<Placed>& all, const Placed& p) {
  for (const Placed* q = &p;; q = &all[q->parent]) {
    const Element& e = *q->element;
    if (e.kind() == ElementKind::button) {
      bool idle = !(e.interactable() && e.enabled()) || idle_picture(e.picture());
      for (const auto& c : e.children())
        idle = idle || (c->kind() == ElementKind::image && c->active() && idle_picture(c->picture()));
      if (idle) return q == &p ? disabled_dim : on_disabled_dim;
    }
    if (q->parent == Placed::npos) return 0;
  }
}

}  // namespace look

float relative_luminance(Color c) {
  const auto channel = [](float v) {
    v = std::clamp(v, 0.f, 1.f);
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

float contrast_ratio(Color a, Color b) {
  const float la = relative_luminance(a), lb = relative_luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

std::string hex(Color c) {
  const auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
  return buf;
}

std::vector<std::string> check_design(const SceneTree& tree, const DesignCheck& check) {
  // Off the canvas as check_layout reads it; overflow below, in the words checked.
  std::vector<std::string> problems = check_layout(tree, check.text_of ? nullptr : check.measure);
  const Layout layout(tree);
  const auto& all = layout.placed();
  const GroundReader ground(layout, check);
  const DesignRules& rules = check.rules;
  const float screen_scale = rules.screen_height / canvas_height;  // pixels per canvas unit
  for (std::size_t i = 0; i < all.size(); ++i) {
    const Placed& p = all[i];
    const Element& e = *p.element;
    const bool texted = e.kind() == ElementKind::text || e.kind() == ElementKind::button || e.kind() == ElementKind::input;
    if (!texted || !p.shown || p.alpha <= 0.01f || p.rect.empty()) continue;
    const std::string text = check.text_of ? check.text_of(e) : e.text();
    if (text.empty() || is_shadow(layout, p, text, check)) continue;
    if (check.english_of && e.kind() != ElementKind::input) {
      const auto english = check.english_of(e);
      if (english && *english == text && !(check.may_stay_english && check.may_stay_english(e, text)))
        problems.push_back(e.path() + ": the text \"" + text + "\" is left in English");
    }
    const Style& s = e.style();
    // Pixels per element unit at rest: an animation's passing scale is not the design.
    const float k = p.scale.y / std::max(p.pose_scale, 1e-3f) * screen_scale;
    if (!(k > 0) || !(s.font_size > 0)) continue;

    float px = s.font_size * k;
    Rect ink = p.rect;  // where the lines lie, on the canvas
    if (check.measure != nullptr && check.text_of && p.scale.y > 0) {
      const ScaledMeasure design(*check.measure, p.scale.y);
      const FittedText f = fit_text(text, e.size(), s.font_size, s.bold, s.wrap, s.shrink, design);
      if (!f.fits) {
        std::ostringstream msg;
        msg << e.path() << ": the text \"" << text << "\" overflows its " << std::lround(e.size().x) << "x"
            << std::lround(e.size().y) << " box (it needs " << std::lround(f.width) << "x" << std::lround(f.height)
            << " at size " << std::lround(f.size) << ")";
        problems.push_back(msg.str());
      }
    }
    if (check.measure != nullptr) {
      const ScaledMeasure m(*check.measure, k);
      const bool input = e.kind() == ElementKind::input;
      const FittedText f = fit_text(text, e.size(), s.font_size, s.bold, input ? false : s.wrap, input ? false : s.shrink, m);
      px = f.size * k;
      if (s.grow > 0 && f.size < s.font_size - 0.5f) {
        std::ostringstream msg;
        msg << e.path() << ": the number \"" << text << "\" is squeezed on its badge (size " << std::lround(f.size)
            << " of " << std::lround(s.font_size) << ")";
        problems.push_back(msg.str());
      }
      const float w = std::min(f.width, e.size().x) * p.scale.x, h = std::min(f.height, e.size().y) * p.scale.y;
      const float x = input || s.align == TextAlign::left ? p.rect.x
                      : s.align == TextAlign::right     ? p.rect.right() - w
                                                        : p.rect.x + (p.rect.w - w) / 2;
      ink = {x, p.rect.y + (p.rect.h - h) / 2, w, h};
      if (px < rules.min_text_px - 0.05f) {
        std::ostringstream msg;
        msg << e.path() << ": the text \"" << text << "\" is drawn at " << static_cast<double>(std::round(px * 10) / 10)
            << " px, below " << rules.min_text_px << " px at " << std::lround(rules.screen_height * 16 / 9) << "x"
            << std::lround(rules.screen_height);
        problems.push_back(msg.str());
      }
    }
    ink = ink.intersect(p.clip);
    if (ink.empty()) continue;

    const Color pen = faded(look::idle_text(e.text_color(), look::idle_dim(all, p)), p.alpha);
    const float needed = px >= rules.large_text_px ? rules.min_contrast_large : rules.min_contrast;
    float worst = 100;
    Color worst_text{}, worst_ground{};
    const Element* worst_top = nullptr;
    constexpr int columns = 9, rows = 3;
    const bool rimmed = s.text_outline && s.text_outline->a >= 0.5f;
    if (rimmed) {
      // A rim around every glyph: the text is read against the rim, whatever lies under it.
      const Color rim = over(look::canvas_ground, *s.text_outline);
      worst_text = over(rim, pen), worst_ground = rim;
      worst = contrast_ratio(worst_text, rim);
    }
    // What lies under the text at each point read, read once for every rule below.
    std::array<Vec2, columns * rows> points{};
    std::array<Ground, columns * rows> grounds{};
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) {
        const auto n = static_cast<std::size_t>(r * columns + c);
        points[n] = {ink.x + ink.w * (static_cast<float>(c) + 0.5f) / columns,
                     ink.y + ink.h * (static_cast<float>(r) + 0.5f) / rows};
        grounds[n] = ground.at(points[n], i);
      }
    for (int r = 0; r < rows && !rimmed; ++r)
      for (int c = 0; c < columns; ++c) {
        const Ground& g = grounds[static_cast<std::size_t>(r * columns + c)];
        if (!g.known) continue;
        const Color shown = over(g.colour, pen);
        const float ratio = contrast_ratio(shown, g.colour);
        if (ratio < worst) worst = ratio, worst_text = shown, worst_ground = g.colour, worst_top = g.top;
      }
    // A cover laid over the text with words of its own (a TAKEN, a SOLD OUT) must hide it:
    // a text still showing through reads together with the cover's words. A veil the text
    // reads through in full is a tint, not a cover (texts over it are read below).
    // What may lie over it: the rest of its screen, or, in a list, the rest of its own row
    // (the game places the rows as it runs, not the design).
    std::size_t root = i;
    while (all[root].parent != Placed::npos) root = all[root].parent;
    std::size_t upto = all[root].end;
    if (!(p.clip == canvas_rect)) {
      for (std::size_t r = i; all[r].parent != Placed::npos; r = all[r].parent)
        if (std::as_const(*all[all[r].parent].element).style().grid_columns > 0) {
          upto = all[r].end;
          break;
        }
    }
    // The painted elements and the texts drawn after it that reach its ink.
    std::vector<std::size_t> laid, texts_over;
    for (std::size_t j = p.end; j < upto && j < all.size();) {
      const Placed& q = all[j];
      if (!q.shown || q.alpha <= 0.004f || is_fill_area(all, q)) {
        j = q.end;
        continue;
      }
      if (!q.clip.intersect(q.rect).intersect(ink).empty()) {
        const ElementKind kind = q.element->kind();
        // A modal veil dims the whole screen behind a dialog on purpose: it covers no one text.
        if (kind != ElementKind::text && !std::as_const(*q.element).style().modal) laid.push_back(j);
        if ((kind == ElementKind::text || kind == ElementKind::button) && q.alpha > 0.01f) texts_over.push_back(j);
      }
      ++j;
    }
    float through = 0;
    const Element* cover_top = nullptr;
    const Element* cut_by = nullptr;  // what hides part of it, while the rest reads
    int hidden_points = 0, read_points = 0;
    for (std::size_t n = 0; n < points.size() && !laid.empty(); ++n) {
      const Ground& g = grounds[n];
      if (!g.known) continue;
      Color with = over(g.colour, pen), without = g.colour;
      const Element* top = nullptr;
      if (!ground.cover(points[n], laid, all.size(), with, without, top)) {
        ++read_points;
        continue;
      }
      const float ratio = contrast_ratio(with, without);
      if (ratio < rules.hidden_contrast) ++hidden_points, cut_by = top;
      if (ratio >= rules.min_contrast_large) ++read_points;
      if (ratio >= rules.hidden_contrast && ratio + 1e-4f < rules.min_contrast_large && ratio > through)
        through = ratio, cover_top = top;
    }
    // Nor may another text be drawn over it: the two would read as one jumble.
    for (const std::size_t j : texts_over) {
      const Placed& q = all[j];
      const std::string other = check.text_of ? check.text_of(*q.element) : q.element->text();
      if (other.empty() || is_shadow(layout, q, other, check)) continue;
      const Rect both = ink.intersect(ink_of(q, other, check, screen_scale));
      if (both.empty() || both.w * both.h < 0.1f * ink.w * ink.h) continue;
      // Unless what lies between the two hides this one there.
      const Vec2 mid{both.x + both.w / 2, both.y + both.h / 2};
      const Ground g = ground.at(mid, i);
      Color with = over(g.colour, pen), without = g.colour;
      const Element* top = nullptr;
      ground.cover(mid, laid, j, with, without, top);
      if (contrast_ratio(with, without) >= rules.hidden_contrast)
        problems.push_back(e.path() + ": the text \"" + text + "\" has \"" + other + "\" (" + q.element->path() +
                           ") drawn over it");
    }
    if (cover_top == nullptr && hidden_points > 0 && read_points > 0) {
      problems.push_back(e.path() + ": the text \"" + text + "\" is cut by " + cut_by->path() +
                         ", which hides part of it");
    }
    const Placed* cover_at = cover_top == nullptr ? nullptr : layout.find(*cover_top);
    if (cover_at != nullptr && speaks(all, static_cast<std::size_t>(cover_at - all.data()), i)) {
      problems.push_back(e.path() + ": the text \"" + text + "\" still reads under " + cover_top->path() + " (" +
                         ratio_text(through) + ", from " + ratio_text(rules.hidden_contrast) + " to " +
                         ratio_text(rules.min_contrast_large) + " it shows half hidden): a cover hides what it covers");
    }
    if (worst + 1e-4f < needed) {
      std::ostringstream msg;
      msg << e.path() << ": the text \"" << text << "\" in " << hex(worst_text) << " over " << hex(worst_ground)
          << " (" << (rimmed ? std::string("its outline") : worst_top ? worst_top->path() : std::string("the bare canvas")) << ") has a contrast of "
          << ratio_text(worst) << ", below " << ratio_text(needed);
      problems.push_back(msg.str());
    }
  }
  return problems;
}

std::vector<Element*> hidden_covers(const SceneTree& tree, const Element& root) {
  const Layout layout(tree);
  const auto& all = layout.placed();
  const Placed* r = layout.find(root);
  std::vector<Element*> out;
  if (r == nullptr) return out;
  const auto begin = static_cast<std::size_t>(r - all.data());
  for (std::size_t i = begin + 1; i < r->end; ++i) {
    const Placed& c = all[i];
    const Element& e = *c.element;
    // Hidden itself under a shown parent: it can come up over what is there now.
    if (c.shown || c.parent == Placed::npos || !all[c.parent].shown) continue;
    const Style& s = e.style();
    const bool painted = (s.fill && s.fill->a >= 0.3f) || !e.picture().empty();
    if (!painted || s.modal || e.kind() == ElementKind::text || e.kind() == ElementKind::button) continue;
    for (std::size_t j = begin; j < i; ++j) {
      const Placed& t = all[j];
      if (!t.shown || t.element->kind() != ElementKind::text || t.element->text().empty()) continue;
      const Rect both = t.rect.intersect(c.rect);
      if (!both.empty() && both.w * both.h >= 0.25f * t.rect.w * t.rect.h) {
        out.push_back(c.element);
        break;
      }
    }
  }
  return out;
}

}  // namespace arena
