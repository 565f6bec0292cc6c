#pragma once
// The banner ad beside the result and pause windows, reached through the ad manager.
namespace game::banner {

// True when a banner is shown.
bool Show();
void Hide();

}  // namespace game::banner
