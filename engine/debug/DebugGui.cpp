/*
 * Draws an ImGui overlay on top of the game and feeds it the game's pointer and clock. Install
 * makes the context and hooks RenderFrame into the display; each call then prepares fonts and
 * atlas, passes input, runs the drawers between NewFrame and Render, and has DrawLists turn
 * ImGui's output into renderer triangles. The functions share one GuiState, where a non-null
 * context means installed. Shutdown removes the hooks before it destroys the context.
 */
#include "engine/debug/DebugGui.h"

#include <SDL.h>
#include <imgui.h>

#include <cmath>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Affine.h"
#include "engine/render/Display.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Raycaster.h"

namespace engine {
namespace {

// The fonts list in GuiState runs parallel to this one, and entry 1 is the default font, so keep
// at least two sizes.
constexpr float kFontSizes[] = {20, 30, 40};

struct GuiState {
  ImGuiContext* context = nullptr;
  int overlayId = 0;
  std::vector<std::pair<int, DebugGui::Drawer>> drawers;
  int nextDrawerId = 1;
  std::vector<ImFont*> fonts;
  Fonts::Bytes fontBytes;
  SDL_Texture* atlas = nullptr;
  uint64_t atlasGeneration = 0;
};

GuiState& State() {
  static GuiState state;
  return state;
}

Color FromPacked(ImU32 c) {
  // Red is in the lowest byte: 0x80FF0000 gives 0, 0, 255, 128, a half-transparent blue.
  return Color::FromBytes(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF), int((c >> 24) & 0xFF));
}

void BuildFonts() {
  GuiState& s = State();
  ImGuiIO& io = ImGui::GetIO();
  // The font bytes stay ours; the atlas must not free them.
  s.fontBytes = Fonts::BytesOf(Fonts::FaceFor(2).name);
  s.fonts.clear();
  for (float size : kFontSizes) {
    ImFontConfig config;
    config.FontDataOwnedByAtlas = false;
    ImFont* font = nullptr;
    if (s.fontBytes && !s.fontBytes->empty())
      font = io.Fonts->AddFontFromMemoryTTF(const_cast<uint8_t*>(s.fontBytes->data()), int(s.fontBytes->size()), size,
                                            &config);
    // ImGui's built-in font fills in at the same size, so each size has an entry and Font can
    // match by index.
    if (!font) {
      config.SizePixels = size;
      font = io.Fonts->AddFontDefault(&config);
    }
    s.fonts.push_back(font);
  }
  io.FontDefault = s.fonts[1];
}

SDL_Texture* AtlasTexture(Renderer& renderer) {
  GuiState& s = State();
  // A texture belongs to the renderer generation it was uploaded in; after a change, or a failed
  // upload, the atlas is uploaded again.
  if (s.atlas && s.atlasGeneration == renderer.Generation()) return s.atlas;
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
  // The surface only borrows the atlas pixels, so it must be done with before ClearTexData drops
  // them.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
  s.atlas = surface ? renderer.Upload(surface) : nullptr;
  s.atlasGeneration = renderer.Generation();
  SDL_FreeSurface(surface);
  // The texture has the pixels now; a later renderer has them built again.
  ImGui::GetIO().Fonts->ClearTexData();
  ImGui::GetIO().Fonts->SetTexID(static_cast<ImTextureID>(s.atlas));
  return s.atlas;
}

void FeedInput() {
  ImGuiIO& io = ImGui::GetIO();
  const Vec2 screen = Display::ScreenSize();
  io.DisplaySize = ImVec2(screen.x, screen.y);
  const float dt = Clock::Instance().UnscaledDeltaTime();
  // ImGui needs a positive time step, so a zero delta counts as 1/60 second.
  io.DeltaTime = dt > 0 ? dt : 1.0f / 60.0f;
  const Vec2 pointer = Input::PointerPosition();
  io.MousePos = ImVec2(pointer.x, screen.y - pointer.y);  // the GUI counts y downwards
  io.MouseDown[0] = Input::GetMouseButton(0);
}

// The GUI's pixels (y down from the stage top) to target pixels.
Affine2 GuiToTarget() {
  const Affine2 flip{1, 0, 0, -1, 0, Display::ScreenSize().y};
  return Compose(Display::ScreenToTarget(), flip);
}

void DrawLists(Renderer& renderer, const ImDrawData& data) {
  const Affine2 toTarget = GuiToTarget();
  // View and clip are saved here and put back at the end, so drawing after the overlay finds them
  // unchanged.
  const Affine2 savedView = renderer.View();
  renderer.SetView(toTarget);
  SDL_Rect stageClip;
  const bool hadClip = renderer.Clip(stageClip);
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  for (int n = 0; n < data.CmdListsCount; ++n) {
    const ImDrawList& list = *data.CmdLists[n];
    vertices.resize(size_t(list.VtxBuffer.Size));
    for (int i = 0; i < list.VtxBuffer.Size; ++i) {
      const ImDrawVert& v = list.VtxBuffer[i];
      vertices[size_t(i)] = {{v.pos.x, v.pos.y}, {v.uv.x, v.uv.y}, FromPacked(v.col)};
    }
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
      if (cmd.UserCallback || cmd.ElemCount == 0) continue;
      // The flip can swap top and bottom, hence the min below: corners (10.4, 200.5) and (50.9,
      // 100.2) give origin 10, 100 and size 41, 101.
      const Vec2 a = toTarget.Apply({cmd.ClipRect.x, cmd.ClipRect.y});
      const Vec2 b = toTarget.Apply({cmd.ClipRect.z, cmd.ClipRect.w});
      SDL_Rect clip{int(std::floor(std::min(a.x, b.x))), int(std::floor(std::min(a.y, b.y))),
                    int(std::ceil(std::abs(b.x - a.x))), int(std::ceil(std::abs(b.y - a.y)))};
      if (hadClip && !SDL_IntersectRect(&clip, &stageClip, &clip)) continue;
      renderer.SetClip(&clip);
      // Stored indices count from the command's VtxOffset: offset 100 and stored index 2 mean
      // vertex 102.
      indices.resize(cmd.ElemCount);
      for (unsigned i = 0; i < cmd.ElemCount; ++i)
        indices[i] = int(cmd.VtxOffset) + int(list.IdxBuffer[int(cmd.IdxOffset + i)]);
      // The view already maps to the target, so the triangles get an identity transform.
      renderer.DrawTriangles(static_cast<SDL_Texture*>(cmd.TextureId), Affine2{}, vertices, indices);
    }
  }
  renderer.SetClip(hadClip ? &stageClip : nullptr);
  renderer.SetView(savedView);
}

}  // namespace

