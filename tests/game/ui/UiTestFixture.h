#pragma once
// A headless run of the UI framework: a stage of a chosen screen size, the
// bundles with the real "UIRoot" template (plus the test's own prefabs), the
// tables and language loaded, and the UI root made and initialised.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "tests/game/support/UiGameFixture.h"

namespace game {
class UIRoot;
}

namespace uitest {

class UiTest : public gametest::UiGameFixture {
 protected:
  void TearDown() override;

  // Opens the stage, writes and opens the bundles, loads data and language, makes the UI root.
  game::UIRoot* StartUi(int width = 1080, int height = 1920, gametest::TestContent content = DefaultContent());
  static gametest::TestContent DefaultContent();

  // Builds a node tree from template JSON under parent (a world root for nullptr).
  engine::Node* Make(const std::string& json, engine::Node* parent = nullptr);

 private:
  std::vector<std::shared_ptr<const engine::Template>> m_templates;
};

}  // namespace uitest
