/*
 * Draws a debug button while the component is enabled and saves a screen capture when it is
 * pressed. Enabling registers the drawer and disabling removes it, so Shoot hides the button by
 * disabling its own component. ScheduleManager then runs the capture on the next frame and enables
 * the component again later.
 */
#include "game/services/ScreenShot.h"

#include <imgui.h>

#include <chrono>
#include <ctime>

#include "engine/debug/DebugGui.h"
#include "engine/platform/Platform.h"
#include "engine/render/Display.h"
#include "game/services/LogToScreen.h"
#include "game/services/ScheduleManager.h"

namespace game {

const engine::TypeInfo& ScreenShot::StaticType() {
  static const engine::TypeInfo& t = engine::TypeRegistry::Define<ScreenShot>("ScreenShot").Build();
  return t;
}

void ScreenShot::OnEnable() {
  // The drawer captures this, so it may stay registered only as long as the component lives; the
  // id kept here lets OnDisable remove it.
  m_Drawer = engine::DebugGui::AddDrawer([this] {
    const engine::Vec2 screen = engine::Display::ScreenSize();
    // Below the console, whose close button it would cover at the top.
    ImGui::SetNextWindowPos(ImVec2(screen.x, LogToScreen::windowRect.y + LogToScreen::windowRect.height),
                            ImGuiCond_Always, ImVec2(1, 0));
    ImGui::Begin("##shot", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_AlwaysAutoResize);
    ImGui::PushFont(engine::DebugGui::Font(40));
    if (ImGui::Button("Shot")) Shoot();
    ImGui::PopFont();
    ImGui::End();
  });
}

void ScreenShot::OnDisable() { engine::DebugGui::RemoveDrawer(m_Drawer); }

void ScreenShot::Shoot() {
  SetEnabled(false);
  // The component may be destroyed during the wait, so the later callback holds a handle and tests
  // it instead of using this.
  engine::Handle<ScreenShot> self(this);
  ScheduleManager::Instance()->DelayFrame([] {
    engine::Display::RequestCapture(engine::Platform::Instance().PersistentDataPath() + "/" + CaptureFileName());
  });
  ScheduleManager::Instance()->DelayTime(0.1f, [self] {
    if (self) self->SetEnabled(true);
  });
}

std::string ScreenShot::CaptureFileName() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto sinceEpoch = now.time_since_epoch();
  const auto subSecond = sinceEpoch - std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch);
  // At 01:00:00.5 local time this gives 3600 x 10,000,000 + 5,000,000 = 36005000000. The date has
  // no part in it.
  const long long ticks =
      (static_cast<long long>(local.tm_hour) * 3600 + local.tm_min * 60 + local.tm_sec) * 10000000LL +
      std::chrono::duration_cast<std::chrono::nanoseconds>(subSecond).count() / 100;
  return std::to_string(ticks) + ".png";
}

}  // namespace game
