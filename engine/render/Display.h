#pragma once
// The screen the game draws on: a real SDL window (resizable, high-DPI aware,
// GPU renderer where available) or, headless, an offscreen surface drawn by
// SDL's software renderer (deterministic pixels).
//
// The stage keeps the aspect of the size asked for at open (9:16 by default)
// and is letterboxed inside whatever size the window is given later. Screen
// coordinates are stage pixels at open time, origin bottom-left, y up.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/RunOptions.h"

struct SDL_Window;

namespace engine {

class Renderer;

// Stage pixels read back from the target, rows top to bottom, RGBA bytes.
struct PixelBuffer {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  // x from the left, y from the bottom (screen convention).
  Color At(int x, int y) const;
};

class Display {
 public:
  // Opens the window (or the offscreen surface when headless, or when no
  // window can be made); reopening closes the previous display first.
  static bool Open(const RunOptions& options);
  static void Close();
  static bool IsOpen();
  static bool IsHeadless();

  static Vec2 ScreenSize();  // stage pixels; the requested size when closed
  static float DpiScale();   // drawable pixels per window point
  // SDL window coordinates (points, y down) to screen coordinates.
  static Vec2 WindowToScreen(Vec2 windowPoint);
  // Screen coordinates to target pixels (y down), for overlays.
  static Affine2 ScreenToTarget();
  static SDL_Window* Window();
  static Renderer* GetRenderer();

  // Saves the stage at the end of this frame: JPEG for .jpg/.jpeg, else PNG.
  // The pixels are read in that frame and encoded on a writer thread; the
  // file is whole on disk once FinishCaptures returns (Close waits too, and
  // headless, the next frame does).
  static void RequestCapture(std::string path);
  static bool CapturePending();
  static void FinishCaptures();
  static bool CapturesWriting();  // the writer has not finished yet

  // Drawn after the scene each rendered frame (debug GUI); returns an id.
  using Overlay = std::function<void(Renderer&)>;
  static int AddOverlay(Overlay overlay);
  static void RemoveOverlay(int id);

  // Frame phases (InstallRendering hooks them in).
  // Skipped headless unless a capture is pending (or SetDrawHeadless); in a
  // window, a frame whose draws match the one on screen is neither drawn nor
  // presented again.
  static void RenderFrame();
  static void SetDrawHeadless(bool draw);  // benchmarks time the drawing headless
  static void EndFrame();                  // writes captures, presents
  // Draws the scene and overlays now, headless or not (tests, benchmarks).
  static void DrawNow();
  static bool ReadStage(PixelBuffer& out);

  static uint64_t FramesRendered();
  static uint64_t FramesSkipped();  // unchanged window frames not drawn again
};

// Hooks the display into the frame loop's render and end-of-frame phases (once).
void InstallRendering();

}  // namespace engine
