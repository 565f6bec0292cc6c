#pragma once
// Points the engine's picture and font look-ups at the opened bundles: images
// in templates name their pictures, which come from bundle textures; the text
// faces come from bundle others (a face missing there keeps the system font).
namespace game {

void ConnectEngineToBundles();

}  // namespace game
