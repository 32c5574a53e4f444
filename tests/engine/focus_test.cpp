// Keys through the input door: the focus that Tab and the arrows move between the
// buttons a player can press, Return and Space that press, a scroll view brought to
// the focus, a field that takes the typing, and an overlay that takes the focus.
// A small screen of its own shows each rule; tests/game/keys_test.cpp plays the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input.hpp"
#include "engine/screens.hpp"
#include "platform/layout.hpp"

namespace {

using arena::Element;
using arena::Input;
using arena::Key;

// Row one: a b c; row two: d, a hidden e, f; a disabled g; a field; a list of five
// entries of which two are in view; a modal overlay with its OK, hidden at first.
struct Screen {
  arena::SceneTree tree;
  std::vector<std::string> presses;
  Element& menu = arena::load_screen(tree, R"({"root": {"name": "menu", "rect": [0, 0, 1920, 1080], "children": [
    {"name": "a", "kind": "button", "rect": [100, 100, 300, 120], "on_press": "x.a"},
    {"name": "b", "kind": "button", "rect": [600, 110, 300, 120], "on_press": "x.b"},
    {"name": "c", "kind": "button", "rect": [1100, 90, 300, 120], "on_press": "x.c"},
    {"name": "d", "kind": "button", "rect": [100, 400, 300, 120], "on_press": "x.d"},
    {"name": "e", "kind": "button", "rect": [600, 400, 300, 120], "on_press": "x.e", "active": false},
    {"name": "f", "kind": "button", "rect": [1100, 400, 300, 120], "on_press": "x.f"},
    {"name": "g", "kind": "button", "rect": [600, 700, 300, 120], "on_press": "x.g", "enabled": false},
    {"name": "nick", "kind": "input", "rect": [100, 700, 300, 100], "style": {"max_length": 8}},
    {"name": "list", "kind": "scroll", "rect": [1500, 300, 300, 400], "children": [
      {"name": "i0", "kind": "button", "rect": [0, 0, 300, 180], "on_press": "x.i0"},
      {"name": "i1", "kind": "button", "rect": [0, 200, 300, 180], "on_press": "x.i1"},
      {"name": "i2", "kind": "button", "rect": [0, 400, 300, 180], "on_press": "x.i2"},
      {"name": "i3", "kind": "button", "rect": [0, 600, 300, 180], "on_press": "x.i3"},
      {"name": "i4", "kind": "button", "rect": [0, 800, 300, 180], "on_press": "x.i4"}]}]}})",
                                     "menu.json");
  Element& overlay = arena::load_screen(tree, R"({"root": {"name": "overlay", "rect": [0, 0, 1920, 1080], "layer": 5,
    "active": false, "style": {"modal": true}, "children": [
      {"name": "ok", "kind": "button", "rect": [800, 800, 300, 100], "on_press": "x.ok"}]}})",
                                        "overlay.json");
  Input in{tree, [this](Element& e) {
             presses.push_back(e.name());
             return true;
           }};

  std::string focus() const { return in.key_focus() != nullptr ? in.key_focus()->name() : ""; }
  std::vector<std::string> order() {
    std::vector<std::string> out;
    for (Element* e : in.focus_order()) out.push_back(e->name());
    return out;
  }
  // Tab from wherever the focus is until it comes round; the names on the way.
  std::vector<std::string> round() {
    std::vector<std::string> seen;
    in.key(Key::tab);
    const std::string first = focus();
    do {
      seen.push_back(focus());
      in.key(Key::tab);
    } while (focus() != first && seen.size() < 50);
    return seen;
  }
};

using Names = std::vector<std::string>;

TEST(Focus, TabGoesInReadingOrderRoundThePressableOnesOnly) {
  Screen s;
  // c sits a little higher than a and b, yet on their row; e is hidden, g disabled; the
  // list's first entry is on d's row, and the entries out of view are reached too.
  const Names order{"a", "b", "c", "d", "f", "i0", "i1", "nick", "i2", "i3", "i4"};
  EXPECT_EQ(s.order(), order);
  EXPECT_EQ(s.round(), order);
  EXPECT_TRUE(s.presses.empty()) << "moving presses nothing";
}

TEST(Focus, ShiftTabGoesBackAndStartsFromTheLast) {
  Screen s;
  s.in.key(Key::back_tab);
  EXPECT_EQ(s.focus(), "i4");
  s.in.key(Key::back_tab);
  EXPECT_EQ(s.focus(), "i3");
  s.in.key(Key::tab);
  s.in.key(Key::tab);
  EXPECT_EQ(s.focus(), "a") << "round past the end";
}

