// Loads the screen designs under assets/screens/ into the scene tree.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets.hpp"
#include "platform/ui.hpp"

namespace arena {

// A screen file that cannot be read, or a key or value in it that makes no sense;
// the message names the file and the element path.
class ScreenFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The longest text (a name, a caption, a picture, an argument) a screen file may hold,
// in bytes; a longer one is refused with its element's path.
inline constexpr std::size_t screen_text_limit = 4096;

// Adds the root described by one screen file (JSON text) to the tree; `source`
// names the file in messages.
Element& load_screen(SceneTree& tree, const std::string& json_text, const std::string& source);

// Loads every *.json asset under "screens", in name order; what the assets made of the same
// files at an earlier start (`Assets::made`) is taken instead of reading them again.
void load_screens(SceneTree& tree, const Assets& assets);

// Every root of the tree, and all below them, as a compact form for this very build, and back;
// reading throws std::runtime_error when the bytes do not hold one.
std::string compact_screens(const SceneTree& tree);
std::vector<std::unique_ptr<Element>> read_compact_screens(std::string_view bytes);

}  // namespace arena
