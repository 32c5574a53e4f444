/*
 * Checks how a tree of elements becomes boxes on the canvas, and what is then done with those
 * boxes: finding what a tap reaches, keeping scrolling in range, fitting text and reporting what
 * sticks out. A Layout is a snapshot: it is computed from a SceneTree, then asked for rectangles
 * or hits, and must be computed again after a change or after animation time has passed. Positions
 * in the tree run y up, while the rectangles that come out run y down. The last tests cover UTF-8
 * editing, which needs no tree.
 */
#include "platform/layout.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using arena::Element;
using arena::ElementKind;
using arena::Layout;
using arena::Rect;
using arena::SceneTree;
using arena::Vec2;
using arena::Vec3;

std::unique_ptr<Element> make(const char* name, ElementKind kind = ElementKind::panel) {
  return std::make_unique<Element>(name, kind);
}

// As the screen files write it: [x, y, w, h] from the parent's top left, y down.
Element& rect(Element& e, float x, float y, float w, float h) {
  // Anchor, pivot, position and size are all overwritten, so a test that wants another pivot sets
  // it afterwards. A new pivot alone shifts the box, so the position may need setting again too.
  e.set_anchor({0, 0});
  e.set_pivot({0, 0});
  e.set_local_position({x, -y, 0});
  e.set_size(w, h);
  return e;
}

Element& add(Element& parent, const char* name, ElementKind kind = ElementKind::panel) {
  return parent.add_child(make(name, kind));
}

Element& add_root(SceneTree& tree, const char* name, int layer = 0) {
  Element& r = tree.add_root(make(name));
  rect(r, 0, 0, 1920, 1080);
  r.set_layer(layer);
  return r;
}

void expect_rect(const Rect& got, const Rect& want) {
  EXPECT_NEAR(got.x, want.x, 1e-3);
  EXPECT_NEAR(got.y, want.y, 1e-3);
  EXPECT_NEAR(got.w, want.w, 1e-3);
  EXPECT_NEAR(got.h, want.h, 1e-3);
}

