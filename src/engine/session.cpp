/*
 * Plays the game one step at a time: a step finds its target, answers with a message if the target
 * is missing or unfit, hands the game an input, and calls settle() so that after_each runs before
 * the step returns. Steps that wait go through frames(), the one place here that calls
 * game_.frame(), and it settles after each single frame. Limits in seconds become frame counts
 * through frames_for(), so they measure game time and not the wall clock. press_op() finds its
 * button by operation instead of by path.
 */
#include "engine/session.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace arena {

namespace {

// `why` must not be empty, since StepResult reads an empty error as success.
StepResult fail(std::string why) { return {std::move(why)}; }

std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// %g drops trailing zeros, so the messages say "30" or "0.5" and not "30.000000".
std::string seconds(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", s);
  return buf;
}

// Why a tap on `e` would not land, or empty when it would.
std::string why_not_pressable(const Element& e) {
  // The first check that fails names the reason, so a button both hidden and disabled is reported
  // as not shown.
  if (!e.active_in_tree()) return "it is not shown";
  if (!e.interactable()) return "it is not interactable";
  if (!e.enabled()) return "it is disabled";
  if (e.binding().operation.empty()) return "it calls nothing";
  return {};
}

bool parses_as(const std::string& text, double& out) {
  const char* end = text.data() + text.size();
  const auto [p, ec] = std::from_chars(text.data(), end, out);
  // The number has to use up the whole text: "12" parses, "12x" and "" do not.
  return ec == std::errc{} && p == end && !text.empty();
}

// Whether a button bound as `b` passes what the caller asked for.
bool passes(const Element& button, const std::optional<std::string>& arg) {
  // Without an argument every button passes, whatever its binding carries.
  if (!arg) return true;
  const Binding& b = button.binding();
  double n = 0;
  switch (b.arg) {
    case Binding::Arg::none: return false;
    case Binding::Arg::self: return button.name() == *arg;
    // Compared as numbers, so "5" and "5.0" both match a button bound to 5.
    case Binding::Arg::number: return parses_as(*arg, n) && n == b.number;
    case Binding::Arg::text: return b.text == *arg;
  }
  return false;
}

std::string listed(const std::vector<Element*>& es) {
  std::string s;
  for (const Element* e : es) s += (s.empty() ? "" : ", ") + quoted(e->path());
  return s;
}

}  // namespace

// Rounds up to whole frames: 0.01 s is 0.6 of a frame and gives 1, while 0.5 s gives 30. The 1e-9
// keeps a quotient that rounding left a hair above a whole number from costing one more frame.
long Session::frames_for(double seconds) { return static_cast<long>(std::ceil(seconds / frame_seconds - 1e-9)); }

void Session::frames(long n) {
  for (long i = 0; i < n; ++i) {
    game_.frame(frame_seconds);
    settle();
  }
}

StepResult Session::press(std::string_view path) {
  Element* e = find(path);
  if (e == nullptr) return fail("press: there is no element " + quoted(path));
  if (const std::string why = why_not_pressable(*e); !why.empty())
    return fail("press: " + quoted(path) + " cannot be pressed now (" + why + ")");
  // The outcome is held until settle() has run, so after_each also follows a press that the game
  // refused.
  const bool pressed = game_.press(*e);
  settle();
  if (!pressed) return fail("press: " + quoted(path) + " could not be pressed");
  return {};
}

StepResult Session::press_op(std::string_view operation, std::optional<std::string> arg) {
  std::vector<Element*> ready, not_now;
  std::vector<Element*> todo;
  for (const auto& r : game_.tree().roots()) todo.push_back(r.get());
  // Depth first in the order of the screens, so the names come out as they are laid down.
  std::vector<Element*> all;
  while (!todo.empty()) {
    Element* e = todo.back();
    todo.pop_back();
    if (e->binding().operation == operation && passes(*e, arg)) all.push_back(e);
    // Pushed in reverse because the stack hands back the last entry first: the first child is
    // visited next, with all below it, before its sibling.
    for (auto it = e->children().rbegin(); it != e->children().rend(); ++it) todo.push_back(it->get());
  }
  for (Element* e : all) (why_not_pressable(*e).empty() ? ready : not_now).push_back(e);
  const std::string what = std::string(operation) + (arg ? " " + quoted(*arg) : "");
  const std::string others = not_now.empty() ? "" : "; not pressable now: " + listed(not_now);
  if (ready.empty()) {
    if (all.empty()) return fail("press-op: no button calls " + what);
    return fail("press-op: no shown, pressable button calls " + what + others);
  }
  if (ready.size() > 1)
    return fail("press-op: " + std::to_string(ready.size()) + " shown buttons call " + what + ": " + listed(ready) +
                "; name one by its argument" + others);
  const bool pressed = game_.press(*ready.front());
  settle();
  if (!pressed) return fail("press-op: " + quoted(ready.front()->path()) + " could not be pressed");
  return {};
}

