// Finding design elements by name anywhere in the screens, for controllers whose
// elements are spread over several screens. Used at bind time only.
#pragma once

#include <string_view>

#include "platform/ui.hpp"

namespace arena {

// The first element named `name`, searching every root in load order, depth first; nullptr when none.
Element* find_named(const SceneTree& tree, std::string_view name);

}  // namespace arena
