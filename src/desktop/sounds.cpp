/*
 * Builds the game's sounds as mono float clips by adding simple waves together. Builder::add mixes
 * one Tone into a growing buffer, and Builder::done scales the whole to a chosen peak and hands
 * the buffer over, so it comes last. Amplitudes inside one builder are therefore relative to each
 * other, while the peak sets how loud the result is. synthesise and synthesise_loop describe their
 * clips as lists of tones, and SoundBank calls them in turn, until told to stop, and keeps the
 * results.
 */
#include "desktop/sounds.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace arena::desktop {

namespace {

enum class Wave { sine, triangle, square, noise };

// Equal temperament from A4 = 440 Hz; `n` in semitones from A4.
float note(int n) { return 440.f * std::pow(2.f, static_cast<float>(n) / 12.f); }
// Semitone offsets for note(): C5 = 3 gives about 523 Hz. Adding or subtracting 12 moves a note by
// an octave.
constexpr int C5 = 3, D5 = 5, E5 = 7, F5 = 8, G5 = 10, A5 = 12, B5 = 14, C6 = 15, E6 = 19, G6 = 22, C7 = 27;

// One period of a sine, read with linear steps between entries: the clips are made
// at start, and std::sin for every sample of every note would hold the start up.
class SineTable {
 public:
  static constexpr std::size_t size = 4096;
  SineTable() {
    for (std::size_t i = 0; i <= size; ++i)
      v_[i] = std::sin(2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(size));
  }
  float at(float phase) const {  // phase in [0, 1)
    const float x = phase * static_cast<float>(size);
    const auto i = static_cast<std::size_t>(x);
    const float f = x - static_cast<float>(i);
    return v_[i] + (v_[i + 1] - v_[i]) * f;
  }

 private:
  // One entry more than size, so that at() can read v_[i + 1] when i is 4095.
  std::array<float, size + 1> v_{};
};

const SineTable& sine() {
  static const SineTable t;
  return t;
}

// A tiny noise source of its own, so every run makes the same clips.
class Noise {
 public:
  float next() {
    state_ = state_ * 1664525u + 1013904223u;
    // Dropping the low 8 bits leaves 24, which a float holds exactly; dividing by 2^24 and
    // stretching gives a value in [-1, 1).
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24) * 2.f - 1.f;
  }

 private:
  std::uint32_t state_ = 0x2545F491u;
};

class Builder {
 public:
  explicit Builder(int rate) : rate_(rate) {}

  // A note from `at` seconds for `length` seconds: a quick rise, then a fall to
  // silence by its end, so no note clicks when it stops.
  struct Tone {
    // Fields left out of a call keep these values: a 440 Hz sine from the start of the clip. A
    // freq_end of 0 means that the pitch does not glide.
    float at = 0, length = 0.1f, freq = 440, freq_end = 0, amp = 0.5f;
    Wave wave = Wave::sine;
    float attack = 0.005f, vibrato = 0;  // vibrato depth in semitones, at 6 Hz
  };

