#pragma once
// Registration and frame hooks of the UI module.
namespace engine {

// Registers every UI component type that templates may use (the app and the
// content linter call this once).
void RegisterUiTypes();

// Rendering hooks (see InstallRendering) plus the layout phase: canvas fit
// and pending layout rebuilds.
void InstallUi();

}  // namespace engine
