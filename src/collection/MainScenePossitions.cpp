/*
 * Moves the main menu's figure and shadow to fixed places for the chosen character. A constant
 * table in roster order is turned, on first use, into four maps keyed by character id, one for
 * each value. setPossitions looks the id up in all four and moves the two elements only when every
 * lookup succeeds, so a half-known character changes nothing. bind must have run first, as it
 * supplies the element pointers.
 */
#include "collection/MainScenePossitions.hpp"

#include <array>
#include <optional>

#include "core/roster.hpp"

namespace arena {

namespace {

// Row i belongs to roster()[i], so a character inserted or moved in the roster needs the same
// change in the table.
struct Placement {
  std::int32_t figure_x;  // no entry for Orra, see has_figure
  std::int32_t shadow_x, shadow_y;
  float shadow_scale;
  // On by default so that rows can leave it out; only the last row turns it off.
  bool has_figure = true;
};

// Roster order.
constexpr std::array<Placement, roster_size> placements{{
    {-32, 20, 0, 1},   {10, -1, 3, 1.75f}, {0, -10, 0, 1},    {-4, -1, 4, 1.25f}, {18, -18, 0, 1},
    {-3, 6, 4, 1.5f},  {17, -10, 0, 1},    {0, 2, 1, 1},      {5, 0, 0, 1},       {7, 4, 2, 1.25f},
    {4, 4, 3, 1.25f},  {7, 4, 2, 1},       {4, 6, 3, 1.5f},   {0, 0, 0, 1},       {10, -8, 0, 1},
    {7, -5, 0, 1},     {3, 0, 0, 1.5f},    {5, 25, 0, 1},     {0, -6, 0, 1},      {0, 5, 1, 1},
    {5, 0, 0, 1},      {0, 10, 3, 1},      {0, 0, 0, 1},      {-3, 0, 0, 1.25f},  {16, 10, 0, 1},
    {25, -16, 0, 1.25f}, {-22, 4, 3, 1.25f}, {-9, 10, 3, 1},  {0, 0, 4, 1},       {0, 10, 0, 1},
    {-3, 0, 0, 1},     {36, -27, 0, 1.25f}, {-3, 6, 0, 1},    {6, 25, 0, 1.25f},  {0, 7, 0, 1},
    {-4, -2, 1, 1.1f}, {12, -14, 1, 1},    {0, -8, 1, 1},     {0, 10, 3, 1},      {0, -2, 0, 1.25f},
    {0, -8, 0, 1},     {10, -6, -2, 1},    {10, 2, 0, 1},     {-9, 4, 0, 1.25f},  {0, 4, 0, 1},
    {0, 0, 0, 1, false},
}};

template <class T, class Get>
MainScenePossitions::Table<T> build(Get get) {
  MainScenePossitions::Table<T> t;
  // An empty optional leaves the character out of the map, while a present 0 is stored like any
  // other number.
  for (std::size_t i = 0; i < roster_size; ++i)
    if (auto v = get(placements[i])) t.emplace(std::string(roster()[i].id), *v);
  return t;
}

}  // namespace

const MainScenePossitions::Table<std::int32_t>& MainScenePossitions::SkirmersPossitions() {
  static const auto t = build<std::int32_t>(
      [](const Placement& p) { return p.has_figure ? std::optional(p.figure_x) : std::nullopt; });
  return t;
}

const MainScenePossitions::Table<std::int32_t>& MainScenePossitions::ShadowPossitionsx() {
  static const auto t = build<std::int32_t>([](const Placement& p) { return std::optional(p.shadow_x); });
  return t;
}

const MainScenePossitions::Table<std::int32_t>& MainScenePossitions::ShadowPossitionsy() {
  static const auto t = build<std::int32_t>([](const Placement& p) { return std::optional(p.shadow_y); });
  return t;
}

const MainScenePossitions::Table<float>& MainScenePossitions::ShadowScale() {
  static const auto t = build<float>([](const Placement& p) { return std::optional(p.shadow_scale); });
  return t;
}

void MainScenePossitions::bind() {
  Skirmer = &element("main_scene/character_corner/Skirmer");
  Shadow = &element("main_scene/character_corner/Shadow");
}

void MainScenePossitions::setPossitions(std::int32_t a, std::string_view name) {
  // With 45 figures, index 45 stops here, as do negative ones.
  if (a < 0 || static_cast<std::size_t>(a) >= SkirmersPossitions().size()) return;
  // The index only guards the figure table; the rows are found by the id.
  const auto figure = SkirmersPossitions().find(name);
  const auto sx = ShadowPossitionsx().find(name);
  const auto sy = ShadowPossitionsy().find(name);
  const auto scale = ShadowScale().find(name);
  if (figure == SkirmersPossitions().end() || sx == ShadowPossitionsx().end() || sy == ShadowPossitionsy().end() ||
      scale == ShadowScale().end())
    return;
  Skirmer->set_local_position({static_cast<float>(figure->second), 6, 0});
  // The table's y is counted from -127: a row with shadow_y 3 puts the shadow at 3 - 127 = -124.
  Shadow->set_local_position({static_cast<float>(sx->second), static_cast<float>(sy->second - 127), 0});
  Shadow->set_local_scale({scale->second, scale->second, 1});
}

}  // namespace arena
