// A window keeps its last frame while nothing on it would change: the frame is
// neither drawn nor presented again. Every kind of change draws the next frame.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/SpriteProvider.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/OffscreenScene.h"
#include "tests/engine/render/PictureTestKit.h"
#include "tests/engine/render/WindowScene.h"

namespace engine::test {
namespace {

TEST(FrameReuse, UnchangedFramesAreSkippedAndEveryChangeIsDrawn) {
  WindowScene scene(48, 64);
  if (!scene.open) GTEST_SKIP() << "no window can be opened here";
  auto red = FlatPicture("red", 4, 4, {255, 0, 0, 255});
  auto blue = FlatPicture("blue", 4, 4, {0, 0, 255, 255});
  // The lambda refers to the local pictures, so the provider is cleared at the end of the test.
  SpriteProvider::Set([&](std::string_view n) { return n == "red" ? red : blue; });
  Node* node = Node::Create("picture");
  node->SetSize({20, 20});
  Image* image = node->AddComponent<Image>();
  image->SetSprite(std::string("red"));
  Node* label = Node::Create("label");
  label->SetSize({40, 20});
  Text* text = label->AddComponent<Text>();
  text->SetText("8");

  // The first frame takes in all the setup above; the three after it have nothing new to show.
  EXPECT_EQ(scene.DrawnOver(1), 1u);
  // The counter may already hold earlier skips, so only the difference is compared.
  const uint64_t skipped = Display::FramesSkipped();
  EXPECT_EQ(scene.DrawnOver(3), 0u);
  EXPECT_EQ(Display::FramesSkipped() - skipped, 3u);

  // The cases run in order on the same scene, each starting from what the previous one left. The
  // new sprite and the new text keep their old size and length, so comparing dimensions alone
  // would miss them.
  const struct {
    const char* change;
    std::function<void()> apply;
  } cases[] = {
      {"tint",
       [&] {
         image->SetColor({1, 1, 1, 0.5f});
       }},
      {"move",
       [&] {
         node->SetLocalPosition({3, 0, 0});
       }},
      {"picture of the same size", [&] { image->SetSprite(std::string("blue")); }},
      {"text of the same length", [&] { text->SetText("9"); }},
      {"hidden", [&] { node->SetActive(false); }},
      {"window event",
       [&] {
         // An exposed window may have lost its contents, so it needs a new frame even though
         // nothing in the scene changed.
         SDL_Event e{};
         e.type = SDL_WINDOWEVENT;
         e.window.event = SDL_WINDOWEVENT_EXPOSED;
         SDL_PushEvent(&e);
         SDL_PumpEvents();
       }},
  };
  for (const auto& c : cases) {
    c.apply();
    // One frame shows the change, then the next two must be skipped again, so a change cannot
    // leave the window redrawing constantly.
    EXPECT_EQ(scene.DrawnOver(1), 1u) << c.change;
    EXPECT_EQ(scene.DrawnOver(2), 0u) << "after " << c.change;
  }
  SpriteProvider::Set(nullptr);
}

}  // namespace
}  // namespace engine::test
