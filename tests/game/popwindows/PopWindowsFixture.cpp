#include "tests/game/popwindows/PopWindowsFixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/audio/AudioSource.h"
#include "engine/ui/UiTypes.h"
#include "game/core/BootNode.h"

namespace popwindowstest {

namespace {

// Index 0 with four steps gives the name "L0" and an m_StepMax of 4.
std::string LevelTemplate(int index, int stepMax) {
  const std::string n = std::to_string(index);
  return R"({"name": "L)" + n + R"(", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
    "components": [{"type": "LevelBase", "fields": {"m_LevelName": "L)" +
         n + R"(", "m_StepMax": )" + std::to_string(stepMax) + "}}]}";
}

// A small opaque PNG, standing in for a level's hint or achievement picture.
std::string SolidPng() {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 6, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 90, 160, 220, 255));
  // 4096 bytes are room enough for an 8 by 6 picture; the unused tail is cut off below.
  std::string bytes(1 << 12, '\0');
  SDL_RWops* rw = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 0 leaves the stream open, because its position is read next to learn how many bytes were
  // written.
  IMG_SavePNG_RW(surface, rw, 0);
  bytes.resize(static_cast<size_t>(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  SDL_FreeSurface(surface);
  return bytes;
}

// The hint keys match the step counts given to the levels in SetUp: four for L0, one for L1.
const char* const kPictureKeys[] = {"L0H0", "L0H1", "L0H2", "L0H3", "L1H0", "L0A0", "L0A1", "L0A2"};

}  // namespace

void PopWindowsTest::SetUp() {
  UiGameFixture::SetUp();
  engine::InstallUi();
  m_bridge = UseRecordingBridge();

  for (const char* id : {"L0Target", "L1Target"}) m_Content.AddText(id);
  const std::string png = SolidPng();
  for (const char* key : kPictureKeys) {
    m_Content.AddText(key);
    m_Content.textures.push_back({std::string("sprites/") + key + ".png", png});
  }
  for (const char* clip : {"effect_foothit", "effect_gameclick", "effect_failed", "effect_success"})
    m_Content.AddSound(clip, 0.05);
  for (const char* name : {"UIRoot", "Window_Game", "Window_Result", "Window_Bag", "Window_Hint", "Window_Pause",
                           "Window_Setting", "Window_CW", "Window_Achievement"})
    m_Content.AddShippedTemplate(name);
  m_Content.AddTemplate("L0", LevelTemplate(0, 4));
  m_Content.AddTemplate("L1", LevelTemplate(1, 1));
}

engine::Node* PopWindowsTest::Find(game::WindowName name, const std::string& path) const {
  const game::WindowBase* window = game::WindowManager::Instance()->GetWindow(name);
  // A window that is not there and a path that is not there both end as null and fail the test
  // without stopping it, so callers must cope with null.
  engine::Node* node = window ? window->GetNode()->FindPath(path) : nullptr;
  EXPECT_NE(node, nullptr) << game::WindowNameText(name) << " has no " << path;
  return node;
}

void PopWindowsTest::Tap(const engine::Node* node) {
  UiGameFixture::Tap(node);
  if (node) RealSeconds(0.2);  // a window it opened has popped in and takes taps
}

bool PopWindowsTest::Muted() const {
  // One muted channel is enough for true; false means that none is.
  for (const engine::AudioSource* channel : game::BootNode()->GetComponents<engine::AudioSource>())
    if (channel->Mute()) return true;
  return false;
}

}  // namespace popwindowstest