  void add(const Tone& t) {
    const auto first = static_cast<std::size_t>(t.at * static_cast<float>(rate_));
    const auto count = static_cast<std::size_t>(t.length * static_cast<float>(rate_));
    // The buffer only grows, filled with silence, so tones may overlap, leave gaps and be added in
    // any order.
    if (buf_.size() < first + count) buf_.resize(first + count, 0.f);
    const float end_freq = t.freq_end > 0 ? t.freq_end : t.freq;
    const SineTable& table = sine();
    const float per_sample = 1.f / static_cast<float>(rate_), per_count = 1.f / static_cast<float>(count);
    float phase = 0;
    float bend = 1;  // the vibrato's factor, moved every 64 samples
    for (std::size_t i = 0; i < count; ++i) {
      const float s = static_cast<float>(i) * per_sample;
      const float k = static_cast<float>(i) * per_count;
      if (t.vibrato != 0 && i % 64 == 0) {
        const float w = 6 * s;
        // A vibrato of 0.15 raises the pitch by at most a factor of 2^(0.15 / 12), about 0.9
        // percent, and lowers it by as much.
        bend = std::pow(2.f, t.vibrato / 12.f * table.at(w - std::floor(w)));
      }
      // The glide is linear in hertz: from 1200 to 800 it passes 1000 halfway.
      const float f = (t.freq + (end_freq - t.freq) * k) * bend;
      // Phase is accumulated rather than computed from the time, so a gliding pitch makes no jumps
      // in the wave.
      phase += f * per_sample;
      if (phase >= 1) phase -= 1;
      const float p = phase;
      float v = 0;
      switch (t.wave) {
        case Wave::sine: v = table.at(p); break;
        // Runs from 1 at phase 0 down to -1 at 0.5 and back up; the attack covers the start at
        // full height.
        case Wave::triangle: v = 4 * std::abs(p - 0.5f) - 1; break;
        case Wave::square: v = (p < 0.5f ? 1.f : -1.f) * 0.6f; break;
        case Wave::noise: v = noise_.next(); break;
      }
      const float rise = t.attack > 0 ? std::min(1.f, s / t.attack) : 1.f;
      // Squared, so halfway through a note the level is already down to a quarter.
      const float fall = (1 - k) * (1 - k);
      buf_[first + i] += v * t.amp * rise * fall;
    }
  }

  // Scaled so that its loudest sample is `peak`.
  Clip done(float peak) {
    float top = 0;
    for (float v : buf_) top = std::max(top, std::abs(v));
    // An empty or silent buffer is left alone, since scaling it would divide by zero.
    if (top > 0)
      for (float& v : buf_) v *= peak / top;
    // The buffer is a member, so without the move it would be copied; afterwards the builder is
    // used up.
    return std::move(buf_);
  }

 private:
  int rate_;
  Clip buf_;
  Noise noise_;
};

using Tone = Builder::Tone;

// A new character's fanfare: a run of rising notes, grander with the rarity.
Clip fanfare(int rate, int notes, float hold, bool shimmer) {
  // The loop below reads one entry per note, so notes may be at most 7.
  static const int run[] = {C5, E5, G5, C6, E6, G6, C7};
  Builder b(rate);
  // Each note lasts 0.25 s, so it is still sounding when the next two begin.
  const float step = 0.09f;
  for (int i = 0; i < notes; ++i)
    b.add({.at = step * static_cast<float>(i), .length = 0.25f, .freq = note(run[i]), .amp = 0.5f, .wave = Wave::triangle});
  const float end = step * static_cast<float>(notes);
  // The chord the run lands on, held.
  for (int n : {C5, E5, G5, C6})
    b.add({.at = end, .length = hold, .freq = note(n), .amp = 0.25f, .wave = Wave::triangle, .attack = 0.02f,
           .vibrato = shimmer ? 0.15f : 0.f});
  if (shimmer)
    for (int i = 0; i < 8; ++i)
      b.add({.at = end + 0.12f * static_cast<float>(i), .length = 0.18f, .freq = note(C7 + (i % 3) * 4), .amp = 0.2f});
  return b.done(0.85f);
}

}  // namespace

