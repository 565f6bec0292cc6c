#pragma once
// The seam to the video-ad service: placements are filled by the service in
// the background once it is initialised; the game asks whether one is ready
// and shows it. Listener calls may arrive on any thread.
#include <string>

namespace engine {

enum class ShowResult { Finished, Skipped, Failed };

class VideoAdListener {
 public:
  virtual ~VideoAdListener() = default;
  virtual void OnVideoAdsReady(const std::string& placementId) = 0;
  virtual void OnVideoAdsDidError(const std::string& message) = 0;
  virtual void OnVideoAdsDidStart(const std::string& placementId) = 0;
  virtual void OnVideoAdsDidFinish(const std::string& placementId, ShowResult result) = 0;
};

class VideoAdService {
 public:
  virtual ~VideoAdService() = default;
  // The listener must outlive the service's use of it (RemoveListener).
  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  virtual void AddListener(VideoAdListener* listener) = 0;
  virtual void RemoveListener(VideoAdListener* listener) = 0;
  virtual bool IsReady(const std::string& placementId) = 0;
  virtual void Show(const std::string& placementId) = 0;
};

}  // namespace engine
