/*
 * Sums the sounding voices and the music loop into stereo frames under one lock shared by the game
 * and audio threads. Clips are pointed to, not copied, so the attached bank must outlive its use
 * here.
 */
#include "desktop/mixer.hpp"

#include <algorithm>

namespace arena::desktop {

void Mixer::attach(const SoundBank& bank) {
  std::lock_guard g(lock_);
  bank_ = &bank;
  // Starts the music that was asked for before the clips were there.
  take_music(wanted_);
}

void Mixer::play(Sound s) {
  std::lock_guard g(lock_);
  if (bank_ == nullptr) return;
  const Clip& clip = bank_->clip(s);
  if (clip.empty()) return;
  Voice* slot = &voices_[0];
  // The first free slot ends the search; with none free, `slot` is left on the lowest serial, the
  // oldest effect.
  for (Voice& v : voices_) {
    if (v.clip == nullptr) {
      slot = &v;
      break;
    }
    if (v.serial < slot->serial) slot = &v;
  }
  *slot = {&clip, 0, ++started_};
}

void Mixer::music(Music m) {
  std::lock_guard g(lock_);
  take_music(m);
}

void Mixer::take_music(Music m) {
  wanted_ = m;
  if (bank_ == nullptr) return;
  // For Music::none `loop_` stays set, so mix can still fade it out.
  loop_on_ = m != Music::none;
  if (loop_on_) {
    const Clip* next = &bank_->loop(m);
    if (next != loop_) loop_at_ = 0;
    loop_ = next;
  }
}

void Mixer::set_volumes(const Volumes& v) {
  std::lock_guard g(lock_);
  volumes_ = v;
}

void Mixer::mix(float* out, std::size_t frames) {
  std::fill(out, out + 2 * frames, 0.f);
  std::lock_guard g(lock_);
  const float fx = volumes_.muted ? 0.f : std::clamp(volumes_.sound, 0.f, 1.f);
  const float mu = volumes_.muted ? 0.f : std::clamp(volumes_.music, 0.f, 1.f);
  for (Voice& v : voices_) {
    if (v.clip == nullptr) continue;
    const Clip& c = *v.clip;
    const std::size_t n = std::min(frames, c.size() - v.at);
    for (std::size_t i = 0; i < n; ++i) {
      const float s = c[v.at + i] * fx;
      out[2 * i] += s;
      out[2 * i + 1] += s;
    }
    v.at += n;
    if (v.at >= c.size()) v = {};
  }
  if (loop_ != nullptr && !loop_->empty() && (loop_on_ || loop_gain_ > 0)) {
    const Clip& c = *loop_;
    // Gain change per frame: at 48000 frames a second, 1 / 24000, a full fade in half a second.
    const float step = 1.f / (loop_fade * static_cast<float>(bank_->rate()));
    for (std::size_t i = 0; i < frames; ++i) {
      loop_gain_ = loop_on_ ? std::min(1.f, loop_gain_ + step) : std::max(0.f, loop_gain_ - step);
      const float s = c[loop_at_] * loop_gain_ * mu;
      out[2 * i] += s;
      out[2 * i + 1] += s;
      if (++loop_at_ >= c.size()) loop_at_ = 0;
      // Stopping here leaves `loop_at_` where the sound ended, for the loop to resume.
      if (loop_gain_ <= 0 && !loop_on_) break;
    }
  }
  // Several voices can add up past full scale.
  for (std::size_t i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

int Mixer::playing() const {
  std::lock_guard g(lock_);
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.clip != nullptr; }));
}

bool Mixer::loop_heard() const {
  std::lock_guard g(lock_);
  return loop_ != nullptr && (loop_on_ || loop_gain_ > 0);
}

}  // namespace arena::desktop
