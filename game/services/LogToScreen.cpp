/*
 * Collects log messages and draws them in a debug window. Two lifetimes run side by side: the log
 * subscription lasts from Awake to OnDestroy, the drawer from OnEnable to OnDisable. A message
 * therefore reaches the list even while nothing is drawn, and m_DrawWindow decides whether an
 * enabled console shows its window.
 */
#include "game/services/LogToScreen.h"

#include <imgui.h>

#include "engine/debug/DebugGui.h"
#include "engine/render/Display.h"

namespace game {

namespace {

engine::Color ColorOf(engine::LogType type) {
  switch (type) {
    case engine::LogType::Error:
    case engine::LogType::Exception: return {1, 0, 0, 1};
    case engine::LogType::Warning: return {1, 0.92f, 0.016f, 1};
    default: return {1, 1, 1, 1};
  }
}

struct Label {
  const char* text;
  const char* tooltip;
};
const Label clearLabel{"Clear", "Clear the contents of the console."};
const Label collapseLabel{"Collapse", "Hide repeated messages."};
const Label saveReplayLabel{"Save replay", "Save the input of this session as a scenario that replays it."};
const Label closeLabel{"Close", "Hide Consolo."};

// The tooltip refers to the item drawn last, so the hover test must directly follow the button.
bool ToolbarButton(const Label& label) {
  const bool pressed = ImGui::Button(label.text);
  if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", label.tooltip);
  return pressed;
}

}  // namespace

// Shared by the class, so the frame-rate counter can place itself below the console without
// knowing the instance.
LogToScreen::Rect LogToScreen::windowRect;

const engine::TypeInfo& LogToScreen::StaticType() {
  static const engine::TypeInfo& t = engine::TypeRegistry::Define<LogToScreen>("LogToScreen")
                                         .Field("m_DrawWindow", &LogToScreen::m_DrawWindow)
                                         .Build();
  return t;
}

void LogToScreen::Awake() {
  // Messages arrive even while the console is hidden, so an error can open it.
  m_Subscription =
      engine::Log::Subscribe([this](const engine::LogMessage& m) { HandleLog(m.message, m.stackTrace, m.type); });
  const engine::Vec2 screen = engine::Display::ScreenSize();
  // Full width and a quarter of the height, in whole units: a height of 1082 gives 270.
  windowRect = {0, 0, screen.x, static_cast<float>(static_cast<int>(screen.y) / 4)};
}

void LogToScreen::OnEnable() {
  m_Drawer = engine::DebugGui::AddDrawer([this] { Draw(); });
}

void LogToScreen::OnDisable() { engine::DebugGui::RemoveDrawer(m_Drawer); }

void LogToScreen::OnDestroy() { engine::Log::Unsubscribe(m_Subscription); }

// An error reopens a closed window, but it does not enable a disabled component.
void LogToScreen::HandleLog(const std::string& message, const std::string& stackTrace, engine::LogType type) {
  if (!m_DrawWindow && (type == engine::LogType::Error || type == engine::LogType::Exception)) m_DrawWindow = true;
  logs.push_back({message, stackTrace, type});
}

std::vector<std::pair<std::string, engine::Color>> LogToScreen::VisibleLines() const {
  std::vector<std::pair<std::string, engine::Color>> lines;
  for (size_t i = 0; i < logs.size(); ++i) {
    const Log& log = logs[i];
    // Compares with the direct neighbour in the full list, by message text alone: A, A, B, A shows
    // as A, B, A.
    if (collapse && i > 0 && log.message == logs[i - 1].message) continue;
    const bool isError = log.type == engine::LogType::Error;
    lines.emplace_back(isError ? log.message + "\n" + log.stackTrace : log.message, ColorOf(log.type));
  }
  return lines;
}

void LogToScreen::Draw() {
  if (!m_DrawWindow) return;
  ImGuiStyle& style = ImGui::GetStyle();
  style.ScrollbarSize = 50;
  ImGui::PushFont(engine::DebugGui::Font(30));
  // Applied once only, so the window can be moved and resized afterwards.
  ImGui::SetNextWindowPos(ImVec2(windowRect.x, windowRect.y), ImGuiCond_Once);
  ImGui::SetNextWindowSize(ImVec2(windowRect.width, windowRect.height), ImGuiCond_Once);
  bool open = true;
  if (ImGui::Begin("Console###1", &open, ImGuiWindowFlags_NoCollapse)) {
    const ImVec2 pos = ImGui::GetWindowPos();
    // Copies the position back for the frame-rate counter; the size stays as set in Awake.
    windowRect.x = pos.x;
    windowRect.y = pos.y;
    // Space kept free below the list for the buttons. The negative child height means the rest of
    // the window minus this amount.
    const float toolbar = ImGui::GetFrameHeightWithSpacing() + 16;
    ImGui::BeginChild("list", ImVec2(0, -toolbar), false, ImGuiWindowFlags_HorizontalScrollbar);
    for (const auto& [text, colour] : VisibleLines())
      ImGui::TextColored(ImVec4(colour.r, colour.g, colour.b, colour.a), "%s", text.c_str());
    scrollPosition = {ImGui::GetScrollX(), ImGui::GetScrollY()};
    ImGui::EndChild();
    ImGui::PushFont(engine::DebugGui::Font(40));
    if (ToolbarButton(clearLabel)) Clear();
    ImGui::SameLine();
    if (ToolbarButton(collapseLabel)) ToggleCollapse();
    ImGui::SameLine();
    if (ToolbarButton(closeLabel)) m_DrawWindow = false;
    if (ReplaySaver()) {
      ImGui::SameLine();
      if (ToolbarButton(saveReplayLabel)) ReplaySaver()();
    }
    ImGui::PopFont();
  }
  // ImGui wants End even when Begin returned false, so it stands outside the block, as does the
  // matching PopFont.
  ImGui::End();
  ImGui::PopFont();
  if (!open) m_DrawWindow = false;
}

}  // namespace game
