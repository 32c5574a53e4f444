// The input door: the player's pointer, wheel, keys and typed text, in design
// units (1920 x 1080), turned into presses, scrolling and typing on the scene
// tree. Every front-end (the desktop window, a phone, a script, a test) only
// translates its own events into these calls and draws what this says.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/layout.hpp"
#include "platform/ui.hpp"

namespace arena {

// The keys the game itself answers to; a front-end keeps its own (full screen and such)
// and maps a gamepad onto these: its pad on the arrows, A on enter, B on escape.
enum class Key { escape, backspace, enter, space, up, down, left, right, tab, back_tab };

// "Escape", "Backspace", "Return" or "Enter", "Space", "Up", "Down", "Left", "Right",
// "Tab", "Shift+Tab", in any case; nullopt for any other name.
std::optional<Key> key_named(std::string_view name);

inline constexpr float drag_start = 12;   // design units the pointer moves before a press becomes a drag
inline constexpr float wheel_step = 120;  // design units one wheel notch scrolls

class Input {
 public:
  // `press` lands a tap on a button (the game's press: false when it cannot be pressed).
  Input(SceneTree& tree, std::function<bool(Element&)> press);

  void pointer_down(Vec2 p);
  void pointer_move(Vec2 p);
  void pointer_up(Vec2 p);                 // a press when it lifts on the button it went down on, without a drag
  void wheel(Vec2 p, float notches);       // positive notches scroll the content back towards its start
  void back();                             // presses the front-most shown screen's pressable button tagged "back"
  void text(std::string_view utf8);        // typed into the focused field, within its limit
  // Escape goes back. Tab and Shift+Tab step through focus_order(), round; the arrows
  // move to the nearest one that way, or, with none, into a list running that way, or along it. Return or Space press the focused button (Return
  // in a field ends the typing, Space is typed there). The first key shows the focus.
  void key(Key k);
  // After each frame: a field that went out of sight loses the typing; a field tagged
  // "autofocus" that came in sight takes it, its caret blinking, ready for typing; a key
  // focus that was hidden or covered moves to the first the player can reach.
  void frame();

  // The buttons a player can press now and the input fields, on the screen in front, in
  // reading order: shown, pressable, and not covered by anything above them (one in a
  // scroll view counts while the view itself can be reached, scrolled out or not).
  std::vector<Element*> focus_order();
  Element* key_focus() const { return key_focus_; }  // the one keys act on, drawn ringed; null for a pointer

  // Lays the tree out anew (scroll offsets kept within their content) and returns it.
  const Layout& lay_out();
  const Layout& layout() const { return layout_; }  // as last laid out

  // The button under a held pointer, while the pointer stays on it: the one to draw pressed.
  Element* pressed() const;
  // The pressable button under a pointer that hovers without a press (a mouse); none after a touch.
  Element* hovered() const;
  Element* focused() const { return focused_; }
  bool wants_text() const { return focused_ != nullptr; }
  bool held() const { return held_; }

 private:
  SceneTree& tree_;
  std::function<bool(Element&)> press_;
  std::vector<Element*> scrolls_;
  std::vector<std::pair<Element*, bool>> autofocus_;  // each such field, and whether it was in sight
  Layout layout_;

  bool held_ = false;
  bool hovering_ = false;  // the pointer moved without a press since it last lifted
  Vec2 down_at_{};
  Vec2 at_{};
  Element* pressed_ = nullptr;
  Element* drag_view_ = nullptr;
  bool dragging_ = false;
  Vec2 drag_from_scroll_{};
  Element* focused_ = nullptr;
  Element* key_focus_ = nullptr;
  bool keyed_ = false;  // the player moves by keys: the focus follows the screens until a pointer comes

  void focus(Element* e);       // the key focus moves here, brought into view; a field takes the typing
  void step(Key k);             // the key focus moves as an arrow or Tab says
  void bring_into_view(Element& e);
  void scroll_on(Key k, const std::vector<Element*>& order);  // no focus that way: into or along a list
};

}  // namespace arena