StepResult Session::tap(Vec2 at) {
  game_.input().pointer_down(at);
  game_.input().pointer_up(at);
  settle();
  return {};
}

StepResult Session::point(Vec2 at) {
  game_.input().pointer_move(at);
  settle();
  return {};
}

StepResult Session::drag(Vec2 from, Vec2 to) {
  constexpr int moves = 12;
  Input& in = game_.input();
  in.pointer_down(from);
  // Starts at 1 because pointer_down already covers the start: a drag from x 0 to 120 moves to 10,
  // 20 and so on up to 120.
  for (int i = 1; i <= moves; ++i) {
    const float f = static_cast<float>(i) / moves;
    in.pointer_move({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
  }
  in.pointer_up(to);
  settle();
  return {};
}

StepResult Session::wait(double s) {
  // Written as a negation so that NaN is refused along with negative times; 0 passes and plays no
  // frame.
  if (!(s >= 0)) return fail("wait: " + seconds(s) + " is no time to wait");
  frames(frames_for(s));
  return {};
}

StepResult Session::await(std::string_view path, double limit) {
  Element* e = find(path);
  if (e == nullptr) return fail("await: there is no element " + quoted(path));
  // Tested before the first frame and again after the last: a button that is ready costs no frame,
  // and the default 30 s allows 1800 of them.
  for (long left = frames_for(limit); !can_press(*e); --left) {
    if (left <= 0) return fail("await: " + quoted(path) + " could not be pressed within " + seconds(limit) + " s");
    frames(1);
  }
  return {};
}

StepResult Session::tap_through(std::string_view path, double limit) {
  Element* e = find(path);
  if (e == nullptr) return fail("tap-through: there is no element " + quoted(path));
  // Without this check the loop below would end at once and report success with nothing pressed.
  if (!e->active_in_tree()) return fail("tap-through: " + quoted(path) + " is not shown");
  for (long left = frames_for(limit); e->active_in_tree(); --left) {
    if (left <= 0) return fail("tap-through: " + quoted(path) + " was still shown after " + seconds(limit) + " s");
    if (can_press(*e)) {
      game_.press(*e);
      settle();
    }
    // Played whether or not a press was made, so one count of `left` is one frame and two presses
    // have a frame between them.
    frames(1);
  }
  return {};
}

StepResult Session::type(std::string_view text) {
  if (game_.input().focused() == nullptr) return fail("type: no input field has the focus (tap one first)");
  game_.input().text(text);
  settle();
  return {};
}

StepResult Session::key(std::string_view name) {
  const auto k = key_named(name);
  if (!k) return fail("key: no key is named " + quoted(name) + " (try Escape, Backspace, Return, Space, Up, Down, Left, Right, Tab, Shift+Tab)");
  game_.input().key(*k);
  settle();
  return {};
}

StepResult Session::back() {
  game_.input().back();
  settle();
  return {};
}

StepResult Session::expect(std::string_view path, std::string_view text) {
  const Element* e = find(path);
  if (e == nullptr) return fail("expect: there is no element " + quoted(path));
  if (e->text() != text) return fail("expect: " + quoted(path) + " shows " + quoted(e->text()) + ", not " + quoted(text));
  return {};
}

StepResult Session::show(std::string_view screen) {
  Element* root = game_.tree().root(screen);
  if (root == nullptr) return fail("show: there is no screen " + quoted(screen));
  root->set_active(true);
  root->set_distance(95);
  return {};
}

}  // namespace arena
