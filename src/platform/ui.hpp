// The scene tree: named elements under named roots, as the screen files describe
// them. One implementation for every platform: the desktop renderer draws this very
// tree and feeds taps into it, the tests read it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace arena {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

struct Vec2 {
  float x = 0, y = 0;
  friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  friend bool operator==(const Vec3&, const Vec3&) = default;
};

enum class ElementKind { panel, image, text, button, slider, input, scroll };

enum class TextAlign { left, center, right };

// Raised when a controller binds an element the screens lack.
class MissingElement : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Element;
class SceneTree;

// The argument a button hands to the operation it is bound to.
using OperationArg = std::variant<std::monostate, Element*, double, std::string>;

// A button's binding, as written in the screen file: `"on_press": "box_opening.tap_panel_is_pressed"`.
struct Binding {
  std::string operation;  // "controller.operation"; empty when the button calls nothing
  enum class Arg { none, self, number, text } arg = Arg::none;
  double number = 0;
  std::string text;
};

// One keyframe of a named animation: offsets applied on top of the element's own
// transform while the animation plays (the game never reads them).
struct Keyframe {
  float t = 0;            // seconds from the start
  Vec2 offset{};          // design units, y up
  float scale = 1;        // uniform factor
  float alpha = 1;        // opacity factor
  float rotation = 0;     // degrees
};

struct AnimationDef {
  float duration = 0.5f;
  bool loop = false;
  std::vector<Keyframe> keys;
};

// Looks an element carries in the screen file; the renderer reads them.
struct Style {
  std::optional<Color> fill;          // panel/button background
  std::optional<Color> outline;
  std::optional<Color> text_outline;  // a rim around each glyph, so text reads over any fill
  float radius = 0;                   // rounded corners, design units
  float font_size = 36;
  bool bold = false;
  TextAlign align = TextAlign::center;
  bool wrap = false;
  bool shrink = true;                 // shrink text to fit its box
  Color fill_bar{0.83f, 0.48f, 0.83f, 1};  // slider fill when it has no "Fill" child
  Color track{0.15f, 0.15f, 0.2f, 1};      // slider background
  bool horizontal = false;            // scroll direction
  int max_length = 0;                 // input field limit, 0 = none
  bool modal = false;                 // a shown overlay blocks taps under it
  float grow = 0;                     // a badge: design units it widens by per character past the first
  // Grid layout of the children: shown children fill rows of `grid_columns` from
  // the top left, hidden ones take no cell. 0 = children place themselves.
  int grid_columns = 0;
  Vec2 grid_cell{100, 100};
  Vec2 grid_padding{};
  bool grid_centre = false;  // each row centred across, and the rows together centred down
};

// One record of an animation call, kept so tests can read what the game asked for.
struct AnimationCall {
  enum class Kind { play, queue, stop } kind;
  std::string name;
  friend bool operator==(const AnimationCall&, const AnimationCall&) = default;
};

// A node of the scene tree. Position follows a simple rect-transform model: the
// element's pivot sits at `local_position` (y up) from its anchor point in the
// parent's rectangle; anchor and pivot are normalised with (0, 0) at the top left.
class Element {
 public:
  Element(std::string name, ElementKind kind);
  Element(const Element&) = delete;
  Element& operator=(const Element&) = delete;

