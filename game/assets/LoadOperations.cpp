/*
 * Builds scene templates into the current world, either at once or through an operation that is
 * polled until its request has finished.
 */
#include "game/assets/LoadOperations.h"

#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "game/core/BootNode.h"

namespace game {

engine::Node* LoadScene(const engine::Template& scene, LoadSceneMode mode) {
  if (mode == LoadSceneMode::Single) {
    // Fetched before the loop, because BootNode may itself create a root.
    const engine::Node* keep = BootNode();
    for (const auto& root : engine::World::Current().Roots())
      if (root.get() != keep) root->Destroy();
  }
  return scene.Instantiate(nullptr);
}

LoadLevelOperation::LoadLevelOperation(std::shared_ptr<engine::Bundle> bundle, const std::string& levelName,
                                       LoadSceneMode mode, std::function<void()> callBack)
    : m_Request(std::make_shared<AssetLoadRequest<engine::Template>>(std::move(bundle), levelName)),
      m_Mode(mode),
      m_CallBack(std::move(callBack)) {}

bool LoadLevelOperation::IsDown() {
  if (!m_Request->IsDone()) return false;
  // Set before building, so later polls repeat the callback but not the scene. A missing template
  // builds and destroys nothing, yet still counts as finished.
  if (!m_Built) {
    m_Built = true;
    if (auto scene = m_Request->Asset()) LoadScene(*scene, m_Mode);
  }
  if (m_CallBack) m_CallBack();
  return true;
}

}  // namespace game
