// The pictures decoded ahead for the real level 10: those its template names,
// and those only its code shows (the phone pop-up's body, screen and panel),
// but neither its hints (shown only when asked for) nor another level's.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/driver/GameSession.h"
#include "app/driver/Player.h"
#include "game/level/LevelPictures.h"
#include "tests/support/HeadlessGame.h"

namespace {

TEST(Level10PicturesAheadTest, CodeShownPicturesComeAlongButNotHintsOrOtherLevels) {
  app::GameSession session(testsupport::HeadlessOptions());
  app::Player player(session);
  ASSERT_NE(testsupport::MainScreen(player), nullptr);
  const std::vector<std::string> names = game::LevelPictures::PictureNamesOf(10);
  auto has = [&](const char* name) { return std::binary_search(names.begin(), names.end(), name); };
  for (const char* shown : {"L10Park", "L10PhoneBody", "L10PhoneScreen", "L10PhonePanel", "L10A0"})
    EXPECT_TRUE(has(shown)) << shown;
  for (const char* notAhead : {"L10H0", "L10H4", "L1A0", "L100"}) EXPECT_FALSE(has(notAhead)) << notAhead;
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
}

}  // namespace
