#pragma once
// SDL_mixer, loaded the first time sound is opened instead of with the
// program: the distribution's build links some sixty codec and synthesiser
// libraries, about 10 ms of every start, which a run without sound (headless)
// never needs. Only the calls the backend makes are looked up.
#include <SDL_mixer.h>

namespace engine {

struct MixerLibrary {
  decltype(&Mix_OpenAudio) OpenAudio;
  decltype(&Mix_CloseAudio) CloseAudio;
  decltype(&Mix_AllocateChannels) AllocateChannels;
  decltype(&Mix_GroupAvailable) GroupAvailable;
  decltype(&Mix_Volume) Volume;
  decltype(&Mix_PlayChannelTimed) PlayChannelTimed;
  decltype(&Mix_HaltChannel) HaltChannel;
  decltype(&Mix_Playing) Playing;
  decltype(&Mix_LoadWAV_RW) LoadWAV_RW;
  decltype(&Mix_FreeChunk) FreeChunk;
  decltype(&Mix_LoadMUS_RW) LoadMUS_RW;
  decltype(&Mix_FreeMusic) FreeMusic;
  decltype(&Mix_PlayMusic) PlayMusic;
  decltype(&Mix_HaltMusic) HaltMusic;
  decltype(&Mix_VolumeMusic) VolumeMusic;
  decltype(&Mix_PlayingMusic) PlayingMusic;
};

// The loaded library, or nullptr (and one error line, once) when it or one
// of its calls is missing.
const MixerLibrary* Mixer();

}  // namespace engine
