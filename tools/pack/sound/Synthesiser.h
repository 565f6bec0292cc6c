#pragma once
// Renders a parsed recipe to samples: every note is its own oscillator,
// envelope and filter, mixed into the voice's place; the mix is then scaled
// so that its loudest sample sits at the recipe's peak (never clipping).
#include <vector>

#include "tools/pack/sound/SoundRecipe.h"

namespace pack {

struct RenderedSound {
  int rate = 44100;
  int channels = 1;
  std::vector<float> samples;  // interleaved, within [-peak, peak]
};

// False with a message when the recipe is silent or too long to hold.
bool RenderRecipe(const SoundRecipe& recipe, RenderedSound& sound, std::string& error);

}  // namespace pack
