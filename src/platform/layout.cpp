/*
 * Turns the scene tree into rectangles on the canvas, then answers what lies under a point, how
 * far a scroll may move and how text fits its box. Layout::compute walks the tree in drawing order
 * and fills placed_, parents before children, each entry carrying the scale, alpha, rotation and
 * clip inherited from above. Looking up an element goes through index_, while hit testing walks
 * placed_ backwards. check_layout uses the same placement and text fitting to report problems. The
 * last functions edit UTF-8 text by code point.
 */
#include "platform/layout.hpp"

#include <utility>
#include <algorithm>
#include <cmath>
#include <sstream>

namespace arena {

// Rectangles that don't meet give a zero size, never a negative one: x from 0 to 10 against 20 to
// 30 gives 10 - 20, raised to 0.
Rect Rect::intersect(const Rect& o) const {
  const float l = std::max(x, o.x), t = std::max(y, o.y);
  const float r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
  return {l, t, std::max(0.f, r - l), std::max(0.f, b - t)};
}

Pose evaluate(const AnimationDef& def, float t) {
  Pose p;
  if (def.keys.empty()) return p;
  auto pose_of = [](const Keyframe& k) { return Pose{k.offset, k.scale, k.alpha, k.rotation}; };
  if (t <= def.keys.front().t) return pose_of(def.keys.front());
  if (t >= def.keys.back().t) return pose_of(def.keys.back());
  // The two returns above leave t strictly between the first and last keys, so this finds a key
  // that has another before it. The keys must be sorted by time.
  const auto next = std::upper_bound(def.keys.begin(), def.keys.end(), t,
                                     [](float v, const Keyframe& k) { return v < k.t; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  const float span = b.t - a.t;
  // Keys at 1 and 3 with t at 1.5 give 0.5 / 2 = 0.25, a quarter of the way from a to b.
  const float f = span > 0 ? (t - a.t) / span : 1.f;
  auto mix = [f](float x, float y) { return x + (y - x) * f; };
  p.offset = {mix(a.offset.x, b.offset.x), mix(a.offset.y, b.offset.y)};
  p.scale = mix(a.scale, b.scale);
  p.alpha = mix(a.alpha, b.alpha);
  p.rotation = mix(a.rotation, b.rotation);
  return p;
}

Pose animation_pose(const Element& e) {
  if (e.playing().empty()) return {};
  const auto it = e.animations().find(e.playing());
  if (it == e.animations().end()) return {};
  // A still tree shows no motion: a looping animation rests at the default pose, any other at its
  // end.
  if (e.tree() != nullptr && e.tree()->still()) return it->second.loop ? Pose{} : evaluate(it->second, it->second.duration);
  return evaluate(it->second, e.animation_time());
}

bool catches_taps(const Element& e) {
  switch (e.kind()) {
    // These catch taps whatever they look like, even with no picture or fill.
    case ElementKind::button:
    case ElementKind::input:
    case ElementKind::scroll: return true;
    case ElementKind::text: return false;
    case ElementKind::panel:
    case ElementKind::image:
    case ElementKind::slider: break;
  }
  if (!e.interactable()) return false;  // drawn over the game, never in its way (coins flying to a counter)
  // A picture counts unless its tint is fully clear; without a picture, the fill must still be
  // visible after tinting.
  if (!e.picture().empty()) return e.tint().a > 0;
  return e.style().fill.has_value() && e.style().fill->a * e.tint().a > 0;
}

void Layout::compute(const SceneTree& tree) {
  // The serial tells apart two trees whose revisions happen to match. A running animation moves
  // things without a new revision, so it forces the work.
  if (tree.serial() == tree_ && tree.revision() == revision_ && !tree.animating()) return;
  tree_ = tree.serial();
  revision_ = tree.revision();
  placed_.clear();
  grid_ = tree.pixel_grid();
  for (Element* root : tree.draw_order())
    place(*root, Placed::npos, {canvas_width, canvas_height}, {1, 1}, {0, 0}, 1, 1, 0, canvas_rect, true, nullptr);
  // The same elements in the same order as last time (most frames): the index still holds.
  bool same = order_.size() == placed_.size();
  for (std::size_t i = 0; same && i < placed_.size(); ++i) same = order_[i] == placed_[i].element;
  if (same) return;
  order_.resize(placed_.size());
  index_.clear();
  for (std::size_t i = 0; i < placed_.size(); ++i) {
    order_[i] = placed_[i].element;
    index_.emplace_back(placed_[i].element, i);
  }
  std::sort(index_.begin(), index_.end());
}

// Adds e and its subtree to placed_. Element positions and pose offsets count y upwards while the
// canvas counts it downwards, hence the minus signs. at_scale and at_offset turn the parent's
// units into canvas units. A cell, when given, takes the place of the anchor and local position.
void Layout::place(Element& e, std::size_t parent, Vec2 parent_size, Vec2 at_scale, Vec2 at_offset,
                   float pose_scale, float alpha, float rotation, Rect clip, bool parent_shown,
                   const Vec2* cell) {
  const Pose pose = animation_pose(e);
  const Vec2 size = e.size();
  const Vec2 s{e.local_scale().x * pose.scale, e.local_scale().y * pose.scale};
  const Vec2 pivot{e.pivot().x * size.x, e.pivot().y * size.y};
  Vec2 at;  // the pivot's place in the parent's units, y down
  if (cell != nullptr) {
    at = {cell->x + pivot.x + pose.offset.x, cell->y + pivot.y - pose.offset.y};
  } else {
    const Vec3 pos = e.local_position();
    at = {e.anchor().x * parent_size.x + pos.x + pose.offset.x, e.anchor().y * parent_size.y - pos.y - pose.offset.y};
  }
  const Vec2 scale{at_scale.x * s.x, at_scale.y * s.y};
  // Scaling is about the pivot, so its scaled offset is taken off: a pivot at 100, 20 units into
  // the element, with scale 2 puts the left edge at 100 - 40 = 60 in the parent's units.
  const Vec2 origin{at_offset.x + at_scale.x * (at.x - s.x * pivot.x), at_offset.y + at_scale.y * (at.y - s.y * pivot.y)};
  Rect r{origin.x, origin.y, scale.x * size.x, scale.y * size.y};
  // A mirrored element still covers a rectangle.
  if (r.w < 0 && size.x > 0) r = {r.x + r.w, r.y, -r.w, r.h};
  if (r.h < 0 && size.y > 0) r = {r.x, r.y + r.h, r.w, -r.h};

  // A root must also be in front to be shown; below it, the element's own active flag and its
  // parent decide.
  const bool shown = parent_shown && e.active() && (parent != Placed::npos || e.in_front());
  // Kept as an index, because placing the children grows placed_ and may move its entries.
  const std::size_t me = placed_.size();
  placed_.push_back({&e, r, scale, pose_scale * pose.scale, alpha * pose.alpha, rotation + pose.rotation, clip, shown,
                     parent, 0});
  // Nothing under a hidden element is drawn or hit; most of the tree is hidden at any time.
  if (!shown) {
    placed_[me].end = placed_.size();
    return;
  }

  Vec2 child_offset = origin;
  Rect child_clip = clip;
  if (e.kind() == ElementKind::scroll) {
    const Vec2 sc = e.scroll();
    Vec2 by{scale.x * sc.x, scale.y * sc.y};
    // On whole pixels, so the content moves as a block and every edge lands where it did.
    if (grid_ > 0) by = {std::round(by.x * grid_) / grid_, std::round(by.y * grid_) / grid_};
    placed_[me].scrolled = by;
    child_offset = {origin.x - by.x, origin.y - by.y};
    // Intersecting with the clip from above means a scroll inside another shows content only where
    // both overlap.
    child_clip = clip.intersect(r);
  }
  const Style& st = std::as_const(e).style();
  int k = 0;
  int cells = 0;  // shown children of a centred grid
  if (st.grid_columns > 0 && st.grid_centre)
    for (const auto& c : e.children()) cells += c->active() ? 1 : 0;
  for (const auto& c : e.children()) {
    Vec2 grid_cell;
    const Vec2* cp = nullptr;
    // Shown children fill the grid's cells row by row; hidden ones take none.
    if (st.grid_columns > 0 && c->active()) {
      // With 4 columns, the child with k = 5 goes to column 1 of row 1.
      const int col = k % st.grid_columns, row = k / st.grid_columns;
      grid_cell = {st.grid_padding.x + static_cast<float>(col) * st.grid_cell.x,
                   st.grid_padding.y + static_cast<float>(row) * st.grid_cell.y};
      if (st.grid_centre) {
        // Rows round up and a short last row is centred by itself: 7 cells in 3 columns make (7 +
        // 2) / 3 = 3 rows, and row 2 holds min(3, 7 - 6) = 1.
        const int rows = (cells + st.grid_columns - 1) / st.grid_columns;
        const int in_row = std::min(st.grid_columns, cells - row * st.grid_columns);
        grid_cell.x += (size.x - static_cast<float>(in_row) * st.grid_cell.x) / 2;
        grid_cell.y += (size.y - static_cast<float>(rows) * st.grid_cell.y) / 2;
      }
      cp = &grid_cell;
      ++k;
    }
    place(*c, me, size, scale, child_offset, pose_scale * pose.scale, alpha * pose.alpha, rotation + pose.rotation,
          child_clip, shown, cp);
  }
  // One past the last descendant, so the subtree is the run of entries from me up to end.
  placed_[me].end = placed_.size();
}

// Gives null for an element that wasn't placed, such as a child of a hidden one; the hidden
// element itself has an entry. The pointer leads into placed_, so it must not be kept across a new
// compute.
const Placed* Layout::find(const Element& e) const {
  const auto it = std::lower_bound(index_.begin(), index_.end(), &e,
                                   [](const auto& entry, const Element* key) { return entry.first < key; });
  return it == index_.end() || it->first != &e ? nullptr : &placed_[it->second];
}

Rect Layout::rect(const Element& e) const {
  const Placed* p = find(e);
  return p == nullptr ? Rect{} : p->rect;
}

Layout::Hit Layout::hit(Vec2 point) const {
  Hit h;
  // Later in the list is drawn on top, and every element comes after its
  // ancestors, so walking backwards meets what lies on top first.
  std::size_t found = Placed::npos;
  for (std::size_t i = placed_.size(); i-- > 0;) {
    const Placed& p = placed_[i];
    if (!p.shown) continue;
    if (p.alpha > 0.01f && p.rect.contains(point) && p.clip.contains(point) && catches_taps(*p.element)) {
      found = i;
      break;
    }
    // A shown modal element that wasn't hit ends the search, so nothing beneath it gets the tap.
    // Its children come later in the list and have already been tried.
    if (std::as_const(*p.element).style().modal) {
      h.blocked = true;
      return h;
    }
  }
  if (found == Placed::npos) return h;
  h.target = placed_[found].element;
  bool button_seen = false;
  // Climbs from the element hit to its root, so a tap on a picture inside a button finds the
  // button. The nearest scroll and input win.
  for (std::size_t i = found; i != Placed::npos; i = placed_[i].parent) {
    Element* e = placed_[i].element;
    if (!button_seen && e->kind() == ElementKind::button) {
      button_seen = true;  // the nearest button decides, even when it cannot be pressed
      if (can_press(*e)) h.button = e;
    }
    if (h.scroll == nullptr && e->kind() == ElementKind::scroll) h.scroll = e;
    if (h.input == nullptr && e->kind() == ElementKind::input) h.input = e;
  }
  return h;
}

// Measures the active children in the scroll's own units, leaving out animation poses so that a
// moving child doesn't shift the limits. With no active child, all four values are 0.
Rect content_bounds(const Element& scroll) {
  bool any = false;
  float l = 0, t = 0, r = 0, b = 0;
  for (const auto& c : scroll.children()) {
    if (!c->active()) continue;
    const Vec2 size = c->size();
    const Vec2 s{c->local_scale().x, c->local_scale().y};
    const Vec2 at{c->anchor().x * scroll.size().x + c->local_position().x,
                  c->anchor().y * scroll.size().y - c->local_position().y};
    const float x0 = at.x - s.x * c->pivot().x * size.x, y0 = at.y - s.y * c->pivot().y * size.y;
    const float x1 = x0 + s.x * size.x, y1 = y0 + s.y * size.y;
    // A negative scale swaps the edges, so they are put in order first.
    const float cl = std::min(x0, x1), cr = std::max(x0, x1), ct = std::min(y0, y1), cb = std::max(y0, y1);
    if (!any) {
      l = cl, t = ct, r = cr, b = cb;
      any = true;
    } else {
      l = std::min(l, cl), t = std::min(t, ct), r = std::max(r, cr), b = std::max(b, cb);
    }
  }
  return {l, t, r - l, b - t};
}

Vec2 clamp_scroll(const Element& scroll, Vec2 wanted) {
  const Rect c = content_bounds(scroll);
  auto along = [](float v, float start, float length, float view) {
    // The margin before the content is kept after it too.
    const float lo = std::min(0.f, start);
    // Content 500 long starting at 20 in a view of 300 gives 20 + 500 - 300 + 20 = 240. Short
    // content could push this below lo, which std::clamp doesn't allow, so it is raised to lo.
    const float hi = std::max(lo, start + length - view + std::max(0.f, start));
    return std::clamp(v, lo, hi);
  };
  if (scroll.style().horizontal) return {along(wanted.x, c.x, c.w, scroll.size().x), 0};
  return {0, along(wanted.y, c.y, c.h, scroll.size().y)};
}

namespace {

// The pieces are views into text and last only as long as it does. An empty text gives one empty
// line, and a newline at the end adds another.
std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (;;) {
    const auto nl = text.find('\n', start);
    out.push_back(text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return out;
}

std::vector<std::string> lay_lines(std::string_view text, float box_width, float size, bool bold, bool wrap,
                                   const TextMeasure& m) {
  std::vector<std::string> lines;
  for (std::string_view para : split_lines(text)) {
    if (!wrap) {
      lines.emplace_back(para);
      continue;
    }
    std::string line;
    std::size_t i = 0;
    while (i <= para.size()) {
      const auto blank = para.find(' ', i);
      const std::string_view word = para.substr(i, blank == std::string_view::npos ? std::string_view::npos : blank - i);
      // Going one past the end stops the loop after the last word. Runs of blanks give empty
      // words, which are dropped when wrapping.
      i = blank == std::string_view::npos ? para.size() + 1 : blank + 1;
      if (word.empty()) continue;
      std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
      // An empty line takes any word, so one wider than the box gets a line to itself and fit_text
      // sees the excess width.
      if (line.empty() || m.width(candidate, size, bold) <= box_width) {
        line = std::move(candidate);
      } else {
        lines.push_back(std::move(line));
        line = std::string(word);
      }
    }
    // Pushed even when empty, so a blank paragraph keeps its height.
    lines.push_back(std::move(line));
  }
  return lines;
}

std::string shown_rect(const Rect& r) {
  std::ostringstream s;
  s << "[" << std::lround(r.x) << ", " << std::lround(r.y) << ", " << std::lround(r.w) << ", " << std::lround(r.h)
    << "]";
  return s.str();
}

}  // namespace

FittedText fit_text(std::string_view text, Vec2 box, float size, bool bold, bool wrap, bool shrink,
                    const TextMeasure& measure) {
  constexpr float slack = 0.5f;  // design units of rounding a box may lose
  const float smallest = size * min_shrink;
  FittedText f;
  f.size = size;
  for (;;) {
    f.lines = lay_lines(text, box.x, f.size, bold, wrap, measure);
    f.width = 0;
    for (const auto& l : f.lines) f.width = std::max(f.width, measure.width(l, f.size, bold));
    f.height = measure.line_height(f.size, bold) * static_cast<float>(f.lines.size());
    f.fits = f.width <= box.x + slack && f.height <= box.y + slack;
    // Without shrink, or once the smallest size is reached, the text is returned as it is, so
    // callers must look at fits.
    if (f.fits || !shrink || f.size <= smallest) return f;
    // Each try is 6% smaller, 40 then 37.6, and the lines are broken afresh because smaller words
    // may need fewer of them.
    f.size = std::max(smallest, f.size * 0.94f);
  }
}

std::vector<std::string> check_layout(const SceneTree& tree, const TextMeasure* measure) {
  std::vector<std::string> problems;
  const Layout layout(tree);
  const auto& all = layout.placed();
  constexpr float slack = 1;
  for (const Placed& p : all) {
    if (!p.shown || p.alpha <= 0.01f) continue;
    const Element& e = *p.element;
    bool in_scroll = false;
    for (std::size_t i = p.parent; i != Placed::npos; i = all[i].parent)
      in_scroll = in_scroll || all[i].element->kind() == ElementKind::scroll;
    const Rect& r = p.rect;
    // Scroll content may lie beyond the canvas until it is scrolled into view, so it isn't checked
    // here.
    if (!in_scroll && !r.empty() &&
        (r.x < -slack || r.y < -slack || r.right() > canvas_width + slack || r.bottom() > canvas_height + slack))
      problems.push_back(e.path() + ": reaches outside the canvas at " + shown_rect(r));
    const bool has_text = e.kind() == ElementKind::text || e.kind() == ElementKind::button || e.kind() == ElementKind::input;
    if (measure == nullptr || !has_text || e.text().empty() || p.scale.y <= 0) continue;
    const ScaledMeasure scaled(*measure, p.scale.y);
    const FittedText f = fit_text(e, scaled);
    if (!f.fits) {
      std::ostringstream s;
      s << e.path() << ": the text \"" << e.text() << "\" overflows its " << std::lround(e.size().x) << "x"
        << std::lround(e.size().y) << " box (it needs " << std::lround(f.width) << "x" << std::lround(f.height)
        << " at size " << std::lround(f.size) << ")";
      problems.push_back(s.str());
    }
  }
  return problems;
}

// Counts every byte except continuation bytes (10xxxxxx), which gives code points: a two-byte "é"
// counts once.
std::size_t utf8_length(std::string_view s) {
  std::size_t n = 0;
  for (const char c : s)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

// Continuation bytes go first, then the byte that led them, so a whole code point is removed.
void utf8_pop_back(std::string& s) {
  while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80) s.pop_back();
  if (!s.empty()) s.pop_back();
}

bool is_control_or_format(char32_t cp) {
  return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || (cp >= 0x200B && cp <= 0x200F) ||
         (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069) || cp == 0xFEFF;
}

std::string typed_into(std::string field, std::string_view typed, int max_length) {
  std::size_t count = utf8_length(field);
  for (std::size_t i = 0; i < typed.size();) {
    const auto lead = static_cast<unsigned char>(typed[i]);
    // The lead byte gives the length of the sequence; 0 marks a byte that can't start one.
    const std::size_t n = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
    bool whole = n > 0 && i + n <= typed.size();
    for (std::size_t k = 1; whole && k < n; ++k) whole = (static_cast<unsigned char>(typed[i + k]) & 0xC0) == 0x80;
    if (!whole) {  // a stray or cut byte: dropped
      ++i;
      continue;
    }
    // A max_length of 0 or less means no limit.
    if (max_length > 0 && count >= static_cast<std::size_t>(max_length)) break;
    // The mask keeps the lead byte's data bits, 0x0F for n = 3. The bytes E2 82 AC give 2, then
    // 0x82, then 0x20AC, the euro sign.
    char32_t cp = n == 1 ? lead : lead & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(typed[i + k]) & 0x3F);
    if (!is_control_or_format(cp)) {
      field.append(typed.substr(i, n));
      ++count;
    }
    // A refused character is stepped over whole and doesn't count towards the limit.
    i += n;
  }
  return field;
}

}  // namespace arena
