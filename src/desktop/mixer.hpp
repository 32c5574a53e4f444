// Mixes the effects that play and the menu loop into the audio device's buffers.
// The game thread starts sounds; the device's own thread asks for samples. The
// loop fades in and out rather than stopping dead, and it carries on from where
// it paused when the menus come back. The clips may come later than the mixer
// (they are made while the window opens): until then it is silent and drops effects.
#pragma once

#include <array>
#include <cstddef>
#include <mutex>

#include "desktop/sounds.hpp"

namespace arena::desktop {

class Mixer {
 public:
  static constexpr int max_voices = 16;       // effects at once; a new one takes the oldest's place
  static constexpr float loop_fade = 0.5f;    // seconds the loop takes to fade in or out

  Mixer() = default;
  explicit Mixer(const SoundBank& bank) : bank_(&bank) {}
  void attach(const SoundBank& bank);  // the clips from now on

  void play(Sound s);
  void music(Music m);
  void set_volumes(const Volumes& v);

  // Fills `frames` stereo frames (left, right, ...) with everything playing, within [-1, 1].
  void mix(float* out, std::size_t frames);

  int playing() const;       // effects still sounding
  bool loop_heard() const;   // the loop is sounding or fading

 private:
  struct Voice {
    const Clip* clip = nullptr;
    std::size_t at = 0;
    unsigned long serial = 0;  // started later is larger
  };
  void take_music(Music m);  // with the lock held

  const SoundBank* bank_ = nullptr;
  mutable std::mutex lock_;
  std::array<Voice, max_voices> voices_{};
  unsigned long started_ = 0;
  Music wanted_ = Music::none;  // the loop asked for, kept while no clips are there
  const Clip* loop_ = nullptr;
  std::size_t loop_at_ = 0;
  float loop_gain_ = 0;  // 0 to 1, moving towards `loop_on_`
  bool loop_on_ = false;
  Volumes volumes_;
};

}  // namespace arena::desktop
