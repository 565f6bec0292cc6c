#pragma once
// What a simulated ad looks like on screen: the seam between the simulators
// (threads, fill, events) and the sample ads drawn over the game. Main thread.
#include <functional>
#include <string>

namespace engine {

struct SampleAd {
  std::string network;  // "Mobile ads", "Video ads", "Native network"
  std::string format;   // "Banner", "Interstitial", "Rewarded video"
  std::string unitId;   // as the game asked for it; may be empty
};

struct FullScreenSampleAd {
  SampleAd ad;
  // 0: closable at once; otherwise the countdown of a rewarded video.
  double countdownSeconds = 0;
  std::function<void()> countdownFinished;
  // watchedToEnd: the countdown had finished when the player closed it.
  std::function<void(bool watchedToEnd)> closed;
};

class AdPresenter {
 public:
  virtual ~AdPresenter() = default;
  // A banner under its key (one per key; showing it again keeps it).
  virtual void ShowBanner(const std::string& key, const SampleAd& ad) = 0;
  virtual void HideBanner(const std::string& key) = 0;
  // One full-screen ad at a time; a second one while one shows is refused.
  virtual bool ShowFullScreen(FullScreenSampleAd ad) = 0;
};

}  // namespace engine
