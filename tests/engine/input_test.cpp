// The input door: pointer, wheel, keys and typed text in design units, with no
// window behind them. The character list and the overlays are the real screens;
// the typing cases use a small form of their own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input.hpp"
#include "engine/screens.hpp"
#include "harness.hpp"

namespace {

using arena::Element;
using arena::Input;
using arena::Key;
using arena::Vec2;
using arena::testing::Harness;

// The centre of an element as last laid out.
Vec2 centre(const Input& in, const Element& e) {
  const arena::Rect r = in.layout().rect(e);
  return {r.x + r.w / 2, r.y + r.h / 2};
}

// The game's tree behind an input door that records its presses instead of making them.
struct Recorded {
  explicit Recorded(Harness& h) : in(h.game().tree(), [this](Element& e) {
    presses.push_back(e.path());
    return true;
  }) {}
  std::vector<std::string> presses;
  Input in;
};

const char* const kerra = "skirmer_scene/list/containter/owned/Kerra";
const char* const list = "skirmer_scene/list";

TEST(Input, ADragScrollsTheCharacterListAndPressesNothing) {
  Harness h;
  h.store.set_int("agree", 2);  // consent given: no consent screen over the taps
  h.boot();
  ASSERT_TRUE(h.press("main_scene/skirmers_button"));
  Recorded r(h);
  r.in.lay_out();
  const Vec2 on_kerra = centre(r.in, h.at(kerra));

  // A tap on the entry reaches it: the drag below is what keeps it from being pressed.
  r.in.pointer_down(on_kerra);
  EXPECT_EQ(r.in.pressed(), &h.at(kerra));
  r.in.pointer_up(on_kerra);
  EXPECT_EQ(r.presses, std::vector<std::string>{kerra});
  r.presses.clear();

  // Moving less than the threshold is still a tap in the making.
  r.in.pointer_down(on_kerra);
  r.in.pointer_move({on_kerra.x, on_kerra.y - (arena::drag_start - 1)});
  EXPECT_EQ(r.in.pressed(), &h.at(kerra));
  EXPECT_EQ(h.at(list).scroll().y, 0);
  for (float dy = 20; dy <= 400; dy += 20) r.in.pointer_move({on_kerra.x, on_kerra.y - dy});
  EXPECT_EQ(r.in.pressed(), nullptr) << "a drag is not a tap";
  EXPECT_GT(h.at(list).scroll().y, 0) << "dragging up moves the list up";
  // Coming back over the entry and letting go there is still the end of a drag.
  r.in.pointer_move(on_kerra);
  r.in.pointer_up(on_kerra);
  EXPECT_TRUE(r.presses.empty());
  EXPECT_EQ(h.at(list).scroll().y, 0) << "back where it started";

  // Dragging down from the top keeps the list at its top.
  r.in.pointer_down(on_kerra);
  r.in.pointer_move({on_kerra.x, on_kerra.y + 500});
  r.in.pointer_up({on_kerra.x, on_kerra.y + 500});
  EXPECT_EQ(h.at(list).scroll().y, 0);
  EXPECT_TRUE(r.presses.empty());
}

TEST(Input, TheSessionsDragScrollsTheListAndTheWheelToo) {
  Harness h;
  h.store.set_int("agree", 2);  // consent given: no consent screen over the taps
  h.boot();
  ASSERT_TRUE(h.session().show("skirmer_scene"));
  ASSERT_TRUE(h.session().drag({960, 900}, {960, 300}));
  const float dragged = h.at(list).scroll().y;
  EXPECT_GT(dragged, 0);
  ASSERT_TRUE(h.session().drag({1700, 900}, {1700, 300}));
  EXPECT_EQ(h.at(list).scroll().y, dragged) << "a drag beside the list moves nothing";

  // One notch towards the start is wheel_step design units, in the list's own scale.
  auto& g = h.game();
  g.wheel({960, 600}, 1);
  EXPECT_FLOAT_EQ(h.at(list).scroll().y, dragged - arena::wheel_step);
  for (int i = 0; i < 50; ++i) g.wheel({960, 600}, 1);
  EXPECT_EQ(h.at(list).scroll().y, 0) << "the wheel stops at the top";
  g.wheel({1700, 600}, -1);
  EXPECT_EQ(h.at(list).scroll().y, 0) << "the wheel beside the list moves nothing";
  g.wheel({960, 600}, -1);
  EXPECT_FLOAT_EQ(h.at(list).scroll().y, arena::wheel_step);
}

TEST(Input, TheButtonLooksPressedOnlyWhileThePointerStaysOnIt) {
  Harness h;
  h.store.set_int("agree", 2);  // consent given: no consent screen over the taps
  h.boot();
  Recorded r(h);
  r.in.lay_out();
  Element& free_box = h.at("main_scene/box_buttons/Free box");
  const Vec2 on = centre(r.in, free_box);
  const Vec2 off{on.x + 1000, on.y};
  EXPECT_EQ(r.in.pressed(), nullptr);
  r.in.pointer_down(on);
  EXPECT_EQ(r.in.pressed(), &free_box);
  r.in.pointer_move(off);
  EXPECT_EQ(r.in.pressed(), nullptr);
  r.in.pointer_move(on);
  EXPECT_EQ(r.in.pressed(), &free_box);
  r.in.pointer_move(off);
  r.in.pointer_up(off);
  EXPECT_TRUE(r.presses.empty()) << "sliding off and letting go is no tap";
  EXPECT_EQ(r.in.pressed(), nullptr);
  // Up without a down, and a down on another button lifted on this one, press nothing either.
  r.in.pointer_up(on);
  r.in.pointer_down(centre(r.in, h.at("main_scene/skirmers_button")));
  r.in.pointer_up(on);
  EXPECT_TRUE(r.presses.empty());
}

TEST(Input, ATapOutsideAModalMessagePressesNothingBelowIt) {
  Harness h;
  h.store.set_int("agree", 2);  // consent given: no consent screen over the taps
  h.boot();
  auto& g = h.game();
  const auto profile = h.store.entries();
  g.show_message("A FRESH START", "Your old profile could not be read.");
  ASSERT_TRUE(h.shown("notice"));
  EXPECT_EQ(h.at("notice/card/title").text(), "A FRESH START");

  g.layout();
  const Vec2 free_box = centre(g.input(), h.at("main_scene/box_buttons/Free box"));
  const Vec2 list_button = centre(g.input(), h.at("main_scene/skirmers_button"));
  for (Vec2 p : {free_box, list_button, Vec2{960, 400} /* on the card, beside the OK */}) {
    h.session().tap(p);
    EXPECT_EQ(g.pressed(), nullptr);
  }
  g.wheel(free_box, -3);
  EXPECT_FALSE(h.shown("box_scene"));
  EXPECT_TRUE(h.at("main_scene").in_front());
  EXPECT_EQ(h.store.entries(), profile);
  EXPECT_TRUE(h.shown("notice"));

  // Its OK closes it, and the menu answers again.
  ASSERT_TRUE(h.session().tap({960, 672}));
  EXPECT_FALSE(h.shown("notice"));
  h.scripted.fall_back_to_low(true);
  h.session().tap(free_box);
  EXPECT_TRUE(h.shown("box_scene"));
}

TEST(Input, MessagesWaitTheirTurn) {
  Harness h;
  h.boot();
  h.game().show_message("FIRST", "one");
  h.game().show_message("SECOND", "two");
  EXPECT_EQ(h.at("notice/card/title").text(), "FIRST");
  ASSERT_TRUE(h.press("notice/card/ok"));
  EXPECT_TRUE(h.shown("notice"));
  EXPECT_EQ(h.at("notice/card/title").text(), "SECOND");
  EXPECT_EQ(h.at("notice/card/message").text(), "two");
  ASSERT_TRUE(h.session().key("Escape"));  // back closes a message too
  EXPECT_FALSE(h.shown("notice"));
}

TEST(Input, BackGoesBackFromTheFrontScreenOnly) {
  Harness h;
  h.store.set_int("agree", 2);  // past the consent screen
  h.boot();
  ASSERT_TRUE(h.press("main_scene/skirmers_button"));
  ASSERT_TRUE(h.at("skirmer_scene").in_front());
  h.game().show_message("NOTE", "a message over the list");
  h.game().back();
  EXPECT_FALSE(h.shown("notice")) << "the message in front goes first";
  EXPECT_TRUE(h.at("skirmer_scene").in_front());
  h.game().back();
  EXPECT_FALSE(h.at("skirmer_scene").in_front());
  EXPECT_TRUE(h.at("main_scene").in_front());
  // The main menu has no way back: nothing happens.
  const auto profile = h.store.entries();
  h.game().back();
  EXPECT_TRUE(h.at("main_scene").in_front());
  EXPECT_EQ(h.store.entries(), profile);
}

// Back never reaches past a screen that covers what is under it, as a finger could not.
TEST(Input, BackStopsAtAScreenThatCoversTheOnesBelow) {
  {
    Harness h;  // a fresh profile: the consent screen, modal, with no way back, over the menu
    h.boot();
    ASSERT_TRUE(h.shown("nickname_scene"));
    ASSERT_TRUE(h.press("main_scene/skirmers_button"));  // the list behind it, with its back button
    h.game().back();
    EXPECT_TRUE(h.at("skirmer_scene").in_front()) << "back pressed the list's button under the consent screen";
    EXPECT_TRUE(h.shown("nickname_scene"));
  }
  {
    Harness h;  // the box screen over the character list, which has a back button
    h.store.set_int("agree", 2);
    h.boot();
    h.scripted.fall_back_to_low(true);
    ASSERT_TRUE(h.press("main_scene/skirmers_button"));
    h.at("box_scene").set_active(true);
    h.game().back();
    EXPECT_TRUE(h.at("skirmer_scene").in_front()) << "back left the list from under the box screen";
  }
}

// A form with one input field of five code points and a button to hide it.
struct Form {
  Form() {
    arena::load_screen(tree, R"({"root": {"name": "form", "rect": [0, 0, 1920, 1080], "children": [
      {"name": "nick", "kind": "input", "rect": [100, 100, 600, 100], "style": {"max_length": 5}},
      {"name": "other", "kind": "input", "rect": [100, 300, 600, 100]},
      {"name": "hide", "kind": "button", "rect": [100, 500, 300, 100], "on_press": "x.hide"}]}})",
                       "form.json");
  }
  arena::SceneTree tree;
  std::vector<std::string> presses;
  Input in{tree, [this](Element& e) {
             presses.push_back(e.name());
             return true;
           }};
  Element& nick() { return tree.at("form/nick"); }
  void tap(Vec2 p) {
    in.pointer_down(p);
    in.pointer_up(p);
  }
};

