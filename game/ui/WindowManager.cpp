/*
 * Opening looks the name up in m_WindowDic and builds the window only when Find gives null. OnOpen
 * therefore runs at every opening, while Init runs once per built window and before its first
 * OnOpen.
 */
#include "game/ui/WindowManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "game/assets/AssetBundleManager.h"
#include "game/core/BootNode.h"
#include "game/ui/UIRoot.h"

namespace game {

WindowManager* WindowManager::Instance() { return AttachedSingleton<WindowManager>(); }

WindowBase* WindowManager::OpenWindowBase(WindowName windowName) {
  WindowBase* window = Find(windowName);
  if (!window && !(window = Create(windowName))) return nullptr;
  window->OnOpen();
  return window;
}

WindowBase* WindowManager::Find(WindowName windowName) const {
  auto it = m_WindowDic.find(windowName);
  return it != m_WindowDic.end() ? it->second.Get() : nullptr;
}

WindowBase* WindowManager::Create(WindowName windowName) {
  const std::string name(WindowNameText(windowName));
  auto windowTemplate = AssetBundleManager::Instance()->LoadAsset<engine::Template>(AssetBundleNames::prefabs, name);
  engine::Node* node = windowTemplate ? windowTemplate->Instantiate(nullptr) : nullptr;
  WindowBase* window = node ? node->GetComponent<WindowBase>() : nullptr;
  if (!window) {
    engine::Log::Error("WindowManager: window " + name + " cannot be made: its template is missing or has no window");
    // A template without a WindowBase has already produced a node, so it is destroyed here rather
    // than left behind in the world.
    if (node) node->Destroy();
    return nullptr;
  }
  const UIRoot* root = UIRoot::Instance();
  const size_t depth = static_cast<size_t>(window->m_Depth);
  // The window's layer is the index into the root's panels. With no panel at that index the error
  // is logged, but the window is still registered, initialised and returned.
  engine::Node* panel = root && depth < root->m_WindowPanels.size() ? root->m_WindowPanels[depth].Get() : nullptr;
  if (panel)
    node->SetParent(panel, false);
  else
    engine::Log::Error("WindowManager: no window panel " + std::to_string(depth) + " for " + name);
  // Stored before Init, so a lookup by name made during Init finds this window instead of building
  // a second one.
  m_WindowDic[windowName] = window;
  window->m_WindowName = windowName;
  window->Init();
  return window;
}

void WindowManager::CloseWindow(WindowName windowName) {
  if (WindowBase* window = Find(windowName)) window->OnClose();
}

void WindowManager::LogWrongType(WindowName windowName) {
  engine::Log::Error("WindowManager: window " + std::string(WindowNameText(windowName)) +
                     " is not of the class asked for");
}

}  // namespace game
