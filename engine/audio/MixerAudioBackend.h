#pragma once
// Voices on SDL_mixer channels. A voice id carries its channel, so a channel
// reused by a later voice never answers for an earlier one. A long clip
// (music) plays on the mixer's one music stream, decoded as it sounds; while
// the stream is taken, another long clip is decoded whole onto a channel.
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class MixerAudioBackend final : public AudioBackend {
 public:
  // Opens the audio device; with none, logs once and opens SDL's dummy
  // driver (silent, same timing). nullptr if even that fails.
  static std::unique_ptr<MixerAudioBackend> Open();
  ~MixerAudioBackend() override;

  VoiceId Play(AudioClip& clip, bool loop, float volume) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  bool IsPlaying(VoiceId voice) const override;

 private:
  MixerAudioBackend();
  int FreeChannel();
  int ChannelOf(VoiceId voice) const;  // -1 unless the voice still owns it
  bool StreamBusy() const;

  std::vector<VoiceId> m_channelVoice;  // per channel, the voice last started there
  uint64_t m_serial = 1;
  VoiceId m_streamVoice = 0;  // the voice last started on the music stream
};

}  // namespace engine
