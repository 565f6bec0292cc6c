/*
 * Plays the game's music and effects through three audio sources that Init adds to the component's
 * own node. A play call gets its clip from GetClip, which loads it on first use, and then drives
 * one channel. Until Init has run the channel handles are empty and play and stop calls do
 * nothing. Volume changes go both to the channels and to the stored global data, from which Init
 * reads them back.
 */
#include "game/services/SoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/assets/AssetBundleManager.h"
#include "game/core/AppConst.h"
#include "game/core/BootNode.h"
#include "game/data/Extension.h"
#include "game/data/GameDataManager.h"

namespace game {

SoundManager* SoundManager::Instance() { return AttachedSingleton<SoundManager>(); }

void SoundManager::Init() {
  // The music channel doubles as the mark that Init has run; a second call would otherwise add
  // another set of components.
  if (m_ASBGM) return;
  engine::Node* node = GetNode();
  m_ASBGM = node->AddComponent<engine::AudioSource>();
  m_ASEffect = node->AddComponent<engine::AudioSource>();
  m_ASEffectLoop = node->AddComponent<engine::AudioSource>();
  // The listener comes last so that it also goes last at the end of the run:
  // channels that outlive it would be told there is nothing to hear them.
  m_AudioListener = node->AddComponent<engine::AudioListener>();
  m_ASBGM->SetLoop(true);
  m_ASEffectLoop->SetLoop(true);
  const auto stored = [](const char* key) {
    return Extension::ToFloat(GameDataManager::GetSerializeData(AppConst::GameGlobalFile, key, "1"));
  };
  m_ASBGM->SetVolume(stored(AppConst::KeySoundBGM));
  const float effects = stored(AppConst::KeySoundEffect);
  m_ASEffect->SetVolume(effects);
  m_ASEffectLoop->SetVolume(effects);
}

// The returned reference points into m_ACDic. It stays valid when later clips are added, because a
// std::map does not move its elements.
const std::shared_ptr<engine::AudioClip>& SoundManager::GetClip(SoundName soundName) {
  auto cached = m_ACDic.find(soundName);
  if (cached == m_ACDic.end()) {
    // Cached even when missing, so a missing clip is looked for only once.
    auto clip =
        AssetBundleManager::Instance()->LoadAsset<engine::AudioClip>(AssetBundleNames::sounds, SoundNameOf(soundName));
    if (!clip)
      engine::Log::Warning("SoundManager: there is no clip \"" + std::string(SoundNameOf(soundName)) +
                           "\" in the sounds bundle; it plays silent");
    cached = m_ACDic.emplace(soundName, std::move(clip)).first;
  }
  return cached->second;
}

// The value is stored even when there is no channel yet, so a volume set before Init is picked up
// by it.
void SoundManager::SetVolumeBGM(float value) {
  if (m_ASBGM) m_ASBGM->SetVolume(value);
  GameDataManager::SetSerializeData(AppConst::GameGlobalFile, AppConst::KeySoundBGM, Extension::ToText(value));
}

void SoundManager::SetVolumeEffect(float value) {
  if (m_ASEffect) m_ASEffect->SetVolume(value);
  if (m_ASEffectLoop) m_ASEffectLoop->SetVolume(value);
  GameDataManager::SetSerializeData(AppConst::GameGlobalFile, AppConst::KeySoundEffect, Extension::ToText(value));
}

void SoundManager::PlayBGM(SoundName soundName) {
  if (!m_ASBGM) return;
  const auto& clip = GetClip(soundName);
  // Asking for the music already playing must not start it again from the beginning. After StopBGM
  // the same clip does start afresh, since IsPlaying is then false.
  if (m_ASBGM->IsPlaying() && m_ASBGM->Clip() == clip) return;
  m_ASBGM->SetClip(clip);
  m_ASBGM->Play();
}

void SoundManager::PlayEffect(SoundName soundName, float volumeScale, bool interrupt) {
  if (!m_ASEffect) return;
  const auto& clip = GetClip(soundName);
  // One-shots overlap and leave the channel's own clip alone, and a missing clip is skipped. With
  // interrupt the new clip takes the place of the channel's clip instead.
  if (!interrupt) {
    if (clip) m_ASEffect->PlayOneShot(clip, volumeScale);
    return;
  }
  m_ASEffect->SetLoop(false);
  m_ASEffect->SetClip(clip);
  m_ASEffect->SetVolume(volumeScale);
  m_ASEffect->Play();
}

// The type of the second argument picks the overload: true or false comes here, while 0.5f or no
// argument goes to the one-shot version. An int or a double converts equally well to both and does
// not compile.
void SoundManager::PlayEffect(SoundName soundName, bool /*loop: the channel always loops*/) {
  if (!m_ASEffectLoop) return;
  m_ASEffectLoop->SetClip(GetClip(soundName));
  m_ASEffectLoop->Play();
}

void SoundManager::StopEffectLoop() {
  if (m_ASEffectLoop) m_ASEffectLoop->Stop();
}

void SoundManager::StopEffect() {
  if (m_ASEffect) m_ASEffect->Stop();
}

void SoundManager::StopBGM() {
  if (m_ASBGM) m_ASBGM->Stop();
}

void SoundManager::Mute(bool IsMute) {
  for (auto* channel : {m_ASBGM.Get(), m_ASEffect.Get(), m_ASEffectLoop.Get()})
    if (channel) channel->SetMute(IsMute);
}

}  // namespace game
