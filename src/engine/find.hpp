// Finding design elements by name anywhere in the screens, for controllers whose
// elements are spread over several screens or placed freely by a design. Used at bind
// time only.
#pragma once

#include <string_view>

#include "platform/ui.hpp"

namespace arena {

// The first element named `name` below `root` (not `root` itself), depth first in design order; nullptr when none.
Element* find_named(const Element& root, std::string_view name);
// As above, but required: throws MissingElement `not found: "name" under "root/path"`.
Element& at_named(const Element& root, std::string_view name);
// The first element named `name`, searching every root in load order, roots included; nullptr when none.
Element* find_named(const SceneTree& tree, std::string_view name);

}  // namespace arena
