#pragma once
// Sample ads drawn over the game, clearly labelled as such: banners are a
// 300 × 250 point rectangle in the middle of the screen; full-screen ads
// cover everything, take every touch and close with their close button; a
// rewarded one counts down in real time first. They live on a root node of
// their own ("SampleAds") kept above every other root, laid out in screen
// pixels with the stage taken as a phone 360 points wide.
#include <map>
#include <optional>
#include <string>

#include "engine/ads/AdPresenter.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Node;
class Text;

// The component on the "SampleAds" root: keeps it on top and fitted to the
// screen and runs the full-screen ad's countdown.
class SampleAdLayer : public Component {
 public:
  static constexpr float kPhoneWidthPoints = 360;

  void ShowBanner(const std::string& key, const SampleAd& ad);
  void HideBanner(const std::string& key);
  bool ShowFullScreen(FullScreenSampleAd ad);
  bool IsShowingFullScreen() const { return m_fullScreen.has_value(); }
  // The close button of the full-screen ad (what a tap on it does).
  void CloseFullScreen();
  Node* BannerNode(const std::string& key) const;
  Node* FullScreenNode() const;
  double CountdownLeft() const { return m_fullScreen ? m_fullScreen->left : 0; }

  void Update() override;
  void LateUpdate() override;

 private:
  struct FullScreen {
    FullScreenSampleAd ad;
    double left = 0;
    Handle<Node> node;
    Handle<Text> countdown;
  };
  void Fit();
  void RefreshCountdown();

  std::map<std::string, Handle<Node>> m_banners;
  std::optional<FullScreen> m_fullScreen;
};

// The presenter of the desktop simulators: the layer of the current world,
// made on first use (and again in a new world).
class SampleAdOverlay final : public AdPresenter {
 public:
  void ShowBanner(const std::string& key, const SampleAd& ad) override { Layer().ShowBanner(key, ad); }
  void HideBanner(const std::string& key) override;
  bool ShowFullScreen(FullScreenSampleAd ad) override { return Layer().ShowFullScreen(std::move(ad)); }

  // The layer of the current world, if one has been made.
  static SampleAdLayer* Find();
  static SampleAdLayer& Layer();
};

}  // namespace engine
