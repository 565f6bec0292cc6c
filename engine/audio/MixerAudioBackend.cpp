#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/MixerClip.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kFrequency = 48000;
constexpr int kChunkSize = 1024;
constexpr int kInitialChannels = 16;
constexpr int kMaxChannels = 128;
constexpr int kChannelBits = 8;

bool OpenDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kChunkSize) == 0) return true;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

// Sound drivers that find no device write their own lines straight to the
// error stream (a block of them on a machine without sound); the one line
// logged after a failure says all a player needs. The stream is held shut
// only while the device is probed at start.
bool OpenDeviceQuietly() {
  std::fflush(stderr);
  const int saved = ::dup(STDERR_FILENO);
  const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (saved < 0 || devNull < 0) {
    if (saved >= 0) ::close(saved);
    if (devNull >= 0) ::close(devNull);
    return OpenDevice();
  }
  ::dup2(devNull, STDERR_FILENO);
  ::close(devNull);
  const bool opened = OpenDevice();
  std::fflush(stderr);
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  return opened;
}

int MixVolume(float volume) { return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

Mix_Chunk* Decoded(AudioClip& clip) {
  if (!clip.GetImpl()) {
    SDL_RWops* rw = SDL_RWFromConstMem(clip.Bytes().data(), int(clip.Bytes().size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) Log::Error("Audio clip " + clip.Name() + " cannot be decoded: " + Mix_GetError());
    clip.SetImpl(std::make_unique<AudioClip::Impl>(chunk));
  }
  return clip.GetImpl()->chunk;
}

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open() {
  if (!OpenDeviceQuietly()) {
    Log::Warning(std::string("No audio device (") + Mix_GetError() + "); sound is silent");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (!OpenDevice()) {
      Log::Error(std::string("Even the silent audio driver failed: ") + Mix_GetError());
      return nullptr;
    }
  }
  return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend());
}

MixerAudioBackend::MixerAudioBackend() { m_channelVoice.assign(size_t(Mix_AllocateChannels(kInitialChannels)), 0); }

MixerAudioBackend::~MixerAudioBackend() {
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerAudioBackend::FreeChannel() {
  int channel = Mix_GroupAvailable(-1);
  if (channel >= 0 || int(m_channelVoice.size()) >= kMaxChannels) return channel;
  const int before = int(m_channelVoice.size());
  m_channelVoice.resize(size_t(Mix_AllocateChannels(std::min(before * 2, kMaxChannels))), 0);
  return int(m_channelVoice.size()) > before ? before : -1;
}

int MixerAudioBackend::ChannelOf(VoiceId voice) const {
  const size_t channel = size_t(voice & ((1u << kChannelBits) - 1));
  return voice != 0 && channel < m_channelVoice.size() && m_channelVoice[channel] == voice ? int(channel) : -1;
}

VoiceId MixerAudioBackend::Play(AudioClip& clip, bool loop, float volume) {
  Mix_Chunk* chunk = Decoded(clip);
  if (!chunk) return 0;
  const int channel = FreeChannel();
  if (channel < 0) {
    Log::Warning("All audio channels are busy; " + clip.Name() + " is not played");
    return 0;
  }
  Mix_Volume(channel, MixVolume(volume));  // before it starts: no loud first samples
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return 0;
  const VoiceId voice = (m_serial++ << kChannelBits) | VoiceId(channel);
  m_channelVoice[size_t(channel)] = voice;
  return voice;
}

void MixerAudioBackend::Stop(VoiceId voice) {
  const int channel = ChannelOf(voice);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  m_channelVoice[size_t(channel)] = 0;
}

void MixerAudioBackend::SetVolume(VoiceId voice, float volume) {
  if (const int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

bool MixerAudioBackend::IsPlaying(VoiceId voice) const {
  const int channel = ChannelOf(voice);
  return channel >= 0 && Mix_Playing(channel);
}

}  // namespace engine
