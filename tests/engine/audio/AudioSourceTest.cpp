// Channels as the sound manager uses them, on the recording null backend.
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Clock.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "tests/engine/audio/WavFixture.h"

namespace engine {
namespace {

using engine::testing::SilentClip;

// Gives each test a fresh world with one node that carries the listener and a channel, and a
// backend that records voices instead of playing them.
class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto backend = std::make_unique<NullAudioBackend>();
    // The raw pointer is taken before ownership moves to the audio system. It is valid only while
    // that backend stays installed.
    null = backend.get();
    AudioSystem::Instance().SetBackend(std::move(backend));
    boot = Node::Create("GameManager");
    boot->AddComponent<AudioListener>();
    effect = boot->AddComponent<AudioSource>();
  }
  void TearDown() override { AudioSystem::Instance().SetBackend(nullptr); }
  // Returns -1 when the clip is not sounding, which keeps a missing voice apart from a silent one
  // at 0. If a clip sounds twice, the first voice found answers.
  float VolumeOf(const std::string& clip) const {
    for (const auto& [id, voice] : null->Sounding())
      if (voice.clip == clip) return voice.volume;
    return -1;
  }

  World world;
  NullAudioBackend* null = nullptr;
  Node* boot = nullptr;
  AudioSource* effect = nullptr;
  std::shared_ptr<AudioClip> click = SilentClip("effect_uiclick", 0.2);
  std::shared_ptr<AudioClip> hit = SilentClip("effect_hit", 0.5);
};

TEST_F(AudioSourceTest, TwoOneShotsInOneFrameBothSoundOverWhatPlays) {
  effect->SetClip(hit);
  effect->SetVolume(0.5f);
  effect->Play();
  effect->PlayOneShot(click, 1);
  // This shot sounds beside the channel's own voice of the same clip, so the clip is listed twice,
  // in the order the voices began.
  effect->PlayOneShot(hit, 0.5f);
  EXPECT_EQ(null->SoundingClips(), (std::vector<std::string>{"effect_hit", "effect_uiclick", "effect_hit"}));
  EXPECT_FLOAT_EQ(VolumeOf("effect_uiclick"), 0.5f);  // channel volume x scale
  EXPECT_TRUE(effect->IsPlaying());
}

TEST_F(AudioSourceTest, StopEndsTheChannelAndItsOneShotsButNotOtherChannels) {
  AudioSource* music = boot->AddComponent<AudioSource>();
  music->SetClip(hit);
  music->SetLoop(true);
  music->Play();
  effect->PlayOneShot(click);
  effect->PlayOneShot(hit);
  effect->Stop();
  EXPECT_FALSE(effect->IsPlaying());
  // The music uses the same clip as one of the shots, so the single entry left is the looping
  // music voice.
  EXPECT_EQ(null->SoundingClips(), std::vector<std::string>{"effect_hit"});
  EXPECT_TRUE(music->IsPlaying());
}

TEST_F(AudioSourceTest, MuteSilencesAndKeepsTheVolume) {
  effect->SetVolume(0.8f);
  effect->SetClip(hit);
  effect->SetLoop(true);
  effect->Play();
  effect->SetMute(true);
  EXPECT_FLOAT_EQ(VolumeOf("effect_hit"), 0);
  EXPECT_FLOAT_EQ(effect->Volume(), 0.8f);
  effect->PlayOneShot(click);  // muted one-shots are silent too
  EXPECT_FLOAT_EQ(VolumeOf("effect_uiclick"), 0);
  effect->SetMute(false);
  EXPECT_FLOAT_EQ(VolumeOf("effect_hit"), 0.8f);
  // The one-shot began while muted, yet unmuting raises it to the channel volume as well.
  EXPECT_FLOAT_EQ(VolumeOf("effect_uiclick"), 0.8f);
}

TEST_F(AudioSourceTest, SoundsRunOnRealTimeWhileGameTimeIsStopped) {
  // Audio moves on only when stepped, and this hook feeds it the unscaled delta, which keeps
  // running at time scale 0.
  const int hook = FrameLoop::Instance().Add(
      Phase::PollEvents, [] { AudioSystem::Instance().Step(Clock::Instance().UnscaledDeltaTime()); });
  Clock::Instance().SetTimeScale(0);
  effect->PlayOneShot(click);  // 0.2 s
  // Six steps must fall short of the clip's 0.2 s, and the fourteen in total must pass it.
  for (int frame = 0; frame < 6; ++frame) FrameLoop::Instance().RunFrame(Clock::kFixedStep);
  EXPECT_TRUE(effect->IsPlaying());
  for (int frame = 0; frame < 8; ++frame) FrameLoop::Instance().RunFrame(Clock::kFixedStep);
  EXPECT_FALSE(effect->IsPlaying());
  // Clock and frame loop are singletons that outlive the test, so both the scale and the hook have
  // to be put back.
  Clock::Instance().SetTimeScale(1);
  FrameLoop::Instance().Remove(hook);
}

TEST_F(AudioSourceTest, PlayWithoutClipIsSilentAndWithoutListenerNothingIsHeard) {
  effect->Play();
  EXPECT_FALSE(effect->IsPlaying());
  EXPECT_TRUE(null->Calls().empty());

  Log::SetQuiet(true);
  boot->GetComponent<AudioListener>()->SetEnabled(false);
  effect->PlayOneShot(click);
  // A result of 0 and not -1 shows that the voice still runs unheard, so enabling the listener can
  // bring it back midway.
  EXPECT_FLOAT_EQ(VolumeOf("effect_uiclick"), 0);
  boot->GetComponent<AudioListener>()->SetEnabled(true);
  EXPECT_FLOAT_EQ(VolumeOf("effect_uiclick"), 1);
  Log::SetQuiet(false);
}

TEST_F(AudioSourceTest, DisablingTheChannelStopsIt) {
  effect->SetClip(hit);
  effect->SetLoop(true);
  effect->Play();
  effect->SetEnabled(false);
  // The clip loops, so it could not have ended by itself.
  EXPECT_TRUE(null->Sounding().empty());
}

}  // namespace
}  // namespace engine
