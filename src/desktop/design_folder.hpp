// The design checker run on an assets folder, as `--check-design [DIR]` runs it:
// each screen root shown alone in front, read at 1280 x 720 with the game's fonts
// and pictures, in the design's English and in the words of every language table.
#pragma once

#include <ostream>
#include <string>

namespace arena::desktop {

// Prints one line per problem on `out`, each naming the element's path (and the
// language, when it is not the design's own). Returns the number of problems, or -1
// when the folder's screens cannot be read or the fonts cannot be found (the reason
// printed on `err`).
int check_design_folder(const std::string& dir, std::ostream& out, std::ostream& err);

}  // namespace arena::desktop
