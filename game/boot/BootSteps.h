#pragma once
// Boot steps that reach into the subsystems above the boot (the UI root, the
// window manager, the ad services, the game window), in one place so that
// GameManager keeps the fixed boot order without knowing them.
namespace game::bootsteps {

// Loads the "UIRoot" template from prefabs, instantiates it and initialises its UIRoot.
void InitUIRoot();
void InitWindowManager();
void InitAdManager();
// Opens Window_Game.
void OpenGameWindow();
// Tells the player with a top message each time saving starts failing.
void WatchSaving();

}  // namespace game::bootsteps
