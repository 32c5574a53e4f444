// The design checker run on an assets folder, as `--check-design [DIR]` runs it:
// each screen root shown alone in front, read at 1280 x 720 with the game's fonts
// and pictures, in the design's English and in the words of every language table,
// where a text left in English that is not a name, a number or one of the language's
// same words is a problem too.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "l10n/language_tables.hpp"

namespace arena::desktop {

// Prints one line per problem on `out`, each naming the element's path (and the
// language, when it is not the design's own). Returns the number of problems, or -1
// when the folder's screens cannot be read or the fonts cannot be found (the reason
// printed on `err`). `tables` are the languages read besides the design's own.
int check_design_folder(const std::string& dir, std::ostream& out, std::ostream& err,
                        const std::vector<const LanguageTable*>& tables = all_tables());

}  // namespace arena::desktop
