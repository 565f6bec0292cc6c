// Bundle bytes from anywhere: opening and loading every asset must never
// crash, leak or read out of bounds, whatever the zip claims.
#include <cstddef>
#include <cstdint>

#include "engine/assets/Bundle.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/render/Sprite.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetQuiet(true);
  auto bundle = engine::Bundle::FromMemory("fuzz", std::vector<uint8_t>(data, data + size));
  if (!bundle) return 0;
  bundle->LoadAll<engine::TextAsset>();
  bundle->LoadAll<engine::Template>();
  bundle->LoadAll<engine::Sprite>();
  bundle->LoadAll<engine::AudioClip>();
  bundle->LoadAll<engine::FontAsset>();
  return 0;
}
