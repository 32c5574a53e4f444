/*
 * Looks up text templates by name and turns numbers into text for players; until bind has run,
 * each word shows its bare name.
 */
#include "boxes/box_words.hpp"

#include <cmath>
#include <cstdio>

namespace arena {

void BoxWords::bind(Element& words) {
  // Keeps the element, so each call reads its current text; of two equal names the first stays.
  for (const auto& child : words.children()) words_.emplace(child->name(), child.get());
}

std::string BoxWords::operator()(std::string_view name,
                                 std::initializer_list<std::pair<std::string_view, std::string>> values) const {
  const auto it = words_.find(name);
  if (it == words_.end()) return std::string(name);  // a design without the word shows its name
  return fill_in(it->second->text(), values);
}

std::string percent_text(Chance chance) {
  if (chance.num == 0) return "0%";
  const double p = chance.value() * 100;
  if (p < 0.005) return "< 0.01%";
  char out[32];
  std::snprintf(out, sizeof out, "%.2f", p);
  std::string s = out;
  // 40.00 reads 40, 12.50 reads 12.5: the exact value where two decimals hold it.
  while (s.back() == '0') s.pop_back();
  // The point stops the loop, so 100.00 becomes 100, not 1.
  if (s.back() == '.') s.pop_back();
  return s + "%";
}

std::string shown_name(std::string_view name, const Words& words) { return words.capitals(name); }

std::string tenths_text(double value) {
  char out[32];
  // Rounding first sends halves away from zero: 0.25 gives 0.3, where printing alone can give 0.2.
  std::snprintf(out, sizeof out, "%.1f", std::round(value * 10) / 10);
  return out;
}

}  // namespace arena
