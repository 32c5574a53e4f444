#include "desktop/sdl_audio.hpp"

namespace arena::desktop {

std::unique_ptr<SdlAudio> SdlAudio::open(std::string& why) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlAudio> a(new SdlAudio());
  a->subsystem_ = true;
  SDL_AudioSpec want{}, got{};
  want.freq = sample_rate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;  // about 21 ms a buffer: a press is heard at once
  want.callback = &SdlAudio::callback;
  want.userdata = a.get();
  // SDL converts to whatever the device takes; the mixer always makes 48 kHz stereo floats.
  a->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
  if (a->device_ == 0) {
    why = SDL_GetError();
    return nullptr;
  }
  SDL_PauseAudioDevice(a->device_, 0);
  a->maker_ = std::thread([p = a.get()] {
    p->bank_ = std::make_unique<SoundBank>(sample_rate, &p->quitting_);
    p->mixer_.attach(*p->bank_);
  });
  return a;
}

void SdlAudio::wait_for_sounds() {
  if (maker_.joinable()) maker_.join();
}

SdlAudio::~SdlAudio() {
  quitting_ = true;
  wait_for_sounds();
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::callback(void* self, Uint8* stream, int bytes) {
  auto* a = static_cast<SdlAudio*>(self);
  a->mixer_.mix(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / (2 * sizeof(float)));
}

}  // namespace arena::desktop
