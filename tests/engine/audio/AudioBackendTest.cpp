// Clips and the SDL_mixer backend on SDL's silent dummy driver (no device needed).
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/audio/ClipDuration.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/WavFixture.h"

namespace engine {
namespace {

using engine::testing::SilentClip;
using engine::testing::SilentWav;

TEST(AudioClipTest, OnlyWavAndOggAreClipsAndWavLengthIsRead) {
  Log::SetQuiet(true);
  EXPECT_EQ(AudioClip::FromEncoded("junk", {'n', 'o', 'p', 'e', 0, 0, 0, 0, 0, 0, 0, 0}), nullptr);
  EXPECT_EQ(AudioClip::FromEncoded("empty", {}), nullptr);
  Log::SetQuiet(false);
  EXPECT_NEAR(EncodedDuration(SilentWav(0.75)), 0.75, 1e-3);
  std::vector<uint8_t> truncated = SilentWav(1.0);
  truncated.resize(truncated.size() / 2);  // the header claims more than there is
  EXPECT_NEAR(EncodedDuration(truncated), 0.5, 0.01);
}

// The mixer on SDL's silent driver, its log quiet until the test ends.
std::unique_ptr<MixerAudioBackend> SilentMixer() {
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  Log::SetQuiet(true);
  return MixerAudioBackend::Open();
}

TEST(MixerAudioBackendTest, VoicesPlayStopAndNeverAnswerForALaterVoice) {
  const std::unique_ptr<MixerAudioBackend> mixer = SilentMixer();
  ASSERT_NE(mixer, nullptr);
  auto loop = SilentClip("bgm_main", 0.5);
  auto shot = SilentClip("effect_hit", 0.5);
  const VoiceId music = mixer->Play(*loop, true, 1);
  const VoiceId first = mixer->Play(*shot, false, 0.5f);
  const VoiceId second = mixer->Play(*shot, false, 0.5f);
  EXPECT_TRUE(mixer->IsPlaying(music));
  EXPECT_TRUE(mixer->IsPlaying(first));
  EXPECT_TRUE(mixer->IsPlaying(second));
  mixer->Stop(first);
  EXPECT_FALSE(mixer->IsPlaying(first));
  EXPECT_TRUE(mixer->IsPlaying(second));
  const VoiceId third = mixer->Play(*shot, false, 1);  // may take the freed channel
  mixer->Stop(first);                                  // a stale id stops nothing
  EXPECT_TRUE(mixer->IsPlaying(third));

  auto broken = AudioClip::FromEncoded("effect_broken", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'});
  ASSERT_NE(broken, nullptr);
  EXPECT_EQ(mixer->Play(*broken, false, 1), 0u);  // silent, and not decoded again
  EXPECT_EQ(mixer->Play(*broken, false, 1), 0u);
  Log::SetQuiet(false);
}

// Music-length clips play on the mixer's one stream, decoded as they sound;
// a second one while the stream is taken still sounds, decoded whole.
TEST(MixerAudioBackendTest, LongClipsStreamAndShareTheStreamSafely) {
  const std::unique_ptr<MixerAudioBackend> mixer = SilentMixer();
  ASSERT_NE(mixer, nullptr);
  auto theme = SilentClip("bgm_main", 30);
  auto other = SilentClip("bgm_guiyi", 30);
  const VoiceId music = mixer->Play(*theme, true, 1);
  EXPECT_TRUE(mixer->IsPlaying(music));
  EXPECT_TRUE(Mixer()->PlayingMusic());
  EXPECT_EQ(Mixer()->Playing(-1), 0);  // no channel holds the theme's samples

  const VoiceId second = mixer->Play(*other, true, 1);
  EXPECT_TRUE(mixer->IsPlaying(second));
  EXPECT_EQ(Mixer()->Playing(-1), 1);
  mixer->SetVolume(second, 0);  // a channel voice's volume leaves the stream's alone
  EXPECT_EQ(Mixer()->VolumeMusic(-1), MIX_MAX_VOLUME);
  mixer->SetVolume(music, 0.5f);
  EXPECT_EQ(Mixer()->VolumeMusic(-1), MIX_MAX_VOLUME / 2);

  mixer->Stop(music);
  EXPECT_FALSE(mixer->IsPlaying(music));
  EXPECT_FALSE(Mixer()->PlayingMusic());
  EXPECT_TRUE(mixer->IsPlaying(second));
  const VoiceId again = mixer->Play(*theme, true, 1);  // the stream is free again
  mixer->Stop(music);                                  // a stale id stops nothing
  EXPECT_TRUE(mixer->IsPlaying(again));
  EXPECT_TRUE(Mixer()->PlayingMusic());
  Log::SetQuiet(false);
}

}  // namespace
}  // namespace engine
