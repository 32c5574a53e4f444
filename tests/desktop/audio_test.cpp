// The desktop's sound: the clips made in code and the mixer that the device's
// thread pulls from. Read as samples, so no test needs a speaker.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "desktop/mixer.hpp"
#include "desktop/sdl_audio.hpp"
#include "desktop/sounds.hpp"

namespace {

using arena::Music;
using arena::Sound;
using arena::Volumes;
using arena::desktop::Clip;
using arena::desktop::Mixer;
using arena::desktop::sample_rate;
using arena::desktop::SoundBank;

// Returns the largest distance from zero, or 0 when n is 0. It counts samples, not frames, so a
// stereo buffer of 4800 frames is passed with 9600.
float peak(const float* s, std::size_t n) {
  float p = 0;
  for (std::size_t i = 0; i < n; ++i) p = std::max(p, std::abs(s[i]));
  return p;
}
float peak(const Clip& c) { return peak(c.data(), c.size()); }
// Clips hold one sample per frame, so the sample count over the rate is the length in seconds; the
// mixer later copies each sample to both sides.
double seconds(const Clip& c) { return static_cast<double>(c.size()) / sample_rate; }

// The clips are made once, on first use, and shared read-only by the tests. The bank lives until
// the program ends, longer than any mixer built on it here.
const SoundBank& bank() {
  static const SoundBank b;
  return b;
}

// Mixes `frames` stereo frames and returns them.
std::vector<float> pull(Mixer& m, std::size_t frames) {
  // 7 lies far outside the mixer's range of -1 to 1, so it cannot be mistaken for sound.
  std::vector<float> out(2 * frames, 7.f);  // anything left unwritten would show
  m.mix(out.data(), frames);
  return out;
}

TEST(Synthesis, EverySoundIsShortAudibleWithinRangeAndEndsInSilence) {
  for (int i = 0; i < arena::sound_count; ++i) {
    const auto s = static_cast<Sound>(i);
    SCOPED_TRACE(std::string(arena::sound_name(s)));
    const Clip& c = bank().clip(s);
    // Stops here on an empty clip, since the unsigned size() - 48 below would wrap round and point
    // far outside it.
    ASSERT_FALSE(c.empty());
    EXPECT_GT(peak(c), 0.2f);
    EXPECT_LE(peak(c), 0.9f);
    EXPECT_LE(seconds(c), 3.0) << "an effect never holds the player up";
    // The last few milliseconds fade out: no click when a clip ends.
    EXPECT_LT(peak(c.data() + c.size() - 48, 48), 0.02f);
  }
}

TEST(Synthesis, ClipsAreTheSameEveryRunAndDifferFromEachOther) {
  for (int i = 0; i < arena::sound_count; ++i) {
    const auto s = static_cast<Sound>(i);
    // Made a second time and compared sample by sample, so a synthesis that drew on the clock or
    // on unseeded random numbers would fail.
    EXPECT_EQ(arena::desktop::synthesise(s), bank().clip(s)) << arena::sound_name(s);
    // Running j only up to i compares each pair of sounds once and never a sound with itself.
    for (int j = 0; j < i; ++j)
      EXPECT_NE(bank().clip(static_cast<Sound>(j)), bank().clip(s)) << arena::sound_name(s) << " sounds like "
                                                                      << arena::sound_name(static_cast<Sound>(j));
  }
}

TEST(Synthesis, ARarerCharacterHasALongerFanfare) {
  const Sound by_rarity[] = {Sound::new_rare,   Sound::new_super_rare, Sound::new_epic,
                             Sound::new_mythic, Sound::new_legendary,  Sound::new_chromatic};
  // Comparing neighbours is enough: if each fanfare is longer than the one before, the whole row
  // is in order. Chromatic is thereby also longer than the 2 seconds asked of legendary below.
  for (std::size_t i = 1; i < std::size(by_rarity); ++i)
    EXPECT_GT(seconds(bank().clip(by_rarity[i])), seconds(bank().clip(by_rarity[i - 1])))
        << arena::sound_name(by_rarity[i]);
  EXPECT_GE(seconds(bank().clip(Sound::new_legendary)), 2.0) << "legendary and chromatic are grander";
}

TEST(Synthesis, TheMenuLoopIsEightQuietSecondsThatJoinUp) {
  const Clip& loop = bank().loop(Music::menus);
  EXPECT_EQ(loop.size(), static_cast<std::size_t>(8 * sample_rate));
  EXPECT_GT(peak(loop), 0.1f);
  EXPECT_LE(peak(loop), 0.5f);
  EXPECT_LT(std::abs(loop.front() - loop.back()), 0.01f) << "the end meets the start";
  // Asking for no music is allowed and gives an empty clip.
  EXPECT_TRUE(bank().loop(Music::none).empty());
}

TEST(Mixer, AnEffectPlaysOnceAtItsVolumeOnBothSidesAndEnds) {
  for (const float volume : {1.f, 0.5f}) {
    SCOPED_TRACE(volume);
    Mixer m(bank());
    // The music is off so that the output is the effect alone and can be compared with its clip
    // directly.
    m.set_volumes({.sound = volume, .music = 0});
    const Clip& c = bank().clip(Sound::coins);
    m.play(Sound::coins);
    EXPECT_EQ(m.playing(), 1);
    // Exactly the clip's length is pulled, so the voice must be given up in the same mix that
    // reads its last sample, not in the next one.
    const auto out = pull(m, c.size());
    for (std::size_t i = 0; i < c.size(); i += 97) {
      ASSERT_FLOAT_EQ(out[2 * i], c[i] * volume) << i;
      ASSERT_FLOAT_EQ(out[2 * i + 1], c[i] * volume) << i;
    }
    EXPECT_EQ(m.playing(), 0);
    EXPECT_EQ(peak(pull(m, 512).data(), 1024), 0.f) << "silence once it is over";
  }
}

TEST(Mixer, MutedOrAtZeroNothingIsHeardButTheSoundsGoOn) {
  for (const Volumes v : {Volumes{.sound = 1, .music = 1, .muted = true}, Volumes{.sound = 0, .music = 0}}) {
    Mixer m(bank());
    m.set_volumes(v);
    m.music(Music::menus);
    m.play(Sound::level_up);
    EXPECT_EQ(peak(pull(m, 4800).data(), 9600), 0.f);
    // Silence comes from the volume, not from dropping the effect: it keeps its place while
    // nothing is heard.
    EXPECT_EQ(m.playing(), 1);
  }
}

TEST(Mixer, SoundsAtOnceAddUpAndStayWithinRange) {
  Mixer m(bank());
  m.set_volumes({.sound = 1, .music = 0});
  m.play(Sound::press);
  m.play(Sound::coins);
  const Clip& a = bank().clip(Sound::press);
  const Clip& b = bank().clip(Sound::coins);
  const auto out = pull(m, 200);
  // The voices are summed first and clamped afterwards: samples of 0.8 and 0.7 would give 1, not
  // 1.5, and neither effect is turned down because of the other.
  for (std::size_t i = 0; i < 200; ++i) ASSERT_FLOAT_EQ(out[2 * i], std::clamp(a[i] + b[i], -1.f, 1.f)) << i;
  for (int i = 0; i < Mixer::max_voices; ++i) m.play(Sound::new_chromatic);
  EXPECT_EQ(m.playing(), Mixer::max_voices) << "the oldest give way";
  // Fanfares started together line up sample for sample, so their sum grows with their number and
  // only the clamp keeps it within 1.
  EXPECT_LE(peak(pull(m, 48000).data(), 96000), 1.f);
}

TEST(Mixer, ANewEffectTakesTheOldestPlaceWhenAllAreTaken) {
  Mixer m(bank());
  m.set_volumes({.sound = 1, .music = 0});
  const std::size_t press = bank().clip(Sound::press).size();
  m.play(Sound::press);
  // Counts from 1 because the press already holds one place; together they fill every place.
  for (int i = 1; i < Mixer::max_voices; ++i) m.play(Sound::new_chromatic);
  pull(m, press + 1);  // the first press is over: its place is free
  m.play(Sound::press);  // the newest, in the first place
  EXPECT_EQ(m.playing(), Mixer::max_voices);
  // Age must be judged by when an effect started, not by its place. Taking the first place would
  // cut off the new press, and since the fanfares and this longer effect would all play on, the
  // count below would stay at max_voices.
  m.play(Sound::battle_won);  // takes the oldest fanfare's place, not the new press's
  pull(m, press + 1);
  EXPECT_EQ(m.playing(), Mixer::max_voices - 1) << "the new press played to its end";
}

TEST(Mixer, TheLoopFadesInPlaysOnAndFadesOutWhenTheMenusGo) {
  Mixer m(bank());
  m.set_volumes({.sound = 1, .music = 1});
  const Clip& loop = bank().loop(Music::menus);
  m.music(Music::menus);
  const std::size_t fade = static_cast<std::size_t>(Mixer::loop_fade * sample_rate);
  auto out = pull(m, fade);
  // At frame 100 the fade has barely begun, so the output must stay under a hundredth of the
  // loop's own sample; the small constant covers samples near zero.
  EXPECT_LT(std::abs(out[2 * 100]), std::abs(loop[100]) * 0.01f + 1e-6f) << "it starts low";
  out = pull(m, 1000);
  // The loop moves on while it fades in, so after the fade the output continues at loop[fade]
  // instead of starting over.
  for (std::size_t i = 0; i < 1000; ++i) ASSERT_NEAR(out[2 * i], loop[fade + i], 1e-4) << "then at full";

  m.music(Music::none);
  EXPECT_TRUE(m.loop_heard()) << "still fading";
  // A few frames more than the fade, so rounding its length to whole frames cannot leave a trace.
  pull(m, fade + 10);
  EXPECT_FALSE(m.loop_heard());
  EXPECT_EQ(peak(pull(m, 4800).data(), 9600), 0.f);
}

TEST(Mixer, TheLoopCarriesOnPastItsEndFromItsStart) {
  Mixer m(bank());
  m.set_volumes({.sound = 0, .music = 1});
  const Clip& loop = bank().loop(Music::menus);
  m.music(Music::menus);
  pull(m, loop.size() - 10);
  // Ten frames are left before the end, so frames 0 to 9 are the loop's last samples and frames 10
  // to 19 must be its first ten, with no gap between.
  const auto out = pull(m, 20);
  for (std::size_t i = 0; i < 10; ++i) ASSERT_FLOAT_EQ(out[2 * (10 + i)], loop[i]) << i;
}

// SDL's dummy driver takes samples like a real device and plays them nowhere.
TEST(SdlAudio, OpensOnTheDummyDriverAndPlaysWithoutTheGameWaiting) {
  // Has to come before the device is opened, because SDL chooses its driver when audio starts up.
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  std::string why;
  auto audio = arena::desktop::SdlAudio::open(why);
  ASSERT_NE(audio, nullptr) << why;
  audio->set_volumes({});
  audio->music(Music::menus);
  audio->play(Sound::press);  // before the clips are made: dropped, never waited for
  // Blocks until the clips are made, so the next press really has a sound to play.
  audio->wait_for_sounds();
  audio->play(Sound::press);
  audio.reset();  // closes the device with sound still playing
}

TEST(Mixer, BeforeItsClipsComeItIsSilentAndThenPlaysTheLoopAskedFor) {
  Mixer m;
  m.set_volumes({.sound = 1, .music = 1});
  m.play(Sound::coins);
  m.music(Music::menus);
  EXPECT_EQ(peak(pull(m, 4800).data(), 9600), 0.f);
  // An effect asked for without clips is not queued; played late, it would no longer match what
  // happened on the screen.
  EXPECT_EQ(m.playing(), 0);
  m.attach(bank());
  // Unlike an effect, the wanted music is remembered, so attaching the clips starts the loop
  // without a second call to music().
  EXPECT_TRUE(m.loop_heard());
  EXPECT_EQ(m.playing(), 0) << "the effect from before was dropped";
}

}  // namespace
