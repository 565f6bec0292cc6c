// Frame-animated figures and the shine effect: scaled time, speed 0, state
// switching by parameters, restart on re-activation; shine on demand.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Clock.h"
#include "engine/core/FrameLoop.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteProvider.h"
#include "engine/ui/FrameAnimator.h"
#include "engine/ui/ShineEffect.h"
#include "tests/engine/render/OffscreenScene.h"

namespace engine::test {
namespace {

// A solid PNG of the given size and colour, encoded as a bundle would hold it.
std::vector<uint8_t> SolidPng(int w, int h, Color c) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr,
               SDL_MapRGBA(s->format, uint8_t(c.r * 255), uint8_t(c.g * 255), uint8_t(c.b * 255), uint8_t(c.a * 255)));
  // SDL_RWFromMem writes into this fixed block and cannot grow it, so the encoded picture has to
  // fit in 64 KiB. The small solid images used here do.
  std::vector<uint8_t> bytes(1 << 16);
  SDL_RWops* rw = SDL_RWFromMem(bytes.data(), int(bytes.size()));
  // The 0 keeps the stream open after saving, because its position is the encoded length that the
  // resize below needs. The stream is then closed by hand.
  IMG_SavePNG_RW(s, rw, 0);
  bytes.resize(size_t(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return bytes;
}

class FiguresTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"walk0", "walk1", "walk2", "play0", "play1"})
      sprites[name] = Sprite::FromEncoded(name, SolidPng(4, 4, {0.5f, 0.5f, 0.5f, 1}));
    // The provider captures the fixture and reads its sprites map, so TearDown must unset it
    // before the fixture is destroyed. An unknown name gives null.
    SpriteProvider::Set([this](std::string_view name) {
      auto it = sprites.find(std::string(name));
      return it == sprites.end() ? nullptr : it->second;
    });
    // The clock is shared by the whole process, and some tests leave the time scale at 0, so both
    // ends of the fixture set it back to 1.
    Clock::Instance().Reset();
    Clock::Instance().SetTimeScale(1);
  }
  void TearDown() override {
    SpriteProvider::Set(nullptr);
    Clock::Instance().SetTimeScale(1);
  }
  FrameAnimator* Figure() {
    Node* node = Node::Create("figure");
    image = node->AddComponent<Image>();
    auto* animator = node->AddComponent<FrameAnimator>();
    // Walk loops over three frames and Play holds the last of its two, both at 10 frames per
    // second.
    animator->AddState({"Walk", {"walk0", "walk1", "walk2"}, 10, true, ""});
    animator->AddState({"Play", {"play0", "play1"}, 10, false, ""});
    // Setting IsPlay leads to Play, and clearing it leads from Play back to Walk.
    animator->AddTransition({"", "Play", "IsPlay", true});
    animator->AddTransition({"Play", "Walk", "IsPlay", false});
    // Called by hand once the states and transitions are in place, because the component was added
    // while it had none.
    animator->OnEnable();
    return animator;
  }
  // Steps the loop by a fixed 1/60 s, so each expected picture follows from the frame count alone
  // and not from the machine's speed.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) FrameLoop::Instance().RunFrame(1.0 / 60);
  }
  OffscreenScene scene;
  std::map<std::string, std::shared_ptr<Sprite>> sprites;
  Image* image = nullptr;
};

TEST_F(FiguresTest, AdvancesOnScaledTimeAtItsSpeed) {
  FrameAnimator* figure = Figure();
  Frames(7);  // 7/60 s at 10 frames per second
  // 7/60 s at 10 frames per second is 1.17 frames, hence index 1.
  EXPECT_EQ(image->SpriteName(), "walk1");
  Frames(12);  // 19/60 s: frame 3 wraps to 0
  EXPECT_EQ(image->SpriteName(), "walk0");
  figure->SetSpeed(0);
  // At full speed these 30 frames would add 5 pictures and end on walk2, so an unchanged walk0
  // shows that the animation stood still.
  Frames(30);
  EXPECT_EQ(image->SpriteName(), "walk0");
  figure->SetSpeed(1);
  Clock::Instance().SetTimeScale(0);
  Frames(30);
  EXPECT_EQ(image->SpriteName(), "walk0") << "time scale 0 freezes figures";
  Clock::Instance().SetTimeScale(1);
  figure->SetSpeed(0.1f);
  // The position resumes from 3.17 and gains 1, reaching 4.17, which wraps to index 1.
  Frames(60);  // one second at a tenth of the speed: one frame on
  EXPECT_EQ(image->SpriteName(), "walk1");
}

