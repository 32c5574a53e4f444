/*
 * Searches the scene tree by name, testing an element before its descendants and a whole branch
 * before the next sibling, so among duplicate names the earliest in that order wins.
 */
#include "engine/find.hpp"

#include <string>

namespace arena {

Element* find_named(const Element& root, std::string_view name) {
  for (const auto& c : root.children()) {
    if (c->name() == name) return c.get();
    if (Element* e = find_named(*c, name)) return e;
  }
  return nullptr;
}

Element& at_named(const Element& root, std::string_view name) {
  Element* e = find_named(root, name);
  // Duplicates raise no error; only a missing name does.
  if (e == nullptr) throw MissingElement("not found: \"" + std::string(name) + "\" under \"" + root.path() + "\"");
  return *e;
}

Element* find_named(const SceneTree& tree, std::string_view name) {
  for (const auto& root : tree.roots()) {
    if (root->name() == name) return root.get();
    if (Element* e = find_named(*root, name)) return e;
  }
  return nullptr;
}

}  // namespace arena
