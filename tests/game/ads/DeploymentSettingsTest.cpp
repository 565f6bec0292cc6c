// Deployment values come from Deployment.json in the persistent folder: ids
// default to empty, links to the game's own pages, and a bad file or member
// gives one error line and the default.
#include <gtest/gtest.h>

#include "game/ads/DeploymentSettings.h"
#include "tests/game/support/GameFixture.h"

namespace game {
namespace {

class DeploymentSettingsTest : public gametest::GameFixture {};

TEST_F(DeploymentSettingsTest, FileValuesOverDefaultsWithOneErrorPerBadPart) {
  struct Case {
    const char* name;
    const char* text;  // nullptr: no file
    std::string adMobId, likeUrl;
    size_t errors;
  };
  const DeploymentSettings d;
  const Case cases[] = {
      {"no file", nullptr, "", d.LikeUrl, 0},
      {"set", R"({"AdMobID": "app-7", "LikeUrl": "https://closecall.example.com/r"})", "app-7",
       "https://closecall.example.com/r", 0},
      {"wrong type", R"({"AdMobID": 7, "LikeUrl": "https://closecall.example.com/r"})", "",
       "https://closecall.example.com/r", 1},
      {"not JSON", "AdMobID=7", "", d.LikeUrl, 1},
  };
  EXPECT_TRUE(d.AdMobID.empty() && d.VideoAdGameId.empty() && d.ByteDanceRewardVideoID.empty());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(DataFile(DeploymentSettings::kFileName));
    if (c.text) WriteBytes(DeploymentSettings::kFileName, c.text);
    errors.clear();
    DeploymentSettings::Reload();
    const DeploymentSettings& s = DeploymentSettings::Get();
    EXPECT_EQ(s.AdMobID, c.adMobId);
    EXPECT_EQ(s.LikeUrl, c.likeUrl);
    EXPECT_EQ(errors.size(), c.errors);
  }
  DeploymentSettings::Reload();
}

}  // namespace
}  // namespace game
