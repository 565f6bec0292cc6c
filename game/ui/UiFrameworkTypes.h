#pragma once
// Registers the component types of the UI framework and its helpers (panel
// bases, the UI root, sprite-frame animation, world-position pinning) so that
// templates can use them. Call once before any template is parsed.
namespace game {

void RegisterUiFrameworkTypes();

}  // namespace game
