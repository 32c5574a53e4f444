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

// The keys the game itself answers to; a front-end keeps its own (full screen and such).
enum class Key { escape, backspace, enter };

// "Escape", "Backspace", "Return" or "Enter", in any case; nullopt for any other name.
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
  void key(Key k);
  // After each frame: a field that went out of sight loses the focus, and a field tagged
  // "autofocus" that came in sight takes it, its caret blinking, ready for typing.
  void frame();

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
};

}  // namespace arena
