/*
 * Brings the UI up for a test in a fixed order, stage, bundles, data and then the root, and holds
 * on to each template parsed from JSON until teardown.
 */
#include "tests/game/ui/UiTestFixture.h"

#include "game/ui/UIRoot.h"

namespace uitest {

void UiTest::TearDown() {
  m_templates.clear();
  UiGameFixture::TearDown();
}

gametest::TestContent UiTest::DefaultContent() {
  gametest::TestContent content = gametest::TestContent::Default();
  content.AddShippedTemplate("UIRoot");
  return content;
}

game::UIRoot* UiTest::StartUi(int width, int height, gametest::TestContent content) {
  OpenStage(width, height);
  OpenBundles(content, gametest::kUiBundles);
  LoadData();
  return game::CreateUIRoot();
}

engine::Node* UiTest::Make(const std::string& json, engine::Node* parent) {
  auto parsed = engine::Template::Parse(json, "test template");
  // EXPECT records the failure but does not return, so the null check below is what keeps
  // Instantiate from being reached.
  EXPECT_TRUE(parsed) << json;
  if (!parsed) return nullptr;
  m_templates.push_back(parsed);
  return parsed->Instantiate(parent);
}

}  // namespace uitest