  // Identity and structure.
  const std::string& name() const { return name_; }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }
  ElementKind kind() const { return kind_; }
  Element* parent() const { return parent_; }
  const SceneTree* tree() const { return tree_; }  // nullptr until it joins one
  const std::vector<std::unique_ptr<Element>>& children() const { return children_; }
  Element& add_child(std::unique_ptr<Element> child);
  std::string path() const;                      // "root/a/b"

  Element* child(std::string_view name) const;   // direct child by name, or nullptr
  Element* find(std::string_view path) const;    // "a/b/c" below this element, or nullptr
  Element& at(std::string_view path) const;      // as find; throws MissingElement naming the path

  // Visibility. A hidden element hides everything below it.
  void set_active(bool on) { change(active_, on); }
  bool active() const { return active_; }
  bool active_in_tree() const;                   // this and every ancestor active, root in front

  // Root placement for the stacked collection screens: 95 in front and drawn, 105 behind.
  void set_distance(float d) { change(distance_, d); }
  float distance() const { return distance_; }
  bool in_front() const { return distance_ < 100; }

  // Text.
  void set_text(std::string text) {
    if (text_ == text) return;
    text_ = std::move(text);
    touch();
  }
  const std::string& text() const { return text_; }
  void set_text_color(Color c) { change(text_color_, c); }
  Color text_color() const { return text_color_; }
  // While a counter counts towards its text, the number drawn in its place; empty otherwise.
  void set_counting(std::string number) {
    if (counting_ == number) return;
    counting_ = std::move(number);
    touch();
  }
  const std::string& counting() const { return counting_; }
  const std::string& drawn_text() const { return counting_.empty() ? text_ : counting_; }

  // Picture and tint (the tint also colours panels and slider fills).
  void set_picture(std::string picture) {
    if (picture_ == picture) return;
    picture_ = std::move(picture);
    touch();
  }
  const std::string& picture() const { return picture_; }
  void set_tint(Color c) { change(tint_, c); }
  Color tint() const { return tint_; }

  // Slider: the value is kept inside [min, max], as a slider does when either changes.
  void set_min(float v);
  void set_max(float v);
  void set_value(float v);
  float min() const { return min_; }
  float max() const { return max_; }
  float value() const { return value_; }

  // Button state: both must hold, with the element shown, for a tap to land.
  void set_interactable(bool on) { change(interactable_, on); }
  bool interactable() const { return interactable_; }
  void set_enabled(bool on) { change(enabled_, on); }
  bool enabled() const { return enabled_; }

  // Transform and layout.
  void set_local_position(Vec3 p) { change(position_, p); }
  Vec3 local_position() const { return position_; }
  void set_local_scale(Vec3 s) { change(scale_, s); }
  Vec3 local_scale() const { return scale_; }
  void set_size(float w, float h) { change(size_, Vec2{w, h}); }
  Vec2 size() const { return size_; }
  void set_anchor(Vec2 a) { change(anchor_, a); }
  Vec2 anchor() const { return anchor_; }
  void set_pivot(Vec2 p) { change(pivot_, p); }
  Vec2 pivot() const { return pivot_; }

  // Named animations, defined with the screens.
  void play(std::string_view animation);         // start now, dropping any queue
  void queue(std::string_view animation);        // start when the current one ends
  void stop();                                   // stop and drop the queue
  void set_animation_enabled(bool on) { change(animation_enabled_, on); }
  bool animation_enabled() const { return animation_enabled_; }
  const std::vector<AnimationCall>& animation_log() const { return animation_log_; }  // the latest calls, oldest first
  const std::string& playing() const { return playing_; }  // empty when none
  float animation_time() const { return animation_time_; }
  void advance_animation(float dt);              // moves the current animation on
  std::map<std::string, AnimationDef, std::less<>>& animations() {
    touch();  // a change through the reference cannot be seen: count the access as one
    return animations_;
  }
  const std::map<std::string, AnimationDef, std::less<>>& animations() const { return animations_; }

  // Design data from the screen file.
  Style& style() {
    touch();  // as animations(): read through a const element to leave the frame alone
    return style_;
  }
  const Style& style() const { return style_; }
  Binding& binding() { return binding_; }
  const Binding& binding() const { return binding_; }
  int layer() const { return layer_; }
  void set_layer(int layer) { change(layer_, layer); }

  // Scroll offset of a scroll view's content, design units; the renderer keeps it.
  Vec2 scroll() const { return scroll_; }

  // The tree's revision at which what is drawn of this element last changed (0: not since it joined).
  // A scroll view's offset is kept apart: it moves the content, not the view's own drawing.
  std::uint64_t changed() const { return changed_; }
  void set_scroll(Vec2 s);
  std::uint64_t scrolled() const { return scrolled_; }  // the revision of its last scroll

 private:
  friend class SceneTree;
  void touch();                                  // what is drawn of it changed
  template <class T>
  void change(T& field, const T& value) {
    if (field == value) return;
    field = value;
    touch();
  }
  void log_animation(AnimationCall call);
  void join(SceneTree* tree);                    // this subtree now belongs to `tree`
  void list_if_playing();                        // tells the tree an animation runs here

  std::string name_;
  ElementKind kind_;
  std::string tag_;
  Element* parent_ = nullptr;
  std::vector<std::unique_ptr<Element>> children_;
  bool active_ = true;
  float distance_ = 95;
  std::string text_;
  std::string counting_;
  Color text_color_{1, 1, 1, 1};
  std::string picture_;
  Color tint_{1, 1, 1, 1};
  float min_ = 0, max_ = 1, value_ = 0;
  bool interactable_ = true;
  bool enabled_ = true;
  Vec3 position_{};
  Vec3 scale_{1, 1, 1};
  Vec2 size_{100, 100};
  Vec2 anchor_{0, 0};
  Vec2 pivot_{0, 0};
  bool animation_enabled_ = true;
  std::vector<AnimationCall> animation_log_;
  std::string playing_;
  float animation_time_ = 0;
  std::vector<std::string> animation_queue_;
  std::map<std::string, AnimationDef, std::less<>> animations_;
  Style style_;
  Binding binding_;
  int layer_ = 0;
  Vec2 scroll_{};
  SceneTree* tree_ = nullptr;  // the tree this element is part of, once it is
  std::uint64_t changed_ = 0;  // the tree's revision at its last change
  std::uint64_t scrolled_ = 0;
  bool listed_ = false;        // on the tree's list of running animations
};

