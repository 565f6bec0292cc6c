#pragma once
// Boot steps of subsystems that later parts of the game provide (the UI root,
// the window manager, the ad services, the game window). GameManager calls
// them in their fixed place in the boot order; until a subsystem exists its
// step logs one line and the boot goes on.
namespace game::bootsteps {

// Loads the "UIRoot" template from prefabs, instantiates it and initialises its UIRoot.
void InitUIRoot();
void InitWindowManager();
void InitAdManager();
// Opens Window_Game.
void OpenGameWindow();

}  // namespace game::bootsteps
