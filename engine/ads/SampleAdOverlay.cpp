/*
 * Draws sample ads as trees of nodes under one root, which Fit scales so that one node unit is one
 * screen pixel; point sizes are multiplied by PointScale first. Banners are kept by key, while at
 * most one full-screen ad exists at a time. Update runs that ad's countdown and CloseFullScreen
 * takes it down and reports how it ended. The overlay class holds no layer itself but looks it up
 * by name among the current world's roots on each call.
 */
#include "engine/ads/SampleAdOverlay.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

constexpr const char* kLayerName = "SampleAds";
constexpr Color kVeil = Color::FromBytes(18, 22, 34, 235);
constexpr Color kCard = Color::FromBytes(255, 248, 225);
constexpr Color kBorder = Color::FromBytes(255, 170, 0);
constexpr Color kInk = Color::FromBytes(40, 40, 52);
constexpr Color kBadge = Color::FromBytes(230, 60, 60);
constexpr Color kWhite = Color::FromBytes(255, 255, 255);

// Screen pixels per phone point.
float PointScale() { return Display::ScreenSize().x / SampleAdLayer::kPhoneWidthPoints; }

// A rectangle centred at `centre` (parent's centre as origin), in pixels.
Node* Box(Node* parent, const std::string& name, Vec2 centre, Vec2 size, std::optional<Color> fill) {
  Node* node = Node::Create(name, parent);
  node->SetSize(size);
  node->SetAnchoredPosition(centre);
  if (fill) {
    Image* image = node->AddComponent<Image>();
    image->SetColor(*fill);
  }
  return node;
}

Text* Label(Node* parent, const std::string& name, Vec2 centre, Vec2 size, const std::string& text, float points,
            Color color) {
  Node* node = Box(parent, name, centre, size, std::nullopt);
  Text* label = node->AddComponent<Text>();
  label->SetText(text);
  // Points become whole pixels: on a screen 1080 wide the scale is 1080 / 360 = 3, so 24 points
  // give a font size of 72.
  label->SetFontSize(static_cast<int>(std::lround(points * PointScale())));
  label->SetAlignment(TextAlignment::MiddleCenter);
  label->SetColor(color);
  // Labels let touches through, so the text on the close button does not take the button's tap.
  label->SetRaycastTarget(false);
  return label;
}

// The bordered card with the badge and the ad's own lines; sizes in points.
Node* Card(Node* parent, const std::string& name, Vec2 sizePoints, const SampleAd& ad) {
  const float k = PointScale();
  const Vec2 size = sizePoints * k;
  Node* border = Box(parent, name, {0, 0}, size, kBorder);
  // The inner card is 8 points smaller in each direction, which leaves 4 points of border on every
  // side: 300 × 250 gives a 292 × 242 card.
  Box(border, "Card", {0, 0}, size - Vec2{8 * k, 8 * k}, kCard)->GetComponent<Image>()->SetRaycastTarget(false);
  Node* badge = Box(border, "Badge", {0, size.y / 2 - 26 * k}, {120 * k, 30 * k}, kBadge);
  badge->GetComponent<Image>()->SetRaycastTarget(false);
  Label(badge, "Text", {0, 0}, {120 * k, 30 * k}, "SAMPLE AD", 16, kWhite);
  Label(border, "Format", {0, 30 * k}, {size.x, 36 * k}, ad.format, 24, kInk);
  Label(border, "Network", {0, -6 * k}, {size.x, 24 * k}, ad.network + " (simulated)", 15, kInk);
  Label(border, "Unit", {0, -32 * k}, {size.x, 24 * k}, ad.unitId.empty() ? "no unit id set" : "unit " + ad.unitId, 12,
        kInk);
  Label(border, "Note", {0, -size.y / 2 + 24 * k}, {size.x - 16 * k, 24 * k},
        "No real advertiser: drawn on this computer", 11, kInk);
  return border;
}

}  // namespace

void SampleAdLayer::ShowBanner(const std::string& key, const SampleAd& ad) {
  // Showing a key whose banner is still up changes nothing, even if the ad differs. If the node
  // has gone, a new one is built and replaces the old handle.
  if (BannerNode(key)) return;
  // Fitted now rather than at the next LateUpdate, so that a layer just made has its scale and
  // position when its first ad appears.
  Fit();
  Node* banner = Card(GetNode(), "Banner", {300, 250}, ad);
  m_banners[key] = Handle<Node>(banner);
  // Full-screen ads stay above banners.
  if (Node* full = FullScreenNode()) full->SetAsLastSibling();
  Log::Info("Sample ad: " + ad.network + " banner shown");
}

void SampleAdLayer::HideBanner(const std::string& key) {
  auto it = m_banners.find(key);
  if (it == m_banners.end()) return;
  if (Node* node = it->second.Get()) node->Destroy();
  m_banners.erase(it);
}

