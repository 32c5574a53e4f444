// Badges that widen with their number. A rank or a place is drawn on a small plate
// (the rank shield, the place plate), sized for one digit; a rank of four digits
// would spill over it or shrink past reading. An element whose style has `grow`
// widens by that many design units for each character past the first of its text:
// a text counts its own, a picture or panel the text on it, or else the one beside it
// (in the same parent): the one that grows too, else the first with words. The width
// grows from the element's pivot.
#pragma once

#include <vector>

#include "platform/ui.hpp"

namespace arena {

class Badges {
 public:
  // Every element with a `grow` under the tree's roots, at its design width.
  void bind(SceneTree& tree);
  // Widens each badge to its text as it stands now. Cheap: a width that stays is not touched.
  void follow() const;

 private:
  struct Badge {
    Element* element;
    const Element* text;  // whose characters are counted
    float width;          // at one character
  };
  std::vector<Badge> badges_;
};

}  // namespace arena
