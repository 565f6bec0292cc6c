#pragma once
// Registers the hint, pause, settings, confirm and achievement windows so
// that their templates can name them. Call once before any template is parsed.
namespace game {

void RegisterPopWindowTypes();

}  // namespace game