TEST(Input, TypingIntoAFieldKeepsWholeCharactersWithinItsLimit) {
  struct Case {
    std::vector<std::string> typed;
    std::string want;
  };
  const Case cases[] = {
      {{"abc"}, "abc"},
      {{"abcdefgh"}, "abcde"},
      {{"Çağrı", "!"}, "Çağrı"},       // five letters, seven bytes: full
      {{"абв", "гдеж"}, "абвгд"},      // two bytes each, cut between letters
      {{"ab", "😀😀😀😀"}, "ab😀😀😀"},  // four bytes each
      {{"a\nb\tc"}, "abc"},            // no control characters
      {{"ab\xE2\x82", "c"}, "abc"},    // a broken sequence is dropped, not kept in part
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    Form f;
    f.tap({300, 150});
    ASSERT_EQ(f.in.focused(), &f.nick());
    EXPECT_TRUE(f.in.wants_text());
    for (const auto& t : c.typed) f.in.text(t);
    EXPECT_EQ(f.nick().text(), c.want);
    EXPECT_LE(arena::utf8_length(f.nick().text()), 5u);
  }
}

TEST(Input, BackspaceEnterAndFocus) {
  Form f;
  f.in.text("lost");  // nothing has the focus yet
  EXPECT_EQ(f.nick().text(), "");
  f.tap({300, 150});
  f.in.text("añé");
  f.in.key(Key::backspace);
  EXPECT_EQ(f.nick().text(), "añ") << "one whole character at a time";
  f.in.key(Key::backspace);
  f.in.key(Key::backspace);
  f.in.key(Key::backspace);
  EXPECT_EQ(f.nick().text(), "");
  f.in.text("ok");
  f.in.key(Key::enter);
  EXPECT_EQ(f.in.focused(), nullptr);
  EXPECT_FALSE(f.in.wants_text());
  f.in.text("more");
  EXPECT_EQ(f.nick().text(), "ok");

  // A tap elsewhere moves the focus; a tap on nothing drops it.
  f.tap({300, 350});
  EXPECT_EQ(f.in.focused(), &f.tree.at("form/other"));
  f.tap({1500, 900});
  EXPECT_EQ(f.in.focused(), nullptr);

  // A field that goes out of sight loses the focus at the next frame.
  f.tap({300, 150});
  f.nick().set_active(false);
  f.in.frame();
  EXPECT_EQ(f.in.focused(), nullptr);
  f.in.text("x");
  EXPECT_EQ(f.nick().text(), "ok");
}

