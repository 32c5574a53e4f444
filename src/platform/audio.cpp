/*
 * Maps sounds to their names and back, picks the fanfare for a rarity code, and supplies one
 * shared player that does nothing.
 */
#include "platform/audio.hpp"

namespace arena {

namespace {

// Indexed by the enum's value, so the order must follow Sound; a name left off the end would still
// compile and read as empty.
constexpr std::array<std::string_view, sound_count> names{
    "press",      "refused",     "box_shake",     "box_open",      "coins",      "gems",      "power_points",
    "count_tick", "new_rare",    "new_super_rare", "new_epic",     "new_mythic", "new_legendary",
    "new_chromatic", "level_up", "battle_won",    "battle_lost",   "claim",      "notice"};

class Silence final : public Audio {
 public:
  void play(Sound) override {}
  void music(Music) override {}
  void set_volumes(const Volumes&) override {}
};

}  // namespace

std::string_view sound_name(Sound s) {
  const auto i = static_cast<std::size_t>(s);
  return i < names.size() ? names[i] : std::string_view{};
}

std::optional<Sound> sound_named(std::string_view name) {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<Sound>(i);
  return std::nullopt;
}

Sound new_character_sound(int rarity_code) {
  // The codes run against the enum's order (0 is new_chromatic, the last fanfare), so adding the
  // code to new_rare would not do.
  switch (rarity_code) {
    case 0: return Sound::new_chromatic;
    case 1: return Sound::new_legendary;
    case 2: return Sound::new_mythic;
    case 3: return Sound::new_epic;
    case 4: return Sound::new_super_rare;
    default: return Sound::new_rare;
  }
}

Audio& Audio::none() {
  static Silence silence;
  return silence;
}

}  // namespace arena
