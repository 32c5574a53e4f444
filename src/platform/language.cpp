/*
 * Translates between SystemLanguage values and their English names. One table is read in both
 * directions, so the two lookups can't drift apart. Both search it from the top and settle on
 * Other when nothing matches.
 */
#include "platform/language.hpp"

#include <array>
#include <utility>

namespace arena {

namespace {
// The length is fixed at 16, so a new language needs both a row and a larger count; without a row
// it is named "Other".
constexpr std::array<std::pair<SystemLanguage, std::string_view>, 16> names{{
    {SystemLanguage::English, "English"},       {SystemLanguage::Russian, "Russian"},
    {SystemLanguage::Ukrainian, "Ukrainian"},   {SystemLanguage::German, "German"},
    {SystemLanguage::French, "French"},         {SystemLanguage::Italian, "Italian"},
    {SystemLanguage::Polish, "Polish"},         {SystemLanguage::Portuguese, "Portuguese"},
    {SystemLanguage::Spanish, "Spanish"},       {SystemLanguage::Turkish, "Turkish"},
    {SystemLanguage::Dutch, "Dutch"},           {SystemLanguage::Belarusian, "Belarusian"},
    {SystemLanguage::Chinese, "Chinese"},       {SystemLanguage::Japanese, "Japanese"},
    {SystemLanguage::Korean, "Korean"},         {SystemLanguage::Other, "Other"},
}};
}  // namespace

std::string_view language_name(SystemLanguage language) {
  for (const auto& [l, n] : names)
    if (l == language) return n;
  return "Other";
}

SystemLanguage language_from_name(std::string_view name) {
  // The match is exact: "russian" gives Other.
  for (const auto& [l, n] : names)
    if (n == name) return l;
  return SystemLanguage::Other;
}

}  // namespace arena
