#pragma once
// Ctrl-C and SIGTERM end a headless run in an orderly way (its temporary
// data folder is removed) instead of killing it where it stands.
namespace app {

// Installs the SIGINT and SIGTERM handlers (a windowed run leaves them to SDL).
void CatchInterrupts();
bool Interrupted();

// Thrown out of a scenario's frames once interrupted.
struct InterruptedRun {};

}  // namespace app
