#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/ClipDuration.h"
#include "engine/audio/MixerClip.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kFrequency = 48000;
constexpr int kChunkSize = 1024;
constexpr int kInitialChannels = 16;
constexpr int kMaxChannels = 128;
constexpr int kChannelBits = 8;
// The music stream's voices carry this in place of a channel (above kMaxChannels).
constexpr int kStreamChannel = (1 << kChannelBits) - 1;
// Clips this long stream (the themes run half a minute; effects a few seconds).
constexpr double kStreamSeconds = 15;

bool OpenDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mixer()->OpenAudio(kFrequency, AUDIO_S16SYS, 2, kChunkSize) == 0) return true;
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

AudioClip::Impl& ImplOf(AudioClip& clip) {
  if (!clip.GetImpl()) clip.SetImpl(std::make_unique<AudioClip::Impl>());
  return *clip.GetImpl();
}

Mix_Chunk* Decoded(AudioClip& clip) {
  AudioClip::Impl& impl = ImplOf(clip);
  if (!impl.chunkTried) {
    impl.chunkTried = true;
    SDL_RWops* rw = SDL_RWFromConstMem(clip.Bytes().data(), int(clip.Bytes().size()));
    impl.chunk = rw ? Mixer()->LoadWAV_RW(rw, 1) : nullptr;
    if (!impl.chunk) Log::Error("Audio clip " + clip.Name() + " cannot be decoded: " + Mix_GetError());
  }
  return impl.chunk;
}

// Decoding the whole of a long clip costs tens of milliseconds and megabytes;
// the mixer's music stream decodes it as it plays instead.
Mix_Music* Streamed(AudioClip& clip) {
  AudioClip::Impl& impl = ImplOf(clip);
  if (!impl.musicTried) {
    impl.musicTried = true;
    SDL_RWops* rw = SDL_RWFromConstMem(clip.Bytes().data(), int(clip.Bytes().size()));
    impl.music = rw ? Mixer()->LoadMUS_RW(rw, 1) : nullptr;
    if (!impl.music)
      Log::Warning("Audio clip " + clip.Name() + " cannot be streamed (" + Mix_GetError() + "); decoding it whole");
  }
  return impl.music;
}

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open() {
  if (!Mixer()) return nullptr;  // logged; the game runs silent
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

MixerAudioBackend::MixerAudioBackend() {
  m_channelVoice.assign(size_t(Mixer()->AllocateChannels(kInitialChannels)), 0);
}

MixerAudioBackend::~MixerAudioBackend() {
  Mixer()->HaltMusic();
  Mixer()->HaltChannel(-1);
  Mixer()->CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerAudioBackend::FreeChannel() {
  int channel = Mixer()->GroupAvailable(-1);
  if (channel >= 0 || int(m_channelVoice.size()) >= kMaxChannels) return channel;
  const int before = int(m_channelVoice.size());
  m_channelVoice.resize(size_t(Mixer()->AllocateChannels(std::min(before * 2, kMaxChannels))), 0);
  return int(m_channelVoice.size()) > before ? before : -1;
}

int MixerAudioBackend::ChannelOf(VoiceId voice) const {
  const size_t channel = size_t(voice & ((1u << kChannelBits) - 1));
  return voice != 0 && channel < m_channelVoice.size() && m_channelVoice[channel] == voice ? int(channel) : -1;
}

VoiceId MixerAudioBackend::Play(AudioClip& clip, bool loop, float volume) {
  if (!StreamBusy() && EncodedDuration(clip.Bytes()) >= kStreamSeconds)
    if (Mix_Music* music = Streamed(clip)) {
      Mixer()->VolumeMusic(MixVolume(volume));  // before it starts: no loud first samples
      if (Mixer()->PlayMusic(music, loop ? -1 : 1) == 0)
        return m_streamVoice = (m_serial++ << kChannelBits) | kStreamChannel;
    }
  Mix_Chunk* chunk = Decoded(clip);
  if (!chunk) return 0;
  const int channel = FreeChannel();
  if (channel < 0) {
    Log::Warning("All audio channels are busy; " + clip.Name() + " is not played");
    return 0;
  }
  Mixer()->Volume(channel, MixVolume(volume));  // before it starts: no loud first samples
  if (Mixer()->PlayChannelTimed(channel, chunk, loop ? -1 : 0, -1) < 0) return 0;
  const VoiceId voice = (m_serial++ << kChannelBits) | VoiceId(channel);
  m_channelVoice[size_t(channel)] = voice;
  return voice;
}

bool MixerAudioBackend::StreamBusy() const { return m_streamVoice != 0 && Mixer()->PlayingMusic(); }

void MixerAudioBackend::Stop(VoiceId voice) {
  if (voice != 0 && voice == m_streamVoice) {
    Mixer()->HaltMusic();
    m_streamVoice = 0;
    return;
  }
  const int channel = ChannelOf(voice);
  if (channel < 0) return;
  Mixer()->HaltChannel(channel);
  m_channelVoice[size_t(channel)] = 0;
}

void MixerAudioBackend::SetVolume(VoiceId voice, float volume) {
  if (voice != 0 && voice == m_streamVoice) Mixer()->VolumeMusic(MixVolume(volume));
  if (const int channel = ChannelOf(voice); channel >= 0) Mixer()->Volume(channel, MixVolume(volume));
}

bool MixerAudioBackend::IsPlaying(VoiceId voice) const {
  if (voice != 0 && voice == m_streamVoice) return Mixer()->PlayingMusic();
  const int channel = ChannelOf(voice);
  return channel >= 0 && Mixer()->Playing(channel);
}

}  // namespace engine
