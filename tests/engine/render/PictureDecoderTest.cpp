// Pictures decoded ahead on workers draw exactly as pictures decoded at their
// first draw; a damaged one fails once, quietly for the frame.
#include <gtest/gtest.h>

#include "engine/render/PictureDecoder.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteImpl.h"
#include "engine/render/SpriteProvider.h"
#include "tests/engine/render/OffscreenScene.h"
#include "tests/engine/render/PictureTestKit.h"
#include "tests/support/LogCapture.h"

namespace engine::test {
namespace {

TEST(PictureDecoder, DecodedAheadDrawsLikeDecodedAtTheDraw) {
  OffscreenScene scene(40, 20);
  auto ahead = FlatPicture("ahead", 8, 8, {200, 40, 90, 255});
  auto plain = FlatPicture("plain", 8, 8, {200, 40, 90, 255});
  SpriteProvider::Set([&](std::string_view n) { return n == "ahead" ? ahead : plain; });
  {
    PictureDecoder decoder({ahead});
    decoder.Wait();
    EXPECT_TRUE(ahead->IsDecoded()) << "decoded before any draw";
    EXPECT_FALSE(plain->IsDecoded());
    PictureDecoder::UploadReady(*Display::GetRenderer(), 1.0);
    EXPECT_NE(ahead->GetImpl().texture, nullptr) << "uploaded before the frame that shows it";
  }
  Image* left = scene.AddImage("left", {1, 1, 1, 1}, {10, 10});
  left->SetSprite(std::string("ahead"));
  left->GetNode()->SetLocalPosition({-10, 0, 0});
  Image* right = scene.AddImage("right", {1, 1, 1, 1}, {10, 10});
  right->SetSprite(std::string("plain"));
  right->GetNode()->SetLocalPosition({10, 0, 0});
  const PixelBuffer pixels = scene.Draw();
  const Color a = OffscreenScene::At(pixels, {-10, 0}), b = OffscreenScene::At(pixels, {10, 0});
  EXPECT_TRUE(IsNear(a, Color::FromBytes(200, 40, 90, 255), 0.01f)) << a.r << " " << a.g << " " << a.b;
  EXPECT_TRUE(IsNear(a, b, 0.0f));
  SpriteProvider::Set(nullptr);
}

TEST(PictureDecoder, ADamagedPictureFailsOnceAndDrawsNothing) {
  OffscreenScene scene(16, 16);
  auto good = FlatPicture("good", 4, 4, {0, 255, 0, 255});
  std::vector<uint8_t> bytes = good->GetImpl().encoded;
  bytes.resize(40);  // header intact, pixels gone
  auto broken = Sprite::FromEncoded("broken", bytes);
  ASSERT_TRUE(broken);
  const testsupport::LogCapture log;
  {
    PictureDecoder decoder({broken, nullptr});
    decoder.Wait();
  }
  Log::DeliverPending();
  EXPECT_EQ(Display::GetRenderer()->TextureOf(*broken), nullptr);
  EXPECT_EQ(Display::GetRenderer()->TextureOf(*broken), nullptr);
  PictureDecoder again({broken});  // known to fail: not tried again
  again.Wait();
  Log::DeliverPending();
  EXPECT_EQ(log.ErrorCount(), 1);
}

// A decoder cancelled early (a level left in a hurry, some textures made)
// stops without decoding what it had not begun; those pictures still draw,
// decoded by a later decoder given them or at their first draw.
TEST(PictureDecoder, CancelledPicturesStillDrawLaterOrThroughTheNextDecoder) {
  OffscreenScene scene(16, 16);
  std::vector<std::shared_ptr<Sprite>> pictures;
  for (int i = 0; i < 64; ++i) pictures.push_back(FlatPicture("p" + std::to_string(i), 256, 256, {0, 0, 255, 255}));
  auto cancelled = std::make_unique<PictureDecoder>(pictures);
  PictureDecoder::UploadReady(*Display::GetRenderer(), 0.0);  // the first picture's texture only
  cancelled->Cancel();
  size_t skipped = 0;
  for (const auto& p : pictures) skipped += p->IsDecoded() ? 0 : 1;
  EXPECT_GT(skipped, 0u) << "cancelling waited for every picture";
  PictureDecoder next({pictures.front(), pictures.back()});
  cancelled.reset();
  next.Wait();
  EXPECT_TRUE(pictures.front()->IsDecoded());
  EXPECT_TRUE(pictures.back()->IsDecoded()) << "a skipped picture is decoded by the next decoder";
  for (const auto& p : pictures) EXPECT_NE(Display::GetRenderer()->TextureOf(*p), nullptr) << p->Name();
}

// On the software renderer a picture goes straight into its texture: it draws
// and culls what it covers like an uploaded one (an opaque picture stays
// known as opaque), and a first draw that comes before the display made the
// texture its worker waits for makes it itself instead of waiting for ever.
TEST(PictureDecoder, PicturesDecodedIntoTheirTexturesDrawAtOnceAndCullLikeUploadedOnes) {
  OffscreenScene scene(40, 20);
  ASSERT_TRUE(Display::GetRenderer()->IsSoftware());
  std::vector<std::shared_ptr<Sprite>> pictures;
  for (int i = 0; i < 24; ++i) pictures.push_back(FlatPicture("p" + std::to_string(i), 64, 64, {0, 0, 255, 255}));
  auto cover = FlatPicture("cover", 8, 8, {250, 200, 0, 255});
  pictures.push_back(cover);
  SpriteProvider::Set([&](std::string_view n) { return n == "cover" ? cover : pictures.front(); });
  PictureDecoder decoder(pictures);
  Image* under = scene.AddImage("under", {1, 1, 1, 1}, {40, 20});
  under->SetSprite(std::string("p0"));
  Image* over = scene.AddImage("over", {1, 1, 1, 1}, {40, 20});
  over->SetSprite(std::string("cover"));  // the last picture the workers come to
  Display::GetRenderer()->ResetCounters();
  const PixelBuffer pixels = scene.Draw();
  EXPECT_TRUE(IsNear(OffscreenScene::At(pixels, {0, 0}), Color::FromBytes(250, 200, 0, 255)));
  EXPECT_EQ(Display::GetRenderer()->CommandsCulled(), 1u) << "the opaque cover hides the picture under it";
  SpriteProvider::Set(nullptr);
}

// The display going away stops the workers before its textures go (they may
// be writing into them); the pictures decode again for the next display.
TEST(PictureDecoder, ClosingTheDisplayStopsWorkersWritingIntoItsTextures) {
  std::vector<std::shared_ptr<Sprite>> pictures;
  for (int i = 0; i < 32; ++i) pictures.push_back(PatternPicture("p" + std::to_string(i), 300, 300));
  auto decoder = std::make_unique<PictureDecoder>(std::vector<std::shared_ptr<Sprite>>{});
  {
    OffscreenScene first(16, 16);
    decoder = std::make_unique<PictureDecoder>(pictures);
    PictureDecoder::UploadReady(*Display::GetRenderer(), 1.0);  // every texture made, decodes under way
  }
  decoder.reset();
  OffscreenScene second(16, 16);
  PictureDecoder again(pictures);
  again.Wait();
  for (const auto& p : pictures) EXPECT_NE(Display::GetRenderer()->TextureOf(*p), nullptr) << p->Name();
}

}  // namespace
}  // namespace engine::test
