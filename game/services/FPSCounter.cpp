/*
 * Counts frames in Update and shows the rate through a debug drawer that exists only while the
 * component is enabled. The number stays 0 until the first interval has passed.
 */
#include "game/services/FPSCounter.h"

#include <imgui.h>

#include "engine/core/Clock.h"
#include "engine/debug/DebugGui.h"
#include "game/services/LogToScreen.h"

namespace game {

const engine::TypeInfo& FPSCounter::StaticType() {
  static const engine::TypeInfo& t = engine::TypeRegistry::Define<FPSCounter>("FPSCounter").Build();
  return t;
}

void FPSCounter::Update() {
  ++m_FrameUpdate;
  const float now = static_cast<float>(engine::Clock::Instance().RealtimeSinceStartup());
  const float elapsed = now - m_LastUpdateShowTime;
  if (elapsed >= m_UpdateShowDeltaTime) {
    m_FPS = static_cast<int>(m_FrameUpdate / elapsed);
    m_FrameUpdate = 0;
    m_LastUpdateShowTime = now;
  }
}

void FPSCounter::OnEnable() {
  m_Drawer = engine::DebugGui::AddDrawer([this] {
    // Below the console, whose title bar it would cover at the top.
    ImGui::SetNextWindowPos(ImVec2(0, LogToScreen::windowRect.y + LogToScreen::windowRect.height), ImGuiCond_Always,
                            ImVec2(0, 0));
    ImGui::Begin("##fps", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoInputs |
                     ImGuiWindowFlags_AlwaysAutoResize);
    ImGui::PushFont(engine::DebugGui::Font(40));
    ImGui::TextColored(ImVec4(0, 1, 0, 1), "%d", m_FPS);
    ImGui::PopFont();
    ImGui::End();
  });
}

// The drawer captures this, so it must be removed before the component goes away.
void FPSCounter::OnDisable() { engine::DebugGui::RemoveDrawer(m_Drawer); }

}  // namespace game