bool SampleAdLayer::ShowFullScreen(FullScreenSampleAd ad) {
  // A second full-screen ad is refused, not queued, and none of its callbacks will run; the caller
  // learns of it only from the result.
  if (m_fullScreen) return false;
  Fit();
  const float k = PointScale();
  const Vec2 screen = Display::ScreenSize();
  Node* veil = Box(GetNode(), "FullScreen", {0, 0}, screen, kVeil);  // takes every touch
  Card(veil, "Ad", {320, 400}, ad.ad);
  // The card is 400 points high and reaches 200 below the centre, so the countdown at -140 lies on
  // it. It is created after the card to be drawn over it.
  Text* countdown = Label(veil, "Countdown", {0, -140 * k}, {300 * k, 30 * k}, "", 18, kInk);
  // Measured from the screen's corner: a centre 56 points in with a width of 96 leaves 8 points to
  // the side, and 36 in with a height of 44 leaves 14.
  Node* close = Box(veil, "Close", {screen.x / 2 - 56 * k, screen.y / 2 - 36 * k}, {96 * k, 44 * k}, kWhite);
  Label(close, "Text", {0, 0}, {96 * k, 44 * k}, "Close ×", 17, kInk);
  // The listener holds a handle, not a bare this, so a click that comes after the layer has gone
  // does nothing.
  close->AddComponent<Button>()->AddListener([layer = Handle<SampleAdLayer>(this)] {
    if (SampleAdLayer* l = layer.Get()) l->CloseFullScreen();
  });
  Log::Info("Sample ad: " + ad.ad.network + " " + ad.ad.format + " shown");
  const double seconds = ad.countdownSeconds;
  m_fullScreen = FullScreen{std::move(ad), seconds, Handle<Node>(veil), Handle<Text>(countdown)};
  // Sets the text at once; otherwise it would stay empty until the next Update, and an ad without
  // a countdown returns from there early.
  RefreshCountdown();
  return true;
}

void SampleAdLayer::CloseFullScreen() {
  if (!m_fullScreen) return;
  // The state is moved out and cleared before the callback runs, so that closed may show the next
  // full-screen ad without being refused, and a repeated close finds nothing to do.
  FullScreen closing = std::move(*m_fullScreen);
  m_fullScreen.reset();
  if (Node* node = closing.node.Get()) node->Destroy();
  // An ad without a countdown starts at 0 and so counts as watched to the end; a 10 second one
  // closed after 4 has 6 left and does not.
  const bool watchedToEnd = closing.left <= 0;
  Log::Info("Sample ad: " + closing.ad.ad.format + (watchedToEnd ? " closed" : " closed early"));
  if (closing.ad.closed) closing.ad.closed(watchedToEnd);
}

Node* SampleAdLayer::BannerNode(const std::string& key) const {
  auto it = m_banners.find(key);
  return it == m_banners.end() ? nullptr : it->second.Get();
}

Node* SampleAdLayer::FullScreenNode() const { return m_fullScreen ? m_fullScreen->node.Get() : nullptr; }

void SampleAdLayer::Update() {
  // Stopping once left has reached 0 makes countdownFinished run at most once per ad, and not at
  // all for an ad that began without a countdown.
  if (!m_fullScreen || m_fullScreen->left <= 0) return;
  // Real time: the game stands still while an ad plays.
  m_fullScreen->left -= Clock::Instance().UnscaledDeltaTime();
  if (m_fullScreen->left <= 0 && m_fullScreen->ad.countdownFinished) m_fullScreen->ad.countdownFinished();
  RefreshCountdown();
}

void SampleAdLayer::RefreshCountdown() {
  Text* text = m_fullScreen ? m_fullScreen->countdown.Get() : nullptr;
  if (!text) return;
  // Seconds are rounded up, so 9.2 reads as 10 and 0.3 as 1, and "0 s" is never shown before the
  // reward line.
  if (m_fullScreen->ad.countdownSeconds <= 0)
    text->SetText("");
  else if (m_fullScreen->left > 0)
    text->SetText("Reward in " + std::to_string(static_cast<int>(std::ceil(m_fullScreen->left))) + " s");
  else
    text->SetText("Reward earned: close to go on");
}

// Repeated so that the layer follows changes of screen size and camera, and goes back on top of
// roots added since.
void SampleAdLayer::LateUpdate() { Fit(); }

void SampleAdLayer::Fit() {
  Node* root = GetNode();
  root->SetAsLastSibling();
  const Camera* camera = Camera::Main();
  // With a camera of 100 pixels per unit the scale is 0.01, and a root 1080 pixels wide covers
  // 10.8 world units. Without a camera one pixel is taken as one unit.
  const float unitsPerPixel = 1.0f / (camera ? camera->PixelsPerUnit() : 1.0f);
  const Vec2 screen = Display::ScreenSize();
  root->SetLocalPosition(ScreenToWorld(screen * 0.5f));
  root->SetLocalScale({unitsPerPixel, unitsPerPixel, 1});
  root->SetSize(screen);
}

// Null when there is no world or no live layer in it. Searching anew each time means that no
// pointer into an earlier world is kept.
SampleAdLayer* SampleAdOverlay::Find() {
  if (!World::HasCurrent()) return nullptr;
  for (const auto& root : World::Current().Roots())
    if (root->Name() == kLayerName && !root->IsDestroyed())
      if (SampleAdLayer* layer = root->GetComponent<SampleAdLayer>()) return layer;
  return nullptr;
}

SampleAdLayer& SampleAdOverlay::Layer() {
  if (SampleAdLayer* layer = Find()) return *layer;
  return *Node::Create(kLayerName)->AddComponent<SampleAdLayer>();
}

// Goes through Find, not Layer, so that hiding neither creates a layer nor needs a world, for
// instance when an ad object is destroyed late.
void SampleAdOverlay::HideBanner(const std::string& key) {
  if (SampleAdLayer* layer = Find()) layer->HideBanner(key);
}

}  // namespace engine
