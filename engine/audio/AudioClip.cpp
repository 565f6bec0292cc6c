/*
 * Accepts a clip on its leading tags alone; damaged audio behind a good tag shows up only when a
 * backend decodes it.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/ClipDuration.h"
#include "engine/audio/MixerClip.h"
#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::FromEncoded(std::string name, std::vector<uint8_t> bytes) {
  if (!LooksLikeWav(bytes) && !LooksLikeOgg(bytes)) {
    Log::Error("Audio clip " + name + " is neither WAV nor Ogg");
    return nullptr;
  }
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->m_name = std::move(name);
  clip->m_bytes = std::move(bytes);
  return clip;
}

// Defined here because destroying m_impl needs the complete Impl, which MixerClip.h supplies.
AudioClip::~AudioClip() = default;

void AudioClip::SetImpl(std::unique_ptr<Impl> impl) { m_impl = std::move(impl); }

}  // namespace engine
