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

}  // namespace
}  // namespace engine::test
