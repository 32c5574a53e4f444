// Sound: short effects at the game's events and a quiet loop behind the menus.
// The game only says what happens; the platform makes and mixes the sound, on its
// own time (the desktop's audio thread), so nothing here waits or needs frames.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace arena {

enum class Sound {
  press,           // a button took the press
  refused,         // a press the game turned down (too few coins, nothing to upgrade)
  box_shake,       // the box comes up on the box screen
  box_open,        // the first tap opens it
  coins,           // a reveal of coins
  gems,            // a reveal of gems
  power_points,    // a reveal of power points
  count_tick,      // a counter stepping up
  new_rare,        // a new character, by rarity: grander as it gets rarer
  new_super_rare,
  new_epic,
  new_mythic,
  new_legendary,
  new_chromatic,
  level_up,        // an upgrade went through
  battle_won,      // a play gained trophies
  battle_lost,     // a play gained none
  claim,           // a reward of the trophy road or the season pass taken
  notice,          // a message to the player came up
};
inline constexpr int sound_count = static_cast<int>(Sound::notice) + 1;

// Each sound's name, as records, docs and tests call it ("box_shake").
std::string_view sound_name(Sound s);
std::optional<Sound> sound_named(std::string_view name);
// The fanfare of a new character of rarity code 0..5 (chromatic to rare); rare for any other code.
Sound new_character_sound(int rarity_code);

enum class Music { none, menus };

// Loudness from 0 (silent) to 1 (full); `muted` silences both without losing them.
struct Volumes {
  float sound = 0.8f;
  float music = 0.25f;  // the loop is low unless the player turns it up
  bool muted = false;
  bool operator==(const Volumes&) const = default;
};

class Audio {
 public:
  virtual ~Audio() = default;
  virtual void play(Sound sound) = 0;             // starts at once, over whatever plays; never waits
  virtual void music(Music loop) = 0;             // the loop from now on; the same one again carries on
  virtual void set_volumes(const Volumes& v) = 0; // for every sound from now on, the loop too

  static Audio& none();                           // hears nothing
};

}  // namespace arena