void DebugGui::Install() {
  GuiState& s = State();
  if (s.context) return;
  IMGUI_CHECKVERSION();
  s.context = ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no layout file next to the game
  io.LogFilename = nullptr;
  s.overlayId = Display::AddOverlay([](Renderer& renderer) { RenderFrame(renderer); });
  // A touch on a GUI window belongs to the window, not to the game under it.
  EventSystem::Instance().SetRaycaster(
      [](Vec2 point) { return WantsPointer() ? std::vector<Node*>{} : RaycastAll(point); });
}

void DebugGui::Shutdown() {
  GuiState& s = State();
  if (!s.context) return;
  Display::RemoveOverlay(s.overlayId);
  EventSystem::Instance().SetRaycaster(nullptr);
  Renderer::DestroyTexture(s.atlas, s.atlasGeneration);
  s.atlas = nullptr;
  ImGui::DestroyContext(s.context);
  s.context = nullptr;
  // The fonts died with the context; an empty list makes RenderFrame build them anew after another
  // Install.
  s.fonts.clear();
  s.drawers.clear();
}

bool DebugGui::IsInstalled() { return State().context != nullptr; }

int DebugGui::AddDrawer(Drawer drawer) {
  GuiState& s = State();
  s.drawers.emplace_back(s.nextDrawerId, std::move(drawer));
  return s.nextDrawerId++;
}

void DebugGui::RemoveDrawer(int id) {
  std::erase_if(State().drawers, [id](const auto& entry) { return entry.first == id; });
}

// Picks the nearest built size: 34 is 14, 4 and 6 away from 20, 30 and 40, so it gets 30. On a
// tie, as with 25, the smaller wins. The result is null until a first frame with a drawer has
// built the fonts.
ImFont* DebugGui::Font(float pixelSize) {
  GuiState& s = State();
  ImFont* best = nullptr;
  float bestDistance = 1e9f;
  for (size_t i = 0; i < s.fonts.size(); ++i) {
    const float distance = std::abs(kFontSizes[i] - pixelSize);
    if (distance < bestDistance) {
      best = s.fonts[i];
      bestDistance = distance;
    }
  }
  return best;
}

// NewFrame refreshes the flag and runs only while there are drawers; without that check a last
// true would go on blocking touches.
bool DebugGui::WantsPointer() { return State().context && !State().drawers.empty() && ImGui::GetIO().WantCaptureMouse; }

void DebugGui::RenderFrame(Renderer& renderer) {
  GuiState& s = State();
  // With no overlay shown (a player's game) the fonts and their atlas, some
  // megabytes, are never made.
  if (!s.context || s.drawers.empty()) return;
  if (s.fonts.empty()) BuildFonts();
  // Has to come before NewFrame, which expects a built atlas.
  AtlasTexture(renderer);
  FeedInput();
  ImGui::NewFrame();
  // A drawer removed meanwhile still runs this once, and an added one waits for the next frame.
  const auto drawers = s.drawers;  // a step may add or remove steps
  for (const auto& [id, drawer] : drawers) drawer();
  ImGui::Render();
  DrawLists(renderer, *ImGui::GetDrawData());
}

}  // namespace engine
