#include "engine/words.hpp"

namespace arena {

std::string Words::operator()(std::string_view english) const {
  if (lookup_)
    if (auto said = lookup_(english)) return std::move(*said);
  return std::string(english);
}

std::string Words::format(std::string_view english, std::span<const std::string_view> fill) const {
  const std::string pattern = (*this)(english);
  std::string out;
  auto next = fill.begin();
  for (std::size_t at = 0; at < pattern.size();) {
    if (next != fill.end() && pattern.compare(at, 2, "{}") == 0) {
      out += *next++;
      at += 2;
    } else {
      out += pattern[at++];
    }
  }
  return out;
}

}  // namespace arena