TEST_F(FiguresTest, ParametersSwitchStatesAndReactivationRestarts) {
  FrameAnimator* figure = Figure();
  figure->SetBool("IsPlay", true);
  // The parameter is applied by the frame loop, so one frame has to run before the new state is
  // visible.
  Frames(1);
  EXPECT_EQ(figure->CurrentState(), "Play");
  // Half a second is five frame times, well past the end of the two pictures.
  Frames(30);
  EXPECT_EQ(image->SpriteName(), "play1") << "a non-looping state holds its last frame";
  figure->SetBool("IsPlay", false);
  Frames(1);
  EXPECT_EQ(figure->CurrentState(), "Walk");
  // Moves Walk on to walk1, so that the walk0 expected below can only come from a restart.
  Frames(10);
  figure->SetSpeed(0.5f);
  figure->GetNode()->SetActive(false);
  // No frame runs after this, so the restart must happen within the activation itself.
  figure->GetNode()->SetActive(true);
  EXPECT_EQ(figure->CurrentState(), "Walk");
  EXPECT_EQ(image->SpriteName(), "walk0");
  EXPECT_EQ(figure->Speed(), 0.5f) << "speed persists";
  EXPECT_FALSE(figure->GetBool("IsPlay"));
}

TEST_F(FiguresTest, ShineBrightensOnlyWhilePlayingAndEvenWhenPaused) {
  Image* icon = scene.AddImage("icon", {1, 1, 1, 1}, {40, 40});
  icon->SetSprite(sprites["walk0"]);
  auto* shine = icon->GetNode()->AddComponent<ShineEffect>();
  const auto brightest = [&] {
    // Each call draws the scene anew and samples the red channel at whole units inside the 40 x 40
    // icon, leaving out its outer edge.
    const PixelBuffer p = scene.Draw();
    float best = 0;
    for (int y = -19; y < 20; ++y)
      for (int x = -19; x < 20; ++x) best = std::max(best, OffscreenScene::At(p, {float(x), float(y)}).r);
    return best;
  };
  const float plain = brightest();
  EXPECT_NEAR(plain, 0.5f, 0.02f);
  // Stopped before Play, so the shine can only advance if it ignores the time scale.
  Clock::Instance().SetTimeScale(0);
  shine->Play();
  Frames(24);  // halfway through, on unscaled time
  EXPECT_TRUE(shine->IsPlaying());
  // The sprite is mid grey rather than white, which leaves room for the shine to show as a
  // brighter value.
  EXPECT_GT(brightest(), plain + 0.2f);
  // Together with the first 24 this makes 54 frames, or 0.9 s, enough to pass the end of the
  // effect.
  Frames(30);
  EXPECT_FALSE(shine->IsPlaying());
  EXPECT_NEAR(brightest(), plain, 0.02f);
}

TEST_F(FiguresTest, SpritesKnowTheirSizeBeforeDecodingAndGiveNativeSize) {
  auto sprite = Sprite::FromEncoded("wide", SolidPng(30, 12, {1, 0, 0, 1}));
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->Size(), Vec2(30, 12));
  EXPECT_FALSE(sprite->IsDecoded());
  Image* img = scene.AddImage("native", {1, 1, 1, 1}, {10, 10});
  img->SetSprite(sprite);
  img->SetNativeSize();
  EXPECT_EQ(img->GetNode()->Size(), Vec2(30, 12));
  img->GetNode()->SetSize({30, 30});
  img->SetPreserveAspect(true);
  Vec2 min, max;
  // In a 30 x 30 rectangle the 30 x 12 picture is limited by its width, so it keeps its own size
  // and leaves bands above and below.
  img->DrawRect(min, max);
  EXPECT_EQ(max - min, Vec2(30, 12));
  const PixelBuffer p = scene.Draw();
  EXPECT_TRUE(sprite->IsDecoded());
  // The picture reaches 6 units from the centre: y = 5 is red, while y = 8 lies in the empty band,
  // though still inside the node's rectangle.
  EXPECT_TRUE(IsNear(OffscreenScene::At(p, {0, 5}), {1, 0, 0, 1}));
  EXPECT_TRUE(IsNear(OffscreenScene::At(p, {0, 8}), {0, 0, 0, 1}));
  Log::SetQuiet(true);
  EXPECT_EQ(Sprite::FromEncoded("junk", {1, 2, 3, 4}), nullptr);
  std::vector<uint8_t> truncated = SolidPng(8, 8, {1, 1, 1, 1});
  // A PNG signature and header chunk take 33 bytes, so 40 keep the size readable. Creation
  // therefore succeeds, and the failure only appears when drawing decodes the picture.
  truncated.resize(40);  // header intact, picture data gone
  auto broken = Sprite::FromEncoded("broken", truncated);
  ASSERT_TRUE(broken);
  img->SetSprite(broken);
  scene.Draw();  // one log line, nothing drawn, no crash
  Log::SetQuiet(false);
}

}  // namespace
}  // namespace engine::test
