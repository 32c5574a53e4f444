#include "collection/SkirmersUpgradeSkins.hpp"

namespace arena {

namespace {

// Skins per character, roster order. Yarro and Orra end on their season-pass skins.
constexpr std::array<int, roster_size> skin_counts{
    2, 3, 1, 2, 3, 1, 2, 4, 1, 2,  // Orvin .. Pexa
    1, 3, 2, 1, 2, 1, 3, 2, 1, 2,  // Harl .. Tevi
    1, 3, 1, 2, 1, 2, 1, 2, 1, 2,  // Yurl .. Siv
    1, 3, 4, 2, 7, 3, 2, 1, 2, 3,  // Tebb .. Ix
    1, 2, 1, 2, 3, 2,              // Marl .. Orra
};

}  // namespace

SkirmersUpgradeSkins::SkirmersUpgradeSkins(Context& ctx) : Controller(ctx) {
  for (std::size_t i = 0; i < roster_size; ++i) {
    const std::string id(roster()[i].id);
    for (int n = 0; n < skin_counts[i]; ++n) lists[i].push_back("skin/" + id + "/" + std::to_string(n));
  }
}

void SkirmersUpgradeSkins::start() {
  for (std::size_t i = 0; i < roster_size; ++i) Skins[std::string(roster()[i].id)] = lists[i];
}

const std::vector<std::string>& SkirmersUpgradeSkins::pictures(std::string_view id) const {
  static const std::vector<std::string> none;
  const auto it = Skins.find(id);
  return it == Skins.end() ? none : it->second;
}

std::string SkirmersUpgradeSkins::picture(std::string_view id, std::int32_t index) const {
  const auto& list = pictures(id);
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return {};
  return list[static_cast<std::size_t>(index)];
}

}  // namespace arena
