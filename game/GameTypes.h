#pragma once
// Registers every component and record type of the engine and the game that
// templates may name, before any template is read (the boot, the tests and
// the type list for the content linter call it; calling it again is harmless).
namespace game {

void RegisterGameTypes();

}  // namespace game
