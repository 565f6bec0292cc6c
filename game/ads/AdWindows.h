#pragma once
// What the ad manager needs of the UI: the loading veil, whether a window is
// open, the pause window and the confirm window's two notices. Windows are
// reached through the window manager by WindowName; the confirm window's
// notices through the handlers "ShowLackNet" and "ShowLackAD" it publishes
// by name, so the ad manager needs nothing of that window's header.
#include "game/ui/WindowName.h"

namespace game::adwindows {

// The UI root's loading veil is a hit target (input is blocked).
bool IsInputBlocked();
// The window exists and is open (its node is active).
bool IsOpen(WindowName windowName);
void OpenPause();
void ClosePause();
// Opens the confirm window with its no-network / no-video notice.
void ShowLackNet();
void ShowLackAD();

}  // namespace game::adwindows
