/*
 * Keeps the one display of the program and takes each frame from the scene to the screen or to a
 * capture file. A frame is recorded first, then compared with the last one replayed, and only
 * replayed through SDL when something differs or a capture wants it. RenderFrame and EndFrame work
 * as a pair: the first notes in the shared state whether it drew, and the second reads captures
 * back and presents only if it did. Captured pixels are handed to a writer thread, which has to be
 * joined before another starts or the display closes.
 */
#include "engine/render/Display.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>

#include "engine/core/FileIo.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/Affine.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Checked between pictures, so a single large one can still overrun these 3 ms.
constexpr double kUploadBudgetSeconds = 0.003;

struct StageRect {
  int x = 0, y = 0, w = 1, h = 1;
};

// Either window or surface is set while the display is open, and sdl draws into that one. The
// renderer works on sdl, so it has to go before sdl does.
struct DisplayState {
  bool open = false;
  bool headless = true;
  bool videoInitialised = false;
  Vec2 screen{450, 800};
  float dpi = 1;
  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<Renderer> renderer;
  std::vector<std::string> captures;
  std::vector<std::pair<int, Display::Overlay>> overlays;
  int nextOverlayId = 1;
  bool renderedThisFrame = false;
  bool drawHeadless = false;
  uint64_t framesRendered = 0, framesSkipped = 0;
  // What the frame on screen was drawn with besides the recorded draws.
  Color presentedBackground{-1, -1, -1, -1};
  // A real stage is at least 1 by 1, so this start value matches none and the first frame is
  // drawn.
  StageRect presentedStage{-1, -1, -1, -1};
  // Set by SDL's event watch: the window was exposed, resized or lost its target.
  std::atomic<bool> windowChanged{true};
  std::thread captureWriter;  // encodes the last frame's captures
  std::atomic<bool> captureWritten{true};
};

DisplayState& State() {
  static DisplayState state;
  return state;
}

// The largest rectangle of the stage's aspect inside the drawable, centred.
StageRect CurrentStage() {
  DisplayState& s = State();
  int w = int(s.screen.x), h = int(s.screen.y);
  if (s.sdl) SDL_GetRendererOutputSize(s.sdl, &w, &h);
  // The tighter axis decides. A 450x800 stage in a 1000x800 drawable gives min(2.22, 1) = 1, so it
  // stays 450x800 and starts at x = (1000 - 450) / 2 = 275, with bars left and right.
  const float scale = std::min(w / s.screen.x, h / s.screen.y);
  StageRect r;
  r.w = std::max(1, int(std::lround(s.screen.x * scale)));
  r.h = std::max(1, int(std::lround(s.screen.y * scale)));
  r.x = (w - r.w) / 2;
  r.y = (h - r.h) / 2;
  return r;
}

// SDL may call a watch on whichever thread adds the event, so this only sets an atomic flag. The
// return value of a watch is ignored.
int WatchWindowEvents(void*, SDL_Event* event) {
  if (event->type == SDL_WINDOWEVENT || event->type == SDL_RENDER_TARGETS_RESET ||
      event->type == SDL_RENDER_DEVICE_RESET)
    State().windowChanged = true;
  return 0;
}

bool OpenWindow(const RunOptions& options) {
  DisplayState& s = State();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(std::string("Display: no video (") + SDL_GetError() + "), drawing offscreen");
    return false;
  }
  // Set before the window is tried: if a later step fails and drawing goes offscreen, Close still
  // has to quit the video subsystem.
  s.videoInitialised = true;
  // SDL reads this hint when a texture is created, so it has to be set before any texture is made;
  // "1" asks for linear filtering.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  s.window = SDL_CreateWindow("Close Call", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.windowWidth,
                              options.windowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!s.window) {
    Log::Error(std::string("Display: cannot open a window (") + SDL_GetError() + "), drawing offscreen");
    return false;
  }
  s.sdl = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_ACCELERATED);
  if (!s.sdl) s.sdl = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
  if (!s.sdl) {
    Log::Error(std::string("Display: no renderer (") + SDL_GetError() + "), drawing offscreen");
    SDL_DestroyWindow(s.window);
    s.window = nullptr;
    return false;
  }
  int drawableW = 0, drawableH = 0;
  SDL_GetRendererOutputSize(s.sdl, &drawableW, &drawableH);
  // On a high-DPI screen the drawable has more pixels than the window has points. A 450x800 window
  // with a 900x1600 drawable gives dpi 2 and a 900x1600 stage, so the stage size is not the
  // requested one there.
  s.dpi = options.windowWidth > 0 ? float(drawableW) / float(options.windowWidth) : 1;
  s.screen = {float(drawableW), float(drawableH)};
  s.headless = false;
  s.windowChanged = true;
  SDL_AddEventWatch(WatchWindowEvents, nullptr);
  return true;
}