// Every root of every loaded screen, in load order.
class SceneTree {
 public:
  SceneTree() = default;
  SceneTree(const SceneTree&) = delete;  // elements point back at their tree
  SceneTree& operator=(const SceneTree&) = delete;

  Element& add_root(std::unique_ptr<Element> root);
  Element* root(std::string_view name) const;
  const std::vector<std::unique_ptr<Element>>& roots() const { return roots_; }

  Element* find(std::string_view path) const;    // "root/a/b", or nullptr
  Element& at(std::string_view path) const;      // throws MissingElement naming the path

  // Roots in drawing order: by layer, then load order. Taps go the other way round.
  std::vector<Element*> draw_order() const;

  // Moves every running animation on; only the elements that play one are visited.
  void advance_animations(float dt);

  // Counts every change of what is drawn: any setter that changes a value, an element
  // added, an animation started, stopped or moved on to the next. Equal revisions
  // and no animation in view mean the same picture.
  std::uint64_t revision() const { return revision_; }
  // Whether an animation plays on a shown element, so the next frame looks different.
  bool animating_in_view() const;
  bool animating() const { return !animating_.empty(); }  // anywhere, shown or not
  std::uint64_t serial() const { return serial_; }        // no two trees of a run share one
  // Reduced motion: animations still run their time (what waits on them waits as long), but
  // show no movement: a looping one holds still, one that ends shows its end at once.
  void set_still(bool on) {
    if (still_ == on) return;
    still_ = on;
    ++revision_;  // every playing animation's pose changes
  }
  bool still() const { return still_; }
  // The output's pixels per canvas unit: scroll views then move their content by whole
  // pixels, so what was drawn can be moved instead of drawn again. 0 (the default): not snapped.
  void set_pixel_grid(float pixels_per_unit) {
    if (pixel_grid_ == pixels_per_unit) return;
    pixel_grid_ = pixels_per_unit;
    ++revision_;
  }
  float pixel_grid() const { return pixel_grid_; }

 private:
  friend class Element;
  static std::uint64_t next_serial();
  std::uint64_t serial_ = next_serial();
  bool still_ = false;
  float pixel_grid_ = 0;
  std::vector<std::unique_ptr<Element>> roots_;
  std::vector<Element*> animating_;  // elements with an animation playing, in the order they started
  std::uint64_t revision_ = 0;
};

// Whether a tap on this element would reach its button: shown, in front, interactable, enabled.
bool can_press(const Element& e);

}  // namespace arena
