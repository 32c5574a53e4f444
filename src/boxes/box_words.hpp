// The words of the odds and history screens: templates kept in each screen's hidden
// "words" panel, so that they are translated like any other text of the screens.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "boxes/drop_odds.hpp"
#include "platform/ui.hpp"

namespace arena {

class BoxWords {
 public:
  // Every template of the panel, found once.
  void bind(Element& words);
  // The template named `name` with each "{key}" replaced by its value.
  std::string operator()(std::string_view name,
                         std::initializer_list<std::pair<std::string_view, std::string>> values = {}) const;

 private:
  std::map<std::string, const Element*, std::less<>> words_;
};

// A chance as a percentage for a player: "40%", "12.5%", "1.25%", "< 0.01%".
std::string percent_text(Chance chance);
// A character's name as the screens print it: in capitals.
std::string shown_name(std::string_view id);
// An expected count with one decimal: "10.4".
std::string tenths_text(double value);

}  // namespace arena
