// A screen file as the game loads it: any bytes either become a root of the tree or a ScreenFileError
// naming the file; nothing else may escape, crash or leak.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/screens.hpp"
#include "platform/ui.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  arena::SceneTree tree;
  try {
    arena::Element& root = arena::load_screen(tree, text, "fuzz.json");
    // What the game does with a loaded root straight away: find it, lay out, draw and animate it.
    if (tree.root(root.name()) != &root) __builtin_trap();
    (void)tree.draw_order();
    tree.advance_animations(0.5f);
  } catch (const arena::ScreenFileError&) {
  }
  return 0;
}
