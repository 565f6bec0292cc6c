#pragma once
// Which draws of a recorded frame cannot show on the software target: one
// wholly outside the target or its clip, or wholly painted over by a later
// opaque copy or fill, is left out of the replay.
#include <SDL_rect.h>

#include <cstdint>
#include <vector>

#include "engine/render/DrawCommand.h"

namespace engine {

// Every target pixel the command may change, before its clip (a superset).
SDL_Rect Reach(const DrawRecording& frame, const DrawCommand& c);

// hidden[i] is set for every command of the frame that would change no pixel.
void MarkHiddenCommands(const DrawRecording& frame, const SDL_Rect& target, std::vector<uint8_t>& hidden);

}  // namespace engine
