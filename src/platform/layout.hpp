// Where the elements of a scene tree land on the 1920 x 1080 design canvas, which
// of them are drawn, which button a tap at a point reaches, how a text fits its
// box, and a checker for screen designs. No drawing here: the desktop renderer
// draws from this, the tests check the designs with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/ui.hpp"

namespace arena {

inline constexpr float canvas_width = 1920;
inline constexpr float canvas_height = 1080;

// An axis-aligned rectangle on the canvas: top-left corner, y down, design units.
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  float right() const { return x + w; }
  float bottom() const { return y + h; }
  bool empty() const { return !(w > 0 && h > 0); }
  bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
  Rect intersect(const Rect& o) const;
  friend bool operator==(const Rect&, const Rect&) = default;
};

inline constexpr Rect canvas_rect{0, 0, canvas_width, canvas_height};

// What a playing animation adds to its element at the animation's current time.
struct Pose {
  Vec2 offset{};       // design units, y up, added to the local position
  float scale = 1;     // about the pivot, on top of the local scale
  float alpha = 1;     // opacity factor for the element and everything below it
  float rotation = 0;  // degrees, clockwise on screen
};

// The keyframes of `def` at time `t`, interpolated linearly, held at both ends.
Pose evaluate(const AnimationDef& def, float t);
// The pose of the animation `e` plays now; the identity when none, or when the
// design does not define it. A disabled animation holds its pose.
Pose animation_pose(const Element& e);

// One element as laid out.
struct Placed {
  Element* element = nullptr;
  Rect rect;                // on the canvas, after every scale, offset and scroll above it
  Vec2 scale{1, 1};         // canvas units per element unit
  float pose_scale = 1;     // the part of `scale` that animations add (pictures keep their texture size)
  float alpha = 1;          // opacity from the animations on the way down
  float rotation = 0;       // degrees; turns the element's own drawing about its centre, not its children
  Rect clip = canvas_rect;  // where it may be drawn: the canvas, cut by every scroll view above
  bool shown = false;       // active, every ancestor active, root in front
  std::size_t parent = npos;
  std::size_t end = 0;      // one past its last descendant in the list
  Vec2 scrolled{};          // a scroll view's: canvas units its content is moved back by
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);
};

// Whether an element is drawn so that it hides what lies under it, and so
// catches a tap: buttons, inputs, scroll views, and panels or images with a
// visible fill or a picture, unless set not interactable. Texts never do.
bool catches_taps(const Element& e);

// The whole tree laid out: every root in drawing order, each subtree in
// pre-order (a parent before its children, children in order), so what comes
// later is drawn on top. Hidden elements are listed too, with shown = false.
class Layout {
 public:
  Layout() = default;
  explicit Layout(const SceneTree& tree) { compute(tree); }
  void compute(const SceneTree& tree);  // nothing to do when the tree has not changed since

  const std::vector<Placed>& placed() const { return placed_; }
  const Placed* find(const Element& e) const;   // nullptr when the element is not in the tree
  Rect rect(const Element& e) const;            // its canvas rectangle; empty when not in the tree

  // What a tap at `point` (canvas units) reaches.
  struct Hit {
    Element* target = nullptr;  // the topmost shown element that catches it; null when nothing or a modal blocks
    Element* button = nullptr;  // the target's own button (itself or an ancestor) when that can be pressed
    Element* scroll = nullptr;  // the innermost scroll view holding the target
    Element* input = nullptr;   // the input field holding the target
    bool blocked = false;       // a shown modal element stopped it before anything caught it
  };
  Hit hit(Vec2 point) const;
  Element* button_at(Vec2 point) const { return hit(point).button; }

 private:
  void place(Element& e, std::size_t parent, Vec2 parent_size, Vec2 at_scale, Vec2 at_offset,
             float pose_scale, float alpha, float rotation, Rect clip, bool parent_shown,
             const Vec2* cell);
  std::vector<Placed> placed_;
  float grid_ = 0;  // the tree's pixel grid while laying out
  // What the layout was computed from: the same tree at the same revision, with no animation
  // moving anything, lays out the same.
  std::uint64_t tree_ = 0;  // its serial
  std::uint64_t revision_ = 0;
  // (element, its entry in placed_), sorted by element once laid out: no allocation per frame.
  std::vector<std::pair<const Element*, std::size_t>> index_;
  std::vector<const Element*> order_;  // the elements of placed_ when the index was sorted
};

// Scroll views: the box around a scroll view's children in its own units, as
// if it were not scrolled, and the scroll offset kept within it (the content
// may move until its far edge meets the view's far edge, vertically, or
// horizontally for style.horizontal).
Rect content_bounds(const Element& scroll);
Vec2 clamp_scroll(const Element& scroll, Vec2 wanted);

// Text measurement in the units of the font size it is given.
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  virtual float width(std::string_view line, float size, bool bold) const = 0;
  virtual float line_height(float size, bool bold) const = 0;
};

// Another measure seen through a scale: sizes here are `k` times smaller than
// there (an element's own units, drawn `k` canvas units or pixels per unit).
class ScaledMeasure final : public TextMeasure {
 public:
  ScaledMeasure(const TextMeasure& inner, float k) : inner_(inner), k_(k) {}
  float width(std::string_view line, float size, bool bold) const override {
    return inner_.width(line, size * k_, bold) / k_;
  }
  float line_height(float size, bool bold) const override { return inner_.line_height(size * k_, bold) / k_; }

 private:
  const TextMeasure& inner_;
  float k_;
};

// A text laid into its box: the font size it is drawn at and its lines.
struct FittedText {
  float size = 0;
  std::vector<std::string> lines;
  float width = 0, height = 0;  // of the lines together
  bool fits = true;             // false when it overflows even at the smallest size
};

// Smallest share of its design size a text shrinks to before it overflows.
inline constexpr float min_shrink = 0.5f;

// Breaks `text` into lines (at '\n', and at blanks to keep within `box.x` when
// wrapping) and, when `shrink` allows, lowers the size until the lines fit `box`.
FittedText fit_text(std::string_view text, Vec2 box, float size, bool bold, bool wrap, bool shrink,
                    const TextMeasure& measure);
inline FittedText fit_text(const Element& e, const TextMeasure& measure) {
  const Style& s = e.style();
  return fit_text(e.drawn_text(), e.size(), s.font_size, s.bold, s.wrap, s.shrink, measure);
}

// Problems of what is shown now, one line each naming the element's path:
// shown elements reaching outside the canvas (scroll views' content is clipped
// and not checked), and, with a measure, shown texts that overflow their box
// even after shrinking.
std::vector<std::string> check_layout(const SceneTree& tree, const TextMeasure* measure = nullptr);

// Counts UTF-8 code points; drops the last one.
std::size_t utf8_length(std::string_view s);
void utf8_pop_back(std::string& s);
// Control characters (C0, DEL, C1) and the invisible format characters that steer
// or hide text: bidirectional embeddings, overrides and isolates (U+202A to U+202E,
// U+2066 to U+2069), zero-width and direction marks (U+200B to U+200F), and the
// byte-order mark U+FEFF. A name holding one could reverse the text beside it.
bool is_control_or_format(char32_t cp);
// What an input field holds after `typed` arrives: whole, well-formed code points
// only, none of is_control_or_format, and no more than `max_length` code points in
// all (0: no limit).
std::string typed_into(std::string field, std::string_view typed, int max_length);

}  // namespace arena