// Has no default case, so compilers can warn when a new Sound has no clip here; a value outside
// the list ends in an empty clip.
Clip synthesise(Sound sound, int rate) {
  Builder b(rate);
  switch (sound) {
    case Sound::press:
      b.add({.length = 0.04f, .freq = 1200, .freq_end = 800, .amp = 0.6f, .attack = 0.001f});
      return b.done(0.45f);
    case Sound::refused:
      b.add({.length = 0.12f, .freq = note(-12), .amp = 0.5f, .wave = Wave::square});
      b.add({.at = 0.13f, .length = 0.18f, .freq = note(-14), .amp = 0.5f, .wave = Wave::square});
      return b.done(0.5f);
    case Sound::box_shake:
      // Both tones of a shake end before the next shake begins 0.07 s later.
      for (int i = 0; i < 5; ++i) {
        b.add({.at = 0.07f * static_cast<float>(i), .length = 0.05f, .amp = 0.5f, .wave = Wave::noise, .attack = 0.002f});
        b.add({.at = 0.07f * static_cast<float>(i), .length = 0.06f, .freq = 140, .amp = 0.6f});
      }
      return b.done(0.6f);
    case Sound::box_open:
      b.add({.length = 0.3f, .amp = 0.4f, .wave = Wave::noise, .attack = 0.05f});
      b.add({.length = 0.35f, .freq = 300, .freq_end = 900, .amp = 0.5f, .wave = Wave::triangle, .attack = 0.02f});
      b.add({.at = 0.3f, .length = 0.4f, .freq = note(G5), .amp = 0.4f});
      return b.done(0.75f);
    case Sound::coins:
      b.add({.length = 0.08f, .freq = note(B5), .amp = 0.5f, .wave = Wave::square});
      b.add({.at = 0.08f, .length = 0.35f, .freq = note(E6), .amp = 0.5f, .wave = Wave::square});
      return b.done(0.55f);
    case Sound::gems:
      for (int i = 0; i < 4; ++i)
        b.add({.at = 0.06f * static_cast<float>(i), .length = 0.3f, .freq = note(E6 + 3 * i), .amp = 0.4f});
      return b.done(0.6f);
    case Sound::power_points:
      b.add({.length = 0.25f, .freq = 400, .freq_end = 1000, .amp = 0.5f, .wave = Wave::triangle, .attack = 0.01f});
      return b.done(0.55f);
    case Sound::count_tick:
      b.add({.length = 0.025f, .freq = note(A5 + 12), .amp = 0.5f, .attack = 0.001f});
      return b.done(0.3f);
    case Sound::new_rare: return fanfare(rate, 3, 0.5f, false);
    case Sound::new_super_rare: return fanfare(rate, 4, 0.6f, false);
    case Sound::new_epic: return fanfare(rate, 5, 0.8f, false);
    case Sound::new_mythic: return fanfare(rate, 6, 1.0f, false);
    case Sound::new_legendary: return fanfare(rate, 7, 1.5f, true);
    case Sound::new_chromatic: {
      // The legendary's fanfare, and a second run an octave above it over the held chord.
      Clip base = fanfare(rate, 7, 2.2f, true);
      Builder top(rate);
      static const int run[] = {C6, E6, G6, C7};
      for (int i = 0; i < 4; ++i)
        top.add({.at = 0.7f + 0.09f * static_cast<float>(i), .length = 0.4f, .freq = note(run[i]), .amp = 0.4f,
                 .vibrato = 0.2f});
      Clip over = top.done(0.5f);
      if (over.size() > base.size()) base.resize(over.size(), 0.f);
      // At worst this is 0.85 * 0.8 + 0.5 * 0.4 = 0.88, so with these peaks the clamp at 0.9 cuts
      // nothing.
      for (std::size_t i = 0; i < over.size(); ++i) base[i] = std::clamp(base[i] * 0.8f + over[i] * 0.4f, -0.9f, 0.9f);
      return base;
    }
    case Sound::level_up:
      for (int i = 0; i < 4; ++i)
        b.add({.at = 0.07f * static_cast<float>(i), .length = 0.15f, .freq = note(C5 + 4 * i), .amp = 0.5f,
               .wave = Wave::square});
      // The chord enters at 0.28 s = 4 * 0.07, where a fifth step of the run would fall.
      for (int n : {C6, E6, G6}) b.add({.at = 0.28f, .length = 0.6f, .freq = note(n), .amp = 0.3f, .wave = Wave::triangle});
      return b.done(0.7f);
    case Sound::battle_won: {
      const int tune[] = {G5 - 12, C5, E5, G5};
      for (int i = 0; i < 4; ++i)
        b.add({.at = 0.12f * static_cast<float>(i), .length = i == 3 ? 0.8f : 0.2f, .freq = note(tune[i]), .amp = 0.5f,
               .wave = Wave::triangle});
      return b.done(0.75f);
    }
    case Sound::battle_lost: {
      // Offsets -2, -3, -4 and -5: each note is a semitone below the one before.
      const int tune[] = {G5 - 12, F5 - 12 + 1, F5 - 12, E5 - 12};
      for (int i = 0; i < 4; ++i)
        b.add({.at = 0.25f * static_cast<float>(i), .length = i == 3 ? 0.9f : 0.3f, .freq = note(tune[i]), .amp = 0.5f,
               .wave = Wave::triangle, .attack = 0.02f, .vibrato = i == 3 ? 0.3f : 0.f});
      return b.done(0.65f);
    }
    case Sound::claim:
      b.add({.length = 0.1f, .freq = note(G5), .amp = 0.5f, .wave = Wave::triangle});
      b.add({.at = 0.08f, .length = 0.4f, .freq = note(D5 + 12), .amp = 0.5f, .wave = Wave::triangle});
      b.add({.at = 0.16f, .length = 0.3f, .freq = note(G6), .amp = 0.25f});
      return b.done(0.65f);
    case Sound::notice:
      b.add({.length = 0.3f, .freq = note(E5), .amp = 0.5f});
      b.add({.at = 0.15f, .length = 0.45f, .freq = note(A5), .amp = 0.5f});
      return b.done(0.5f);
  }
  return {};
}