TEST(Input, AShownModalOverlayBlocksTapsWheelAndDragsEvenWhereItIsClear) {
  arena::SceneTree tree;
  arena::load_screen(tree, R"({"root": {"name": "menu", "rect": [0, 0, 1920, 1080], "children": [
    {"name": "go", "kind": "button", "rect": [100, 100, 400, 200], "on_press": "x.go"},
    {"name": "list", "kind": "scroll", "rect": [1000, 0, 400, 500],
     "children": [{"name": "tall", "kind": "panel", "rect": [0, 0, 400, 2000]}]}]}})",
                     "menu.json");
  // No fill of its own: only its card can be seen.
  Element& overlay = arena::load_screen(tree, R"({"root": {"name": "overlay", "rect": [0, 0, 1920, 1080], "layer": 5,
    "style": {"modal": true}, "children": [
      {"name": "card", "kind": "panel", "rect": [700, 700, 400, 200], "style": {"fill": [1, 1, 1]}}]}})",
                                        "overlay.json");
  std::vector<std::string> presses;
  Input in(tree, [&](Element& e) {
    presses.push_back(e.name());
    return true;
  });
  Element& view = tree.at("menu/list");
  auto tap = [&](Vec2 p) {
    in.pointer_down(p);
    in.pointer_up(p);
  };
  tap({300, 200});
  in.wheel({1200, 250}, -1);
  in.pointer_down({1200, 400});
  in.pointer_move({1200, 100});
  in.pointer_up({1200, 100});
  EXPECT_TRUE(presses.empty());
  EXPECT_EQ(view.scroll().y, 0);
  EXPECT_EQ(in.focused(), nullptr);

  overlay.set_active(false);
  tap({300, 200});
  EXPECT_EQ(presses, std::vector<std::string>{"go"});
  in.wheel({1200, 250}, -1);
  EXPECT_EQ(view.scroll().y, arena::wheel_step);
}

