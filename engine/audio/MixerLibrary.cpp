/*
 * Loads SDL_mixer at run time and fills a table of function pointers that the backend calls
 * through. Mixer triggers the load on its first call, and Load looks up each needed function by
 * name. The table is handed out only when complete, so callers check one pointer rather than each
 * entry.
 */
#include "engine/audio/MixerLibrary.h"

#include <dlfcn.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kLibraryName = "libSDL2_mixer-2.0.so.0";

template <class Function>
bool Find(void* library, const char* name, Function& out, std::string& missing) {
  out = reinterpret_cast<Function>(dlsym(library, name));
  if (!out) missing = name;
  return out != nullptr;
}

bool Load(MixerLibrary& m) {
  // RTLD_NOW resolves the library's symbols here, so an unresolved function fails the load instead
  // of a later call; RTLD_LOCAL keeps its symbols out of lookups by libraries loaded afterwards.
  void* library = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    Log::Error(std::string("Sound: cannot load ") + kLibraryName + " (" + dlerror() + ")");
    return false;
  }
  std::string missing;
  // The chain stops at the first failed lookup, so missing names exactly that function.
  const bool all =
      Find(library, "Mix_OpenAudio", m.OpenAudio, missing) && Find(library, "Mix_CloseAudio", m.CloseAudio, missing) &&
      Find(library, "Mix_AllocateChannels", m.AllocateChannels, missing) &&
      Find(library, "Mix_GroupAvailable", m.GroupAvailable, missing) &&
      Find(library, "Mix_Volume", m.Volume, missing) &&
      Find(library, "Mix_PlayChannelTimed", m.PlayChannelTimed, missing) &&
      Find(library, "Mix_HaltChannel", m.HaltChannel, missing) && Find(library, "Mix_Playing", m.Playing, missing) &&
      Find(library, "Mix_LoadWAV_RW", m.LoadWAV_RW, missing) && Find(library, "Mix_FreeChunk", m.FreeChunk, missing) &&
      Find(library, "Mix_LoadMUS_RW", m.LoadMUS_RW, missing) && Find(library, "Mix_FreeMusic", m.FreeMusic, missing) &&
      Find(library, "Mix_PlayMusic", m.PlayMusic, missing) && Find(library, "Mix_HaltMusic", m.HaltMusic, missing) &&
      Find(library, "Mix_VolumeMusic", m.VolumeMusic, missing) &&
      Find(library, "Mix_PlayingMusic", m.PlayingMusic, missing);
  if (!all) Log::Error(std::string("Sound: ") + kLibraryName + " has no " + missing);
  return all;  // the library stays loaded for the rest of the run
}

}  // namespace

const MixerLibrary* Mixer() {
  static MixerLibrary library;
  // Initialised once, so a failed load is remembered too: later calls return nullptr without
  // trying or logging again.
  static const bool loaded = Load(library);
  return loaded ? &library : nullptr;
}

}  // namespace engine