// Also the fallback when OpenWindow fails, so it sets screen, dpi and headless afresh. The
// software renderer draws straight into the surface, which must outlive it.
bool OpenOffscreen(const RunOptions& options) {
  DisplayState& s = State();
  s.surface =
      SDL_CreateRGBSurfaceWithFormat(0, options.windowWidth, options.windowHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  s.sdl = s.surface ? SDL_CreateSoftwareRenderer(s.surface) : nullptr;
  if (!s.sdl) {
    Log::Error(std::string("Display: cannot create the offscreen renderer (") + SDL_GetError() + ")");
    SDL_FreeSurface(s.surface);
    s.surface = nullptr;
    return false;
  }
  s.screen = {float(options.windowWidth), float(options.windowHeight)};
  s.dpi = 1;
  s.headless = true;
  return true;
}

// Depth first, so children paint over their parent and later siblings over earlier ones. An
// inactive or destroyed node hides its whole subtree, while a disabled component hides only
// itself.
void DrawTree(Node& node, Renderer& renderer) {
  if (!node.ActiveInHierarchy() || node.IsDestroyed()) return;
  for (const auto& component : node.Components()) {
    if (!component->Enabled() || component->IsDestroyed()) continue;
    if (auto* drawable = dynamic_cast<Drawable*>(component.get())) drawable->Draw(renderer);
  }
  for (size_t i = 0; i < node.ChildCount(); ++i) DrawTree(*node.Child(i), renderer);
}

// Only the path's side is lowered, so ext must be given in lower case: "Shot.JPG" matches ".jpg",
// but nothing matches ".JPG".
bool HasExtension(const std::string& path, const char* ext) {
  const size_t n = std::strlen(ext);
  if (path.size() < n) return false;
  return std::equal(path.end() - long(n), path.end(), ext,
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// An SDL stream that collects what is written into memory.
struct MemorySink {
  std::string* bytes;
  size_t position = 0;
};

MemorySink& SinkOf(SDL_RWops* c) { return *static_cast<MemorySink*>(c->hidden.unknown.data1); }

// The stream writes into the caller's string, which must outlive it. Closing the stream frees the
// sink and the SDL_RWops but leaves the string with its bytes.
SDL_RWops* MemoryWriter(std::string& bytes) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->hidden.unknown.data1 = new MemorySink{&bytes};
  rw->size = [](SDL_RWops* c) -> Sint64 { return Sint64(SinkOf(c).bytes->size()); };
  rw->seek = [](SDL_RWops* c, Sint64 offset, int whence) -> Sint64 {
    MemorySink& sink = SinkOf(c);
    const Sint64 base = whence == RW_SEEK_SET   ? 0
                        : whence == RW_SEEK_CUR ? Sint64(sink.position)
                                                : Sint64(sink.bytes->size());
    if (base + offset < 0) return SDL_SetError("seek before the start");
    sink.position = size_t(base + offset);
    return Sint64(sink.position);
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* c, const void* data, size_t size, size_t count) -> size_t {
    MemorySink& sink = SinkOf(c);
    const size_t n = size * count;
    // A write may overlap the end after a seek back: with 10 bytes held and the position at 8,
    // writing 4 grows the string to 12 and replaces bytes 8 to 11. After a seek past the end, the
    // gap is filled with zeros.
    if (sink.bytes->size() < sink.position + n) sink.bytes->resize(sink.position + n);
    sink.bytes->replace(sink.position, n, static_cast<const char*>(data), n);
    sink.position += n;
    return count;
  };
  rw->close = [](SDL_RWops* c) -> int {
    delete &SinkOf(c);
    SDL_FreeRW(c);
    return 0;
  };
  return rw;
}

// Encodes in memory, then writes the file durably: a full disk or any other
// failed step leaves no file (not a 0-byte one) and one error line.
bool WriteCapture(const PixelBuffer& pixels, const std::string& path) {
  // SDL wraps the pixels without copying them, so they must stay alive until the surface is freed.
  // The cast is needed for SDL's signature; the surface is only read here.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels.rgba.data()), pixels.width, pixels.height, 32,
                                         pixels.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    Log::Error("Capture '" + path + "' failed: " + SDL_GetError());
    return false;
  }
  std::string encoded;
  SDL_RWops* sink = MemoryWriter(encoded);
  const bool jpeg = HasExtension(path, ".jpg") || HasExtension(path, ".jpeg");
  int rc = -1;
  if (sink && jpeg) {
    // JPEG has no alpha, so the pixels are converted to three bytes each first. The 0 passed to
    // both save calls leaves the stream open, so that it is closed in one place below.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
    rc = rgb ? IMG_SaveJPG_RW(rgb, sink, 0, 90) : -1;
    SDL_FreeSurface(rgb);
  } else if (sink) {
    rc = IMG_SavePNG_RW(surface, sink, 0);
  }
  if (sink) SDL_RWclose(sink);
  SDL_FreeSurface(surface);
  if (rc != 0 || encoded.empty()) {
    Log::Error("Capture '" + path + "' could not be encoded: " + SDL_GetError());
    return false;
  }
  std::string error;
  if (!WriteFileDurably(path, encoded, error)) {
    Log::Error("Capture '" + path + "' could not be written: " + error);
    return false;
  }
  return true;
}

bool SameStage(const StageRect& a, const StageRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool SameColor(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Walks the scene and the overlays into the renderer's recording; returns the
// stage's background colour.
Color RecordScene() {
  DisplayState& s = State();
  const StageRect r = CurrentStage();
  const SDL_Rect clip{r.x, r.y, r.w, r.h};
  s.renderer->SetClip(&clip);
  s.renderer->BeginRecording();
  // Joins the camera's world-to-screen map to the stage's place in the target, so draws recorded
  // from here on follow the letterbox and the y flip.
  s.renderer->SetView(Compose(Display::ScreenToTarget(), WorldToScreenAffine()));
  if (World::HasCurrent())
    for (const auto& root : World::Current().Roots()) DrawTree(*root, *s.renderer);
  for (auto& [id, overlay] : s.overlays) overlay(*s.renderer);
  const Camera* camera = Camera::Main();
  return camera ? camera->m_BackgroundColor : Color{0, 0, 0, 1};
}

// Paints the target's ground and issues the recorded draws over it.
void ReplayScene(const Color& bg) {
  // The stage and background are stored as drawn, since RenderFrame compares the next frame with
  // them. Colour channels are clamped before the cast to a byte, which could not hold values
  // outside 0 to 255; 0.5 becomes 127.
  DisplayState& s = State();
  const StageRect r = CurrentStage();
  if (!SameStage(r, s.presentedStage)) s.renderer->DropScaledCopies();  // every drawn size changed with it
  s.renderer->ReplayRecording({r.x, r.y, r.w, r.h},
                              {uint8_t(std::clamp(bg.r, 0.f, 1.f) * 255), uint8_t(std::clamp(bg.g, 0.f, 1.f) * 255),
                               uint8_t(std::clamp(bg.b, 0.f, 1.f) * 255), 255});
  s.presentedBackground = bg;
  s.presentedStage = r;
  s.renderedThisFrame = true;
  ++s.framesRendered;
}

}  // namespace

Color PixelBuffer::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  // Rows are stored top first, so y is turned over. In a 10x20 buffer, At(3, 0) reads row 19 and
  // starts at byte (19 * 10 + 3) * 4 = 772.
  const uint8_t* p = &rgba[(size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4];
  return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

bool Display::Open(const RunOptions& options) {
  Close();
  DisplayState& s = State();
  RunOptions sized = options;
  if (sized.windowWidth <= 0 || sized.windowHeight <= 0) {
    Log::Warning("Display: bad window size, using 450x800");
    sized.windowWidth = 450;
    sized.windowHeight = 800;
  }
  s.screen = {float(sized.windowWidth), float(sized.windowHeight)};
  // The offscreen surface is tried when headless was asked for or the window failed. If both fail,
  // open stays false and the frame functions do nothing.
  const bool ready = (!options.headless && OpenWindow(sized)) || OpenOffscreen(sized);
  if (!ready) return false;
  s.renderer = std::make_unique<Renderer>(s.sdl);
  s.open = true;
  return true;
}

// Can be called on a display that is closed or half opened, since each handle is tested. Captures
// still queued are dropped, while overlays, the stage size and the frame counts are kept for the
// next Open.
void Display::Close() {
  DisplayState& s = State();
  FinishCaptures();
  if (s.window) SDL_DelEventWatch(WatchWindowEvents, nullptr);
  // Workers may be writing into the renderer's textures.
  PictureDecoder::CancelAll();
  // Order matters: the renderer's textures belong to the SDL renderer, which in turn draws into
  // the surface or window freed after it.
  s.renderer.reset();
  if (s.sdl) SDL_DestroyRenderer(s.sdl);
  if (s.surface) SDL_FreeSurface(s.surface);
  if (s.window) SDL_DestroyWindow(s.window);
  if (s.videoInitialised) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  s.sdl = nullptr;
  s.surface = nullptr;
  s.window = nullptr;
  s.videoInitialised = false;
  s.open = false;
  s.headless = true;
  s.captures.clear();
}

bool Display::IsOpen() { return State().open; }
bool Display::IsHeadless() { return State().headless; }
Vec2 Display::ScreenSize() { return State().screen; }
float Display::DpiScale() { return State().dpi; }
SDL_Window* Display::Window() { return State().window; }
Renderer* Display::GetRenderer() { return State().renderer.get(); }
uint64_t Display::FramesRendered() { return State().framesRendered; }

Vec2 Display::WindowToScreen(Vec2 windowPoint) {
  DisplayState& s = State();
  const StageRect r = CurrentStage();
  const float scale = float(r.w) / s.screen.x;
  int windowW = 0, windowH = 0, drawableW = 0, drawableH = 0;
  float pointToPixelX = 1, pointToPixelY = 1;
  if (s.window && s.sdl) {
    SDL_GetWindowSize(s.window, &windowW, &windowH);
    SDL_GetRendererOutputSize(s.sdl, &drawableW, &drawableH);
    if (windowW > 0 && windowH > 0) {
      pointToPixelX = float(drawableW) / float(windowW);
      pointToPixelY = float(drawableH) / float(windowH);
    }
  }
  const float px = windowPoint.x * pointToPixelX - float(r.x);
  const float py = windowPoint.y * pointToPixelY - float(r.y);
  // Points in the bars are not clamped and land outside the stage. With a 450x800 stage at x = 275
  // in a 1000x800 window and one pixel per point, (500, 100) becomes (225, 700).
  return {px / scale, s.screen.y - py / scale};
}

Affine2 Display::ScreenToTarget() {
  DisplayState& s = State();
  const StageRect r = CurrentStage();
  const float scale = float(r.w) / s.screen.x;
  // The negative y scale turns the picture over: screen y = 0 falls on the stage's bottom edge in
  // the target and y = screen.y on its top edge, at r.y.
  return {scale, 0, 0, -scale, float(r.x), float(r.y) + s.screen.y * scale};
}

void Display::RequestCapture(std::string path) {
  if (path.empty()) {
    Log::Warning("Capture requested without a file name; ignored");
    return;
  }
  State().captures.push_back(std::move(path));
}

bool Display::CapturePending() { return !State().captures.empty(); }

void Display::FinishCaptures() {
  DisplayState& s = State();
  // A thread that has finished its work stays joinable until it is joined, and assigning a new one
  // over it would end the program. EndFrame therefore calls this before it starts a writer.
  if (s.captureWriter.joinable()) s.captureWriter.join();
}

bool Display::CapturesWriting() {
  DisplayState& s = State();
  return s.captureWriter.joinable() && !s.captureWritten;
}

void Display::SetDrawHeadless(bool draw) { State().drawHeadless = draw; }
uint64_t Display::FramesSkipped() { return State().framesSkipped; }

int Display::AddOverlay(Overlay overlay) {
  DisplayState& s = State();
  s.overlays.emplace_back(s.nextOverlayId, std::move(overlay));
  // Ids count up from 1 and are not reused, so removing an overlay twice cannot remove a later
  // one.
  return s.nextOverlayId++;
}

void Display::RemoveOverlay(int id) {
  std::erase_if(State().overlays, [id](const auto& entry) { return entry.first == id; });
}

void Display::RenderFrame() {
  DisplayState& s = State();
  // Cleared before any early return, so that EndFrame neither reads nor presents a frame that was
  // not drawn.
  s.renderedThisFrame = false;
  if (!s.open) return;
  // Pictures decoded ahead go up a few at a time, before the frame that shows
  // them (headless too, so their decoded pixels do not pile up).
  PictureDecoder::UploadReady(*s.renderer, kUploadBudgetSeconds);
  if (s.headless && s.captures.empty() && !s.drawHeadless) return;
  const Color background = RecordScene();
  // A window keeps showing its last frame while nothing on it would change.
  const bool unchanged = !s.headless && s.captures.empty() && !s.windowChanged.exchange(false) &&
                         s.renderer->RecordingMatchesLastReplay() && SameStage(CurrentStage(), s.presentedStage) &&
                         SameColor(background, s.presentedBackground);
  // The windowChanged flag is taken before the recordings are compared, so an event that arrives
  // later marks the next frame. A frame drawn for a capture does not reach the exchange and leaves
  // the flag set.
  if (unchanged) {
    s.renderer->DropRecording();
    ++s.framesSkipped;
    return;
  }
  ReplayScene(background);
}

// Records and replays without the unchanged test or the picture uploads. It does not present, but
// it marks the frame as rendered, so a following EndFrame does.
void Display::DrawNow() {
  DisplayState& s = State();
  if (!s.open) return;
  ReplayScene(RecordScene());
}

// Reads only the stage, without the bars. Call it after drawing and before presenting, because SDL
// does not keep the back buffer's contents past a present. On a failed read, out has already been
// resized.
bool Display::ReadStage(PixelBuffer& out) {
  DisplayState& s = State();
  if (!s.open) return false;
  const StageRect r = CurrentStage();
  const SDL_Rect rect{r.x, r.y, r.w, r.h};
  out.width = r.w;
  out.height = r.h;
  out.rgba.resize(size_t(r.w) * size_t(r.h) * 4);
  return SDL_RenderReadPixels(s.sdl, &rect, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), r.w * 4) == 0;
}

void Display::EndFrame() {
  DisplayState& s = State();
  // A capture requested after a skipped frame stays queued here, and its presence makes the next
  // RenderFrame draw.
  if (!s.renderedThisFrame) return;
  if (!s.captures.empty()) {
    PixelBuffer pixels;
    if (ReadStage(pixels)) {
      // Encoding takes longer than a frame; the writer does it beside the game.
      FinishCaptures();
      // Set before the thread starts; set afterwards, it could overwrite the writer's own true and
      // leave CapturesWriting stuck.
      s.captureWritten = false;
      // The pixels and paths are moved in, so the game can queue new captures meanwhile. The state
      // is a function static, which the reference can count on because Close joins the writer.
      s.captureWriter = std::thread([&s, pixels = std::move(pixels), paths = std::move(s.captures)] {
        for (const std::string& path : paths) WriteCapture(pixels, path);
        SDL_TLSCleanup();  // SDL keeps this thread's error text until told
        s.captureWritten = true;
      });
    } else {
      Log::Error(std::string("Capture failed: ") + SDL_GetError());
    }
    // Empties the list after the move, and also drops the requests of a failed read instead of
    // trying them again each frame.
    s.captures.clear();
  }
  if (s.window) SDL_RenderPresent(s.sdl);
  s.renderedThisFrame = false;
}

void InstallRendering() {
  static bool installed = false;
  // A second call must not add the hooks again, or each frame would be rendered and ended twice.
  if (installed) return;
  installed = true;
  // Headless runs are frame for frame the same: a capture is on disk before
  // the next frame's updates. A window's game goes on while it is written.
  FrameLoop::Instance().Add(Phase::PollEvents, [] {
    if (Display::IsHeadless()) Display::FinishCaptures();
  });
  FrameLoop::Instance().Add(Phase::Render, [] { Display::RenderFrame(); });
  FrameLoop::Instance().Add(Phase::EndOfFrame, [] { Display::EndFrame(); });
}

}  // namespace engine