TEST(Input, KeysAreKnownByTheirNames) {
  EXPECT_EQ(arena::key_named("Escape"), Key::escape);
  EXPECT_EQ(arena::key_named("escape"), Key::escape);
  EXPECT_EQ(arena::key_named("BackSpace"), Key::backspace);
  EXPECT_EQ(arena::key_named("Return"), Key::enter);
  EXPECT_EQ(arena::key_named("Enter"), Key::enter);
  EXPECT_EQ(arena::key_named("F11"), std::nullopt) << "the window's own key, not the game's";
  EXPECT_EQ(arena::key_named(""), std::nullopt);
}

}  // namespace

namespace {

// A mouse resting on a button marks it for the hover look; a press, or a button that
// cannot be pressed, takes the mark away.
TEST(Input, APointerRestingOnAButtonHoversIt) {
  Harness h;
  h.store.set_int("agree", 2);
  h.boot();
  Recorded r(h);
  r.in.lay_out();
  Element& collection = h.at("main_scene/skirmers_button");
  const Vec2 on = centre(r.in, collection);
  EXPECT_EQ(r.in.hovered(), nullptr) << "no pointer has moved yet";
  r.in.pointer_move(on);
  EXPECT_EQ(r.in.hovered(), &collection);
  r.in.pointer_move({1, 1079});  // bare ground
  EXPECT_EQ(r.in.hovered(), nullptr);
  r.in.pointer_move(on);
  r.in.pointer_down(on);
  EXPECT_EQ(r.in.hovered(), nullptr) << "held down, it shows pressed instead";
  r.in.pointer_move({on.x + 2, on.y});
  r.in.pointer_up({on.x + 2, on.y});
  EXPECT_EQ(r.in.hovered(), nullptr) << "a touch that moves and lifts leaves no hover behind";
  r.in.pointer_move(on);
  collection.set_interactable(false);
  r.in.lay_out();
  EXPECT_EQ(r.in.hovered(), nullptr) << "a button that cannot be pressed does not light up";
}

}  // namespace

namespace {

// A field tagged "autofocus" takes the focus when its screen comes in sight, so its caret
// shows and typing goes in at once; once in sight it takes it no more.
TEST(Input, AnAutofocusFieldTakesTheFocusAsItComesInSight) {
  arena::SceneTree tree;
  Element& form = arena::load_screen(tree, R"({"root": {"name": "form", "rect": [0, 0, 1920, 1080], "active": false,
    "children": [{"name": "nick", "kind": "input", "tag": "autofocus", "rect": [100, 100, 400, 100], "style": {"max_length": 8}},
                 {"name": "plain", "kind": "input", "rect": [100, 300, 400, 100]}]}})",
                                     "form.json");
  Input in(tree, [](Element&) { return true; });
  in.frame();
  EXPECT_EQ(in.focused(), nullptr) << "out of sight";
  form.set_active(true);
  in.frame();
  ASSERT_EQ(in.focused(), &tree.at("form/nick"));
  in.text("Mira");
  EXPECT_EQ(tree.at("form/nick").text(), "Mira");
  in.pointer_down({1500, 900});  // a tap on nothing drops the typing
  in.pointer_up({1500, 900});
  in.frame();
  EXPECT_EQ(in.focused(), nullptr) << "the field does not take the focus back while it stays in sight";
  form.set_active(false);
  in.frame();
  form.set_active(true);
  in.frame();
  EXPECT_EQ(in.focused(), &tree.at("form/nick")) << "shown again, it takes it again";
}

}  // namespace
