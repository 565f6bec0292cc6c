#pragma once
// Starts the game. Call once, after the engine's platform is initialised
// (engine::InstallPlatform) and with the game's world current: it points the
// save file at the platform's persistent folder and creates the boot node
// with GameManager, which opens the bundles and, frames later, runs the boot.
namespace engine {
class Node;
}

namespace game {

engine::Node* Boot();

}  // namespace game
