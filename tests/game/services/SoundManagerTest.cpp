// The three channels on the recording null backend.
#include <gtest/gtest.h>

#include "engine/audio/NullAudioBackend.h"
#include "game/assets/AssetBundleManager.h"
#include "game/core/AppConst.h"
#include "game/data/GameDataManager.h"
#include "game/services/SoundManager.h"
#include "tests/game/support/GameFixture.h"

namespace game {
namespace {

using Call = engine::NullAudioBackend::Call;

class SoundManagerTest : public gametest::GameFixture {
 protected:
  // Start order matters: the bundles must be on disk before they are opened, and the volume must
  // be stored before Init, so that it applies from the first sound. A null volume leaves the
  // setting as it is.
  SoundManager& Start(const char* storedEffectVolume = nullptr, bool openSounds = true) {
    WriteBundles(gametest::TestContent::Default());
    AssetBundleManager::Instance()->Init();
    if (openSounds) AssetBundleManager::Instance()->LoadAssetBundle(AssetBundleNames::sounds);
    GameDataManager::InitSerializeData(AppConst::GameGlobalFile);
    if (storedEffectVolume)
      GameDataManager::SetSerializeData(AppConst::GameGlobalFile, AppConst::KeySoundEffect, storedEffectVolume);
    SoundManager& sound = *SoundManager::Instance();
    sound.Init();
    return sound;
  }
  // The backend records other kinds of calls too; only the plays are kept, in the order they were
  // made.
  std::vector<Call> Plays() const {
    std::vector<Call> plays;
    for (const Call& c : m_audio->Calls())
      if (c.kind == Call::Kind::Play) plays.push_back(c);
    return plays;
  }
  // "none" comes back when nothing is stored under the key, which keeps a missing setting apart
  // from a stored "0".
  std::string Stored(const char* key) {
    return GameDataManager::GetSerializeData(AppConst::GameGlobalFile, key, "none");
  }
};

TEST_F(SoundManagerTest, PlayingTheSameMusicAgainDoesNotRestartIt) {
  SoundManager& sound = Start();
  sound.PlayBGM(SoundName::bgm_main);
  // Half a second passes, so the second request meets music that is already under way.
  Frames(30);
  sound.PlayBGM(SoundName::bgm_main);
  ASSERT_EQ(Plays().size(), 1u);
  EXPECT_EQ(Plays()[0].clip, "bgm_main");
  EXPECT_TRUE(Plays()[0].loop);
  sound.PlayBGM(SoundName::bgm_guiyi);  // another clip starts from its beginning
  // Music has a single channel, so the new clip takes the place of the old one instead of sounding
  // beside it.
  EXPECT_EQ(m_audio->SoundingClips(), std::vector<std::string>{"bgm_guiyi"});
}

TEST_F(SoundManagerTest, MissingClipIsLookedForOnceAndStaysSilent) {
  // With the sounds bundle not open every look-up would log a line, so the
  // log shows how often the clip was looked for.
  SoundManager& sound = Start(nullptr, /*openSounds=*/false);
  // The clip is asked for six times through both forms of PlayEffect, and one log line means that
  // they share what is remembered about a missing clip.
  for (int i = 0; i < 3; ++i) {
    sound.PlayEffect(SoundName::effect_fart);
    sound.PlayEffect(SoundName::effect_fart, true);
    sound.PlayBGM(SoundName::bgm_main);
  }
  EXPECT_EQ(CountLogs("There is no asset with name \"effect_fart\" in loadedAssetBundle sounds"), 1u);
  EXPECT_EQ(CountLogs("There is no asset with name \"bgm_main\""), 1u);
  EXPECT_TRUE(Plays().empty());
}

TEST_F(SoundManagerTest, ClipMissingFromAnOpenBundleIsSilentWithOneWarningPerName) {
  SoundManager& sound = Start();
  for (int i = 0; i < 3; ++i) {
    sound.PlayEffect(SoundName::effect_fart);
    sound.PlayEffect(SoundName::effect_fart, false);
    sound.PlayEffect(SoundName::effect_cat);
  }
  EXPECT_TRUE(Plays().empty());
  // A clip missing from an open bundle is only a warning; an entry in errors would mean it was
  // logged as an error.
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(CountLogs("no clip \"effect_fart\" in the sounds bundle"), 1u);
  EXPECT_EQ(CountLogs("no clip \"effect_cat\" in the sounds bundle"), 1u);
}

TEST_F(SoundManagerTest, StoredEffectVolumeZeroSilencesOneShotsFromTheStart) {
  SoundManager& sound = Start("0");
  sound.PlayEffect(SoundName::effect_uiclick);
  sound.PlayBGM(SoundName::bgm_main);
  ASSERT_EQ(Plays().size(), 2u);
  // Silent does not mean skipped: the play still reaches the backend, but with volume 0, which is
  // why two plays are counted above.
  EXPECT_EQ(Plays()[0].volume, 0.0f);
  EXPECT_EQ(Plays()[1].volume, 1.0f);  // music has its own setting
}

TEST_F(SoundManagerTest, OneShotsOverlapAndTheLoopChannelAlwaysLoops) {
  SoundManager& sound = Start();
  sound.PlayEffect(SoundName::effect_uiclick);
  sound.PlayEffect(SoundName::effect_uiclick);
  // The form with the extra argument uses the loop channel, and the clip loops even when that
  // argument is false.
  sound.PlayEffect(SoundName::bgm_guiyi, false);
  EXPECT_EQ(m_audio->SoundingClips(), (std::vector<std::string>{"effect_uiclick", "effect_uiclick", "bgm_guiyi"}));
  EXPECT_TRUE(Plays()[2].loop);
  Frames(600);  // ten seconds: the one-shots are over, the loop goes on
  // Both clicks have run out by now, so what is left comes from the loop channel, which ends only
  // when it is stopped.
  EXPECT_EQ(m_audio->SoundingClips(), std::vector<std::string>{"bgm_guiyi"});
  sound.StopEffectLoop();
  EXPECT_TRUE(m_audio->SoundingClips().empty());
}

TEST_F(SoundManagerTest, VolumesAreStoredAndMuteKeepsThem) {
  SoundManager& sound = Start();
  sound.PlayBGM(SoundName::bgm_main);
  // The numbers are stored in their shortest form: 0 as "0" and 0.5 as "0.5", without trailing
  // zeros.
  sound.SetVolumeBGM(0);
  sound.SetVolumeEffect(0.5f);
  EXPECT_EQ(Stored(AppConst::KeySoundBGM), "0");
  EXPECT_EQ(Stored(AppConst::KeySoundEffect), "0.5");
  sound.Mute(true);
  sound.PlayEffect(SoundName::effect_uiclick);
  // A sound started while muted is still played, with volume 0.
  EXPECT_EQ(Plays().back().volume, 0.0f);
  sound.Mute(false);
  // No frame has run since the click began, so it is still sounding: unmuting lifts it from 0 back
  // to 0.5, the stored volume, without a new play.
  EXPECT_FLOAT_EQ(m_audio->Sounding().rbegin()->second.volume, 0.5f);
  EXPECT_EQ(Stored(AppConst::KeySoundEffect), "0.5");
}

TEST_F(SoundManagerTest, StopEndsOnlyItsChannel) {
  SoundManager& sound = Start();
  sound.PlayBGM(SoundName::bgm_main);
  sound.PlayEffect(SoundName::effect_uiclick);
  sound.PlayEffect(SoundName::bgm_guiyi, true);
  // Ends the one-shot and must leave the looping effect alone, although both were started with
  // PlayEffect.
  sound.StopEffect();
  EXPECT_EQ(m_audio->SoundingClips(), (std::vector<std::string>{"bgm_main", "bgm_guiyi"}));
  sound.StopBGM();
  EXPECT_EQ(m_audio->SoundingClips(), std::vector<std::string>{"bgm_guiyi"});
}

TEST(SoundNameTest, MembersNameTheirClips) {
  EXPECT_EQ(SoundNameOf(SoundName::bgm_main), "bgm_main");
  // The numbers are fixed along with the names, so a member put in before one of these moves its
  // number and fails here.
  EXPECT_EQ(static_cast<int>(SoundName::effect_uiclick), 2);
  EXPECT_EQ(static_cast<int>(SoundName::effect_timeOver), 6);
  EXPECT_EQ(SoundNameOf(SoundName::effect_timeOver), "effect_timeOver");
  EXPECT_EQ(static_cast<int>(SoundName::effect_woodenfish), 64);
  EXPECT_EQ(SoundNameOf(SoundName::effect_woodenfish), "effect_woodenfish");
}

}  // namespace
}  // namespace game
