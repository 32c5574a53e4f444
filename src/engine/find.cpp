#include "engine/find.hpp"

#include <vector>

namespace arena {

Element* find_named(const SceneTree& tree, std::string_view name) {
  for (const auto& root : tree.roots()) {
    std::vector<Element*> todo{root.get()};
    while (!todo.empty()) {
      Element* e = todo.back();
      todo.pop_back();
      if (e->name() == name) return e;
      // Children pushed in reverse so the first child is looked at first.
      for (auto it = e->children().rbegin(); it != e->children().rend(); ++it) todo.push_back(it->get());
    }
  }
  return nullptr;
}

}  // namespace arena