TEST(Layout, AnchorsPivotsPositionsAndScale) {
  // A box's left edge is parent left + anchor * parent width + x - pivot * width * scale; the top
  // is the same with y subtracted. Centred on the parent: 100 + 500 - 50 = 550 and 50 + 200 - 25 =
  // 225. At scale 2 the size doubles about the pivot, giving 100 + 500 - 100 = 500. A scale of -1
  // must still give a positive width.
  struct Case {
    const char* what;
    Vec2 anchor, pivot;
    Vec2 pos;  // y up
    Vec2 size, scale;
    Rect want;
  };
  // The parent is 1000 x 400 with its top left at (100, 50).
  const Case cases[] = {
      {"a screen-file rect", {0, 0}, {0, 0}, {10, -20}, {100, 50}, {1, 1}, {110, 70, 100, 50}},
      {"centred on the parent", {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {1, 1}, {550, 225, 100, 50}},
      {"a positive y moves up", {.5f, .5f}, {.5f, .5f}, {0, 30}, {100, 50}, {1, 1}, {550, 195, 100, 50}},
      {"bottom right corner", {1, 1}, {1, 1}, {0, 0}, {100, 50}, {1, 1}, {1000, 400, 100, 50}},
      {"pivot off the anchor", {0, 1}, {0, 0}, {5, 0}, {100, 50}, {1, 1}, {105, 450, 100, 50}},
      {"scaled about a centre pivot", {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {2, 2}, {500, 200, 200, 100}},
      {"scaled about a top-left pivot", {0, 0}, {0, 0}, {10, -20}, {100, 50}, {2, 2}, {110, 70, 200, 100}},
      {"scaled about a top-right pivot", {1, 0}, {1, 0}, {0, 0}, {100, 50}, {.5f, .5f}, {1050, 50, 50, 25}},
      {"mirrored still covers its box", {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {-1, 1}, {550, 225, 100, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SceneTree tree;
    Element& parent = rect(add_root(tree, "root"), 100, 50, 1000, 400);
    Element& e = add(parent, "e");
    e.set_anchor(c.anchor);
    e.set_pivot(c.pivot);
    e.set_local_position({c.pos.x, c.pos.y, 0});
    e.set_size(c.size.x, c.size.y);
    e.set_local_scale({c.scale.x, c.scale.y, 1});
    expect_rect(Layout(tree).rect(e), c.want);
  }
}

// The parent is 400 x 200 once scaled, centred on (960, 540), so it starts at (760, 440). The
// child's offset of 10 is doubled too, giving 780 and 460. The grandchild's own 0.5 cancels the 2
// for its size, but not for its offset: 780 + 5 * 2 = 790.
TEST(Layout, ScaleComposesDownTheTree) {
  SceneTree tree;
  Element& root = add_root(tree, "root");
  Element& parent = add(root, "parent");
  parent.set_anchor({.5f, .5f});
  parent.set_pivot({.5f, .5f});
  parent.set_size(200, 100);
  parent.set_local_scale({2, 2, 1});
  Element& child = rect(add(parent, "child"), 10, 10, 50, 20);
  Element& grandchild = rect(add(child, "grandchild"), 5, 5, 10, 10);
  grandchild.set_local_scale({.5f, .5f, 1});
  const Layout l(tree);
  expect_rect(l.rect(parent), {760, 440, 400, 200});
  expect_rect(l.rect(child), {780, 460, 100, 40});
  expect_rect(l.rect(grandchild), {790, 470, 10, 10});
  EXPECT_FLOAT_EQ(l.find(grandchild)->scale.x, 1.f);
}

TEST(Layout, GridFillsRowsAndSkipsHiddenChildren) {
  SceneTree tree;
  Element& root = add_root(tree, "root");
  Element& grid = rect(add(root, "grid"), 100, 200, 310, 600);
  grid.style().grid_columns = 3;
  grid.style().grid_cell = {100, 80};
  // A cell starts at grid corner + padding + index * cell size, so column 1 is at 100 + 5 + 100 =
  // 205 and row 1 at 200 + 7 + 80 = 287. Children keep their own 90 x 70 and are not stretched to
  // the cell.
  grid.style().grid_padding = {5, 7};
  std::vector<Element*> kids;
  for (const char* n : {"a", "b", "c", "d", "e"}) {
    Element& k = add(grid, n);
    k.set_size(90, 70);
    k.set_local_position({999, 999, 0});  // a grid ignores the child's own place
    kids.push_back(&k);
  }
  // A hidden child gives up its cell, so c, d and e each move up one place and e is the only one
  // left in the second row.
  kids[1]->set_active(false);
  Layout l(tree);
  expect_rect(l.rect(*kids[0]), {105, 207, 90, 70});
  expect_rect(l.rect(*kids[2]), {205, 207, 90, 70});
  expect_rect(l.rect(*kids[3]), {305, 207, 90, 70});
  expect_rect(l.rect(*kids[4]), {105, 287, 90, 70});
  EXPECT_FALSE(l.find(*kids[1])->shown);

  kids[1]->set_active(true);
  l.compute(tree);
  expect_rect(l.rect(*kids[1]), {205, 207, 90, 70});
  expect_rect(l.rect(*kids[4]), {205, 287, 90, 70});

  // A cell child keeps its own scale about its pivot.
  kids[0]->set_pivot({.5f, .5f});
  kids[0]->set_local_scale({2, 2, 1});
  l.compute(tree);
  // The unscaled box is 90 x 70 at (105, 207), with its centre at (150, 242). Doubled about that
  // point it starts at 150 - 90 = 60 and 242 - 70 = 172.
  expect_rect(l.rect(*kids[0]), {60, 172, 180, 140});
}

TEST(Layout, AnimationKeyframesInterpolateAndHoldAtTheEnds) {
  arena::AnimationDef def;
  def.duration = 1;
  // The keys start at 0.2 and end at 0.6, inside the duration of 1, so times on both outer sides
  // are tested. At 0.5 the share is (0.5 - 0.2) / 0.4 = 0.75, which gives offset 30, scale 1.75,
  // alpha 0.25 and rotation 67.5.
  def.keys = {{0.2f, {0, 0}, 1, 1, 0}, {0.6f, {40, -20}, 2, 0, 90}};
  struct Case {
    float t;
    Vec2 offset;
    float scale, alpha, rotation;
  };
  const Case cases[] = {
      {0, {0, 0}, 1, 1, 0},
      {0.2f, {0, 0}, 1, 1, 0},
      {0.4f, {20, -10}, 1.5f, 0.5f, 45},
      {0.5f, {30, -15}, 1.75f, 0.25f, 67.5f},
      {0.9f, {40, -20}, 2, 0, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    const arena::Pose p = arena::evaluate(def, c.t);
    EXPECT_NEAR(p.offset.x, c.offset.x, 1e-4);
    EXPECT_NEAR(p.offset.y, c.offset.y, 1e-4);
    EXPECT_NEAR(p.scale, c.scale, 1e-4);
    EXPECT_NEAR(p.alpha, c.alpha, 1e-4);
    EXPECT_NEAR(p.rotation, c.rotation, 1e-4);
  }
  // With no keys there is nothing to interpolate, and the result is the pose that changes nothing.
  const arena::Pose none = arena::evaluate(arena::AnimationDef{}, 0.3f);
  EXPECT_EQ(none.offset, (Vec2{0, 0}));
  EXPECT_EQ(none.scale, 1);
}

TEST(Layout, APlayingAnimationMovesScalesAndFadesItsSubtree) {
  SceneTree tree;
  Element& root = add_root(tree, "root");
  Element& box = rect(add(root, "box"), 100, 100, 200, 100);
  box.set_pivot({.5f, .5f});
  box.set_local_position({200, -150, 0});  // pivot at (200, 150)
  Element& label = rect(add(box, "label"), 0, 0, 200, 100);
  auto& tap = box.animations()["tap"];
  tap.duration = 1;
  tap.keys = {{0, {0, 0}, 1, 1, 0}, {1, {100, 50}, 2, 0.5f, 0}};

  Layout l(tree);
  expect_rect(l.rect(box), {100, 100, 200, 100});
  box.play("tap");
  // The pivot moves from (200, 150) to (250, 125), since offsets run y up. The box grows to 300 x
  // 150 about it, so its corner is 250 - 150 = 100 and 125 - 75 = 50.
  box.advance_animation(0.5f);
  l.compute(tree);
  // Half way: 50 right, 25 up, scale 1.5 about the pivot, opacity 0.75 down the tree.
  expect_rect(l.rect(box), {100, 50, 300, 150});
  expect_rect(l.rect(label), {100, 50, 300, 150});
  EXPECT_NEAR(l.find(label)->alpha, 0.75f, 1e-4);
  EXPECT_NEAR(l.find(label)->pose_scale, 1.5f, 1e-4);
  // An animation the design lacks leaves the element where it is.
  box.play("nothing");
  l.compute(tree);
  expect_rect(l.rect(box), {100, 100, 200, 100});
}

// Two screens stacked, with buttons at the same place.
struct Stack {
  // The tree has to stay the first member: members are initialised in the order they are declared,
  // and the references below are bound to elements added to it.
  SceneTree tree;
  Element& menu = add_root(tree, "menu", 0);
  Element& popup = add_root(tree, "popup", 1);
  Element& under = rect(add(menu, "under", ElementKind::button), 100, 100, 200, 200);
  Element& over = rect(add(popup, "over", ElementKind::button), 150, 150, 200, 200);
  // The fill makes the menu catch taps that miss the buttons. The popup has none, so taps pass
  // through its empty parts.
  Stack() { menu.style().fill = arena::Color{0, 0, 0, 1}; }
  // Lays the tree out afresh on each call, so a change to the stack counts at once. The pointers
  // in the Hit refer to elements of the tree, not of this temporary Layout.
  Layout::Hit at(float x, float y) { return Layout(tree).hit({x, y}); }
};

TEST(Layout, TapsReachTheTopmostPressableButton) {
  // Two answers are checked: target is the topmost thing that catches the tap, and button is what
  // a press would go to. They differ when a locked button or a cover takes the tap and no button
  // gets it, or when an icon inside a button is hit.
  struct Case {
    const char* what;
    std::function<void(Stack&)> change;
    Vec2 point;
    const char* button;  // nullptr: none
    const char* target;
  };
  // The buttons span 100 to 300 and 150 to 350, so (200, 200) lies in both and (120, 120) only in
  // the lower one. A locked or disabled button still takes the tap, so it does not fall through to
  // the button beneath.
  const Case cases[] = {
      {"the later layer is on top", [](Stack&) {}, {200, 200}, "over", "over"},
      {"only the lower one is there", [](Stack&) {}, {120, 120}, "under", "under"},
      {"a hidden root is not hit", [](Stack& s) { s.popup.set_active(false); }, {200, 200}, "under", "under"},
      {"a root behind is not hit", [](Stack& s) { s.popup.set_distance(105); }, {200, 200}, "under", "under"},
      {"a hidden button is not hit", [](Stack& s) { s.over.set_active(false); }, {200, 200}, "under", "under"},
      {"a locked button on top stops the tap", [](Stack& s) { s.over.set_interactable(false); }, {200, 200}, nullptr, "over"},
      {"a disabled button on top stops the tap", [](Stack& s) { s.over.set_enabled(false); }, {200, 200}, nullptr, "over"},
      {"a layer number beats load order", [](Stack& s) { s.menu.set_layer(2); }, {200, 200}, "under", "under"},
      {"the backdrop catches a tap on no button", [](Stack&) {}, {1000, 800}, nullptr, "menu"},
      {"a text inside a button reaches the button",
       [](Stack& s) { rect(add(s.over, "label", ElementKind::text), 0, 0, 200, 200).set_text("OK"); }, {200, 200}, "over", "over"},
      {"a picture inside a button reaches the button",
       [](Stack& s) { rect(add(s.over, "icon", ElementKind::image), 0, 0, 50, 50).set_picture("coins"); }, {160, 160}, "over", "icon"},
      {"a later sibling lies on top",
       [](Stack& s) { rect(add(s.popup, "cover", ElementKind::image), 0, 0, 400, 400).set_picture("gems"); }, {200, 200}, nullptr, "cover"},
      {"an empty container lets the tap through",
       [](Stack& s) { rect(add(s.popup, "group"), 0, 0, 400, 400); }, {200, 200}, "over", "over"},
      {"a filled panel on top stops it",
       [](Stack& s) { rect(add(s.popup, "sheet"), 0, 0, 400, 400).style().fill = arena::Color{1, 1, 1, 1}; }, {200, 200}, nullptr, "sheet"},
      {"a fully transparent panel lets it through",
       [](Stack& s) { rect(add(s.popup, "glass"), 0, 0, 400, 400).style().fill = arena::Color{1, 1, 1, 0}; }, {200, 200}, "over", "over"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stack s;
    c.change(s);
    const Layout::Hit h = s.at(c.point.x, c.point.y);
    // Names are compared so that a failure is readable, with "(none)" in place of a null pointer.
    EXPECT_EQ(h.button ? h.button->name() : "(none)", c.button ? c.button : "(none)");
    EXPECT_EQ(h.target ? h.target->name() : "(none)", c.target ? c.target : "(none)");
  }
}

TEST(Layout, AShownModalBlocksEverythingUnderIt) {
  Stack s;
  Element& dialog = rect(add(s.popup, "dialog"), 800, 400, 300, 200);
  // The dialog covers 800 to 1100 by 400 to 600, well away from the two buttons. They are blocked
  // by the flag, not by lying under its box, and "over" is blocked although it shares the dialog's
  // root.
  dialog.style().modal = true;
  Element& ok = rect(add(dialog, "ok", ElementKind::button), 100, 120, 100, 60);
  // Anywhere outside the dialog, even over a button, nothing is reached.
  EXPECT_EQ(s.at(200, 200).button, nullptr);
  EXPECT_TRUE(s.at(200, 200).blocked);
  EXPECT_EQ(s.at(120, 120).button, nullptr);
  EXPECT_EQ(s.at(950, 550).button, &ok);
  EXPECT_FALSE(s.at(950, 550).blocked);
  // What lies above the modal is still reached.
  Element& top = add_root(s.tree, "top", 5);
  Element& bell = rect(add(top, "bell", ElementKind::button), 0, 0, 50, 50);
  EXPECT_EQ(s.at(10, 10).button, &bell);
  // Hidden, it blocks nothing; as a root, a modal blocks the layers under it.
  dialog.set_active(false);
  EXPECT_EQ(s.at(200, 200).button, &s.over);
  s.popup.style().modal = true;
  EXPECT_EQ(s.at(120, 120).button, nullptr);
  // A root that stands behind loses its hold as a modal as well, though it is still active.
  s.popup.set_distance(105);
  EXPECT_EQ(s.at(120, 120).button, &s.under);
}

TEST(Layout, ScrollViewsOffsetAndClipTheirContent) {
  SceneTree tree;
  Element& root = add_root(tree, "root");
  Element& view = rect(add(root, "view", ElementKind::scroll), 100, 100, 400, 300);
  Element& content = rect(add(view, "content"), 0, 10, 400, 1000);
  Element& first = rect(add(content, "first", ElementKind::button), 0, 0, 400, 100);
  Element& far = rect(add(content, "far", ElementKind::button), 0, 500, 400, 100);

  Layout l(tree);
  expect_rect(l.rect(far), {100, 610, 400, 100});
  // rect gives the whole box, even where it cannot be seen; the visible part is kept apart in
  // clip. Hits must pass both, which is why a tap at y = 650 misses this button.
  expect_rect(l.find(far)->clip, {100, 100, 400, 300});
  EXPECT_EQ(l.hit({300, 150}).button, &first);
  EXPECT_EQ(l.hit({300, 650}).button, nullptr);  // drawn below the view: clipped away
  EXPECT_EQ(l.hit({300, 650}).scroll, nullptr);
  EXPECT_EQ(l.hit({300, 380}).scroll, &view);    // the view itself catches between rows

  // Scrolling by 450 moves the content up: 610 - 450 = 160 brings "far" into view, and "first"
  // goes from 110 to -340.
  view.set_scroll({0, 450});
  l.compute(tree);
  expect_rect(l.rect(far), {100, 160, 400, 100});
  EXPECT_EQ(l.hit({300, 200}).button, &far);
  EXPECT_EQ(l.hit({300, 200}).scroll, &view);
  EXPECT_EQ(l.hit({300, 105}).button, nullptr);  // "first" is now above the view
}

// The rounded offset lives in the Layout, while the element keeps the one it was given. Rounding
// therefore starts from the true value on each compute, and errors do not add up.
TEST(Layout, ScrollOffsetsLandOnTheTreesPixelGrid) {
  SceneTree tree;
  Element& root = add_root(tree, "root");
  Element& view = rect(add(root, "view", ElementKind::scroll), 100, 100, 400, 300);
  Element& row = rect(add(view, "row"), 0, 0, 400, 100);
  view.set_scroll({0, 10.4f});
  Layout l(tree);
  EXPECT_NEAR(l.find(view)->scrolled.y, 10.4f, 1e-4);  // no grid: as asked
  expect_rect(l.rect(row), {100, 89.6f, 400, 100});
  // Two pixels for three units: the nearest whole pixel, 7 of them, is 10.5 units.
  tree.set_pixel_grid(2.f / 3);
  l.compute(tree);
  EXPECT_NEAR(l.find(view)->scrolled.y, 10.5f, 1e-4);
  expect_rect(l.rect(row), {100, 89.5f, 400, 100});
  EXPECT_NEAR(view.scroll().y, 10.4f, 1e-6) << "the offset itself is kept as it was set";
}

// A layout is kept while its tree has not changed, and only then.
TEST(Layout, AKeptLayoutFollowsItsTreeAndRunningAnimations) {
  // Two trees built by the same calls stand at the same revision, with different boxes.
  SceneTree a, b;
  Element& in_a = rect(add(add_root(a, "root"), "box"), 10, 20, 30, 40);
  Element& in_b = rect(add(add_root(b, "root"), "box"), 50, 60, 70, 80);
  // The premise of the test: if the revisions differed, a Layout that compares revisions alone
  // would still pass.
  ASSERT_EQ(a.revision(), b.revision());
  Layout l(a);
  expect_rect(l.rect(in_a), {10, 20, 30, 40});
  l.compute(b);
  expect_rect(l.rect(in_b), {50, 60, 70, 80});
  EXPECT_EQ(l.find(in_a), nullptr);
  // Time moves a playing animation on without any change to the tree.
  auto& slide = in_b.animations()["slide"];
  slide.duration = 1;
  slide.keys = {{0, {0, 0}, 1, 1, 0}, {1, {100, 0}, 1, 1, 0}};
  in_b.play("slide");
  l.compute(b);
  expect_rect(l.rect(in_b), {50, 60, 70, 80});
  in_b.advance_animation(0.5f);
  l.compute(b);
  expect_rect(l.rect(in_b), {100, 60, 70, 80});
}

// The furthest scroll is the content's end plus its starting margin, less the view: 10 + 1000 + 10
// - 300 = 720 down, and 2000 - 400 = 1600 across. Content that fits gives 0, and the axis the view
// does not scroll along is held at 0.
TEST(Layout, ScrollIsKeptWithinTheContent) {
  struct Case {
    const char* what;
    bool horizontal;
    Rect content;  // in the view's units
    Vec2 wanted, want;
  };
  // The view is 400 x 300.
  const Case cases[] = {
      {"before the top", false, {0, 10, 400, 1000}, {0, -50}, {0, 0}},
      {"inside", false, {0, 10, 400, 1000}, {0, 200}, {0, 200}},
      {"the bottom keeps the top's margin", false, {0, 10, 400, 1000}, {0, 5000}, {0, 720}},
      {"content shorter than the view", false, {0, 0, 400, 100}, {0, 80}, {0, 0}},
      {"vertical views do not move sideways", false, {0, 0, 2000, 1000}, {300, 0}, {0, 0}},
      {"horizontal", true, {0, 0, 2000, 300}, {5000, 40}, {1600, 0}},
      {"horizontal, before the start", true, {0, 0, 2000, 300}, {-10, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Element view("view", ElementKind::scroll);
    view.set_size(400, 300);
    view.style().horizontal = c.horizontal;
    Element& content = view.add_child(make("content"));
    rect(content, c.content.x, c.content.y, c.content.w, c.content.h);
    const Vec2 got = arena::clamp_scroll(view, c.wanted);
    EXPECT_NEAR(got.x, c.want.x, 1e-3);
    EXPECT_NEAR(got.y, c.want.y, 1e-3);
  }
  // A scaled child counts at its scaled size.
  Element view("view", ElementKind::scroll);
  view.set_size(400, 300);
  Element& content = view.add_child(make("content"));
  content.set_anchor({.5f, 0});
  content.set_pivot({.5f, 0});
  content.set_size(250, 1000);
  content.set_local_scale({1.6f, 1.6f, 1});
  // 250 * 1.6 = 400 wide, centred on the view's middle at 200, so the left edge comes out at 0.
  expect_rect(arena::content_bounds(view), {0, 0, 400, 1600});
}

// Every character half the size wide; a line as high as the size.
class FixedMeasure final : public arena::TextMeasure {
 public:
  float width(std::string_view line, float size, bool) const override {
    return 0.5f * size * static_cast<float>(arena::utf8_length(line));
  }
  float line_height(float size, bool) const override { return size; }
};

TEST(Layout, TextsWrapAndShrinkToFitTheirBox) {
  struct Case {
    const char* text;
    Vec2 box;
    float size;
    bool wrap, shrink;
    float want_size;
    std::vector<std::string> want_lines;
    bool fits;
  };
  // At size 20 a letter is 10 units wide. Ten letters need 100, so a box of 50 halves the size to
  // 10; twenty would need 5, but shrinking stops at 10 and fits is false. "aa bb" is 50 wide, too
  // much for 45, so it wraps after "aa". In the last case two lines of 20 are 40 high, so a box of
  // 30 needs a size of 15 or less.
  const Case cases[] = {
      {"Coins", {100, 40}, 20, false, true, 20, {"Coins"}, true},
      {"Сундук", {60, 40}, 20, false, true, 20, {"Сундук"}, true},  // six letters, not twelve bytes
      {"1234567890", {50, 40}, 20, false, true, 10, {"1234567890"}, true},
      {"1234567890", {50, 40}, 20, false, false, 20, {"1234567890"}, false},
      {"12345678901234567890", {50, 40}, 20, false, true, 10, {"12345678901234567890"}, false},
      {"aa bb cc", {45, 100}, 20, true, true, 20, {"aa", "bb", "cc"}, true},
      {"aaaa bb", {45, 100}, 20, true, true, 20, {"aaaa", "bb"}, true},
      {"one\ntwo", {100, 100}, 20, false, true, 20, {"one", "two"}, true},
      {"aa bb cc dd", {50, 30}, 20, true, true, 14.7f, {"aa bb", "cc dd"}, true},
  };
  const FixedMeasure m;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto f = arena::fit_text(c.text, c.box, c.size, false, c.wrap, c.shrink, m);
    // The wide tolerance leaves room for a shrink that stops a little below the largest size that
    // fits.
    EXPECT_NEAR(f.size, c.want_size, 1.0);
    EXPECT_EQ(f.lines, c.want_lines);
    EXPECT_EQ(f.fits, c.fits);
  }
}

TEST(Layout, CheckerReportsWhatLiesOutsideOrOverflows) {
  SceneTree tree;
  Element& root = add_root(tree, "screen");
  rect(add(root, "fine", ElementKind::text), 10, 10, 200, 50).set_text("Fine");
  rect(add(root, "off_right"), 1800, 10, 200, 50);
  rect(add(root, "hidden_off"), -300, 10, 200, 50).set_active(false);
  Element& long_text = rect(add(root, "long", ElementKind::text), 10, 100, 100, 30);
  // 38 letters at size 30 are 570 units wide, and even at half that size 285, far past the box of
  // 100.
  long_text.set_text("A text far too long for its little box");
  long_text.style().font_size = 30;
  Element& view = rect(add(root, "list", ElementKind::scroll), 500, 100, 400, 400);
  rect(add(view, "row"), 0, 2000, 400, 100);  // content past the canvas is clipped, not an error
  Element& behind = add_root(tree, "behind");
  behind.set_distance(105);
  rect(add(behind, "way_off"), 5000, 0, 10, 10);

  const FixedMeasure m;
  EXPECT_THAT(arena::check_layout(tree, &m),
              testing::UnorderedElementsAre(testing::StartsWith("screen/off_right: reaches outside the canvas"),
                                            testing::StartsWith("screen/long: the text \"A text far too long")));
  // Without a measure no text can be judged, so only the box outside the canvas is left.
  EXPECT_THAT(arena::check_layout(tree), testing::ElementsAre(testing::StartsWith("screen/off_right:")));
}

TEST(Layout, Utf8CodePoints) {
  struct Case {
    const char* text;
    std::size_t length;
    const char* without_last;
  };
  const Case cases[] = {
      {"", 0, ""}, {"abc", 3, "ab"}, {"Игрок", 5, "Игро"}, {"Oyuncuğ", 7, "Oyuncu"}, {"ğ", 1, ""}, {"€5€", 3, "€5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(arena::utf8_length(c.text), c.length);
    std::string s = c.text;
    // Removes the last letter with all its bytes, so "ğ", two bytes long, leaves an empty string.
    // An empty string stays empty.
    arena::utf8_pop_back(s);
    EXPECT_EQ(s, c.without_last);
  }
}

TEST(Layout, TypingKeepsWholeCodePointsWithinTheLimit) {
  // The limit counts letters, those already in the field included, and 0 means no limit.
  struct Case {
    const char* field;
    const char* typed;
    int limit;
    const char* want;
  };
  // The literal after \x80 is split because a hex escape takes in every hex digit that follows it,
  // and the b would become part of the number.
  const Case cases[] = {
      {"", "Oyuncu", 0, "Oyuncu"},
      {"Иг", "рок", 0, "Игрок"},
      {"Ab", "cdefgh", 5, "Abcde"},
      {"Çağ", "ğışö", 5, "Çağğı"},  // five letters, not five bytes
      {"full", "x", 4, "full"},
      {"a", "b\tc\nd\x7f", 0, "abcd"},        // control characters are not typed
      {"a", "\xd0", 0, "a"},                    // half a letter
      {"a", "\x80" "b\xe2\x82", 0, "ab"},       // stray and cut bytes
      {"", "€\xf0\x9f\x8e\x81", 2, "€\xf0\x9f\x8e\x81"},  // four-byte code points count once
      {"a", "\xc2\x80" "b\xc2\x9f" "\xc2\xa0", 0, "ab\xc2\xa0"},  // C1 controls, not the space after them
      {"a", "\u202Eb\u2066c\u200Bd\uFEFF\u200A", 0, "abcd\u200A"},  // what steers or hides text
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(arena::typed_into(c.field, c.typed, c.limit), c.want);
  }
}

}  // namespace