TEST(Focus, ArrowsGoToTheNearestThatWay) {
  struct Case {
    const char* from;
    Key key;
    const char* to;
  };
  const Case cases[] = {
      {"a", Key::right, "b"}, {"b", Key::right, "c"}, {"a", Key::down, "d"},   {"d", Key::up, "a"},
      {"d", Key::right, "f"},  // past the hidden e
      {"f", Key::left, "d"},   {"c", Key::down, "f"}, {"d", Key::down, "nick"}, {"f", Key::right, "i0"},
      {"a", Key::left, "a"},   // nothing that way: it stays
      {"a", Key::up, "a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    Screen s;
    s.in.key(Key::tab);
    while (s.focus() != c.from) s.in.key(Key::tab);
    s.in.key(c.key);
    EXPECT_EQ(s.focus(), c.to);
  }
}

TEST(Focus, TheFirstKeyShowsTheFocusAndReturnOrSpacePressesIt) {
  for (const Key press : {Key::enter, Key::space}) {
    Screen s;
    s.in.key(press);
    EXPECT_EQ(s.focus(), "a") << "the first key only shows where the keys are";
    EXPECT_TRUE(s.presses.empty());
    s.in.key(press);
    s.in.key(Key::right);
    s.in.key(press);
    EXPECT_EQ(s.presses, (Names{"a", "b"}));
  }
}

TEST(Focus, APointerPutsTheFocusAway) {
  Screen s;
  s.in.key(Key::tab);
  ASSERT_EQ(s.focus(), "a");
  s.in.pointer_down({1700, 1000});
  s.in.pointer_up({1700, 1000});
  EXPECT_EQ(s.in.key_focus(), nullptr);
  s.in.frame();
  EXPECT_EQ(s.in.key_focus(), nullptr) << "and it stays away until a key is used";
}

TEST(Focus, TheListScrollsToKeepTheFocusInView) {
  Screen s;
  Element& list = s.tree.at("menu/list");
  s.in.key(Key::back_tab);  // i4, the last entry, 400 units below the view's end
  ASSERT_EQ(s.focus(), "i4");
  const arena::Rect view = s.in.layout().rect(list);
  arena::Rect r = s.in.layout().rect(s.tree.at("menu/list/i4"));
  EXPECT_GT(list.scroll().y, 0);
  EXPECT_GE(r.y, view.y);
  EXPECT_LE(r.bottom(), view.bottom());
  // Back to the first: the list comes back to its start.
  for (int i = 0; i < 4; ++i) s.in.key(Key::up);
  ASSERT_EQ(s.focus(), "i0");
  r = s.in.layout().rect(s.tree.at("menu/list/i0"));
  EXPECT_GE(r.y, view.y);
  EXPECT_EQ(list.scroll().y, 0);
}

TEST(Focus, AFieldWithTheFocusTakesTheTypingUntilTheFocusMoves) {
  Screen s;
  while (s.focus() != "nick") s.in.key(Key::tab);
  EXPECT_TRUE(s.in.wants_text());
  s.in.text("Keys");
  s.in.key(Key::space);  // typed as text in a field, never a press
  EXPECT_TRUE(s.presses.empty());
  EXPECT_EQ(s.tree.at("menu/nick").text(), "Keys");
  s.in.key(Key::enter);  // ends the typing, keeps the focus
  EXPECT_FALSE(s.in.wants_text());
  EXPECT_EQ(s.focus(), "nick");
  s.in.key(Key::enter);
  EXPECT_TRUE(s.in.wants_text()) << "and takes it up again";
  s.in.key(Key::tab);
  EXPECT_FALSE(s.in.wants_text());
  s.in.text("!");
  EXPECT_EQ(s.tree.at("menu/nick").text(), "Keys");
}

TEST(Focus, AnOverlayTakesTheFocusAndGivesItBack) {
  Screen s;
  s.in.key(Key::tab);
  s.in.key(Key::right);
  ASSERT_EQ(s.focus(), "b");
  s.overlay.set_active(true);
  EXPECT_EQ(s.order(), (Names{"ok"})) << "nothing under the modal can be reached";
  s.in.frame();
  EXPECT_EQ(s.focus(), "ok");
  s.in.key(Key::enter);
  EXPECT_EQ(s.presses, (Names{"ok"}));
  s.overlay.set_active(false);
  s.in.frame();
  EXPECT_EQ(s.focus(), "a");
}

TEST(Focus, AButtonThatGoesAwayTakesTheFocusToTheFirst) {
  Screen s;
  s.in.key(Key::tab);
  s.in.key(Key::down);
  ASSERT_EQ(s.focus(), "d");
  s.tree.at("menu/d").set_interactable(false);
  s.in.key(Key::enter);
  EXPECT_TRUE(s.presses.empty()) << "a press on what cannot be pressed shows the focus instead";
  EXPECT_EQ(s.focus(), "a");
}

TEST(Focus, ButtonsUnderAnotherAreNotReached) {
  Screen s;
  // A panel laid over b hides it from a finger and from the keys.
  arena::load_screen(s.tree, R"({"root": {"name": "cover", "rect": [550, 60, 400, 220], "layer": 3,
    "style": {"fill": [0, 0, 0]}}})",
                     "cover.json");
  const Names order = s.order();
  EXPECT_EQ(std::find(order.begin(), order.end(), "b"), order.end());
  EXPECT_NE(std::find(order.begin(), order.end(), "c"), order.end());
}

TEST(Focus, NewKeysAreKnownByTheirNames) {
  const std::pair<const char*, Key> names[] = {{"Up", Key::up},       {"down", Key::down}, {"Left", Key::left},
                                               {"RIGHT", Key::right}, {"Tab", Key::tab},   {"Shift+Tab", Key::back_tab},
                                               {"Space", Key::space}};
  for (const auto& [name, key] : names) EXPECT_EQ(arena::key_named(name), key) << name;
}

}  // namespace