Clip synthesise_loop(Music loop, int rate) {
  if (loop != Music::menus) return {};
  // Four chords of two seconds (A minor, F, C, G), each swelling and fading within
  // its own two seconds, so the loop's end meets its start in silence.
  Builder b(rate);
  const int chords[4][3] = {{A5 - 24, C5 - 12, E5 - 12}, {F5 - 24, A5 - 24, C5 - 12}, {C5 - 12, E5 - 12, G5 - 12},
                            {G5 - 24, B5 - 24, D5 - 12}};
  for (int c = 0; c < 4; ++c) {
    const float at = 2.f * static_cast<float>(c);
    for (int n : chords[c]) b.add({.at = at, .length = 2.f, .freq = note(n), .amp = 0.3f, .attack = 0.5f});
    // The bass is the chord's first note an octave down, struck twice per chord: for A minor 12 -
    // 24 - 12 = -24, or 110 Hz.
    b.add({.at = at, .length = 1.f, .freq = note(chords[c][0] - 12), .amp = 0.25f, .wave = Wave::triangle, .attack = 0.01f});
    b.add({.at = at + 1, .length = 1.f, .freq = note(chords[c][0] - 12), .amp = 0.2f, .wave = Wave::triangle, .attack = 0.01f});
  }
  Clip out = b.done(0.5f);
  // Fixes the loop at exactly 8 seconds, 384000 samples at 48 kHz, whatever rounding add() did.
  out.resize(static_cast<std::size_t>(8 * rate), 0.f);
  return out;
}

SoundBank::SoundBank(int rate, const std::atomic<bool>* stop) : rate_(rate) {
  auto stopped = [stop] { return stop != nullptr && stop->load(); };
  // clip() finds its entry by the same cast, so the Sound values must run from 0 to sound_count -
  // 1. Once stop is set, a thread joining this one waits for the clip in progress at most.
  for (int i = 0; i < sound_count && !stopped(); ++i)
    clips_[static_cast<std::size_t>(i)] = synthesise(static_cast<Sound>(i), rate);
  if (!stopped()) menus_ = synthesise_loop(Music::menus, rate);
}

}  // namespace arena::desktop
