#pragma once
// The immediate-mode GUI of the debug overlays (Dear ImGui). Its draw lists go
// through our renderer as an overlay after the scene, so captures include
// them; its pointer comes from our input (touch 0).
#include <functional>

#include "engine/core/Math.h"

struct ImFont;

namespace engine {

class Renderer;

class DebugGui {
 public:
  // Creates the GUI context and hooks it into the display; idempotent.
  static void Install();
  static void Shutdown();
  static bool IsInstalled();

  // Drawing steps, run inside every GUI frame in the order added.
  using Drawer = std::function<void()>;
  static int AddDrawer(Drawer drawer);
  static void RemoveDrawer(int id);

  // A loaded font close to this pixel size (the skin uses 30 and 40).
  static ImFont* Font(float pixelSize);
  // True while the pointer is over a GUI window (the game may ignore the touch).
  static bool WantsPointer();

  // One GUI frame: input, drawing steps, draw lists through the renderer.
  static void RenderFrame(Renderer& renderer);
};

}  // namespace engine
