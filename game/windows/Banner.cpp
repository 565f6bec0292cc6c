/*
 * Forwards both calls to the ad manager; Show returns its answer.
 */
#include "game/windows/Banner.h"

#include "game/ads/AdManager.h"

namespace game::banner {

bool Show() { return AdManager::Instance()->ShowBannerMed(); }
void Hide() { AdManager::Instance()->HideBannerMed(); }

}  // namespace game::banner
