// The game's sound through SDL's own audio. The device's thread pulls mixed samples
// on its own, so the main loop may sleep. The clips are made on a thread of their
// own while the window opens; a sound asked for before they are there is dropped.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <thread>

#include "desktop/mixer.hpp"
#include "platform/audio.hpp"

namespace arena::desktop {

class SdlAudio final : public Audio {
 public:
  // Opens the default output; nullptr with `why` when there is none (the game plays on silent).
  static std::unique_ptr<SdlAudio> open(std::string& why);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void play(Sound s) override { mixer_.play(s); }
  void music(Music m) override { mixer_.music(m); }
  void set_volumes(const Volumes& v) override { mixer_.set_volumes(v); }

  void wait_for_sounds();  // until the clips are made (for tests and benchmarks)

 private:
  SdlAudio() = default;
  static void callback(void* self, Uint8* stream, int bytes);

  std::unique_ptr<SoundBank> bank_;  // made by `maker_`
  std::thread maker_;
  std::atomic<bool> quitting_{false};  // tells `maker_` to stop early
  Mixer mixer_;
  SDL_AudioDeviceID device_ = 0;
  bool subsystem_ = false;
};

}  // namespace arena::desktop
