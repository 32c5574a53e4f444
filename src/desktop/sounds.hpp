// The game's sounds, made in code at start: no sound file is read. Each effect is
// a mono clip of a few notes with their envelopes; the menu loop is eight seconds
// of soft chords that join up end to start.
#pragma once

#include <array>
#include <atomic>
#include <vector>

#include "platform/audio.hpp"

namespace arena::desktop {

inline constexpr int sample_rate = 48000;

using Clip = std::vector<float>;  // mono samples, within [-1, 1]

Clip synthesise(Sound sound, int rate = sample_rate);
Clip synthesise_loop(Music loop, int rate = sample_rate);  // empty for Music::none

// Every clip and the loop, made once. Made while `stop` turns true, it stops
// between clips and leaves the rest empty (a program that quits at once).
class SoundBank {
 public:
  explicit SoundBank(int rate = sample_rate, const std::atomic<bool>* stop = nullptr);
  const Clip& clip(Sound s) const { return clips_[static_cast<std::size_t>(s)]; }
  const Clip& loop(Music m) const { return m == Music::menus ? menus_ : none_; }
  int rate() const { return rate_; }

 private:
  int rate_;
  std::array<Clip, sound_count> clips_;
  Clip menus_, none_;
};

}  // namespace arena::desktop
