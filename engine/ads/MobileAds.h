#pragma once
// The seam to the mobile-ads SDK: a medium-rectangle banner, an interstitial
// and a rewarded video. Events may arrive on any thread (the SDK's own), so
// whatever a handler does must be safe there; the game only queues them.
// Operations are called on the main thread.
#include <functional>
#include <memory>
#include <string>

namespace engine {

// The one default request the game builds (no targeting, no extras).
struct AdRequest {};

// Banner sizes in density-independent points.
struct AdSize {
  int width = 0, height = 0;
  static AdSize MediumRectangle() { return {300, 250}; }
};

enum class AdPosition { Center };

struct BannerEvents {
  std::function<void()> loaded;
  std::function<void(const std::string& error)> failedToLoad;
};

class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;
};

struct InterstitialEvents {
  std::function<void()> opening, closed, loaded;
  std::function<void(const std::string& error)> failedToLoad;
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
};

struct RewardedVideoEvents {
  std::function<void()> started, closed, rewarded, loaded;
  std::function<void(const std::string& error)> failedToLoad;
};

// A single object shared by the whole application, as the SDK has it.
class RewardedVideoAd {
 public:
  virtual ~RewardedVideoAd() = default;
  // Replaces the handlers; set them before the first load.
  virtual void SetEvents(RewardedVideoEvents events) = 0;
  virtual void LoadAd(const AdRequest& request, const std::string& unitId) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
};

class MobileAds {
 public:
  virtual ~MobileAds() = default;
  virtual void Initialize(const std::string& appId) = 0;
  // Handlers are fixed at creation, before the first load.
  virtual std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size, AdPosition position,
                                                   BannerEvents events) = 0;
  virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId, InterstitialEvents events) = 0;
  virtual RewardedVideoAd& RewardedVideo() = 0;
};

}  // namespace engine
