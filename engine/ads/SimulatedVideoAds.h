#pragma once
// The video-ad service as the desktop has it. A placement starts filling the
// first time the game mentions it (a readiness query or a show) and again
// after each show; an unfilled placement fills again when it is next asked
// about. Listener calls
// come from the simulator's worker thread. A show is a sample video with a
// countdown: closed before its end it counts as skipped.
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/ads/AdSimulator.h"
#include "engine/ads/VideoAds.h"

namespace engine {

class SimulatedVideoAds final : public VideoAdService {
 public:
  explicit SimulatedVideoAds(std::shared_ptr<AdSimulator> simulator);
  ~SimulatedVideoAds() override;

  void Initialize(const std::string& gameId, bool testMode) override;
  void AddListener(VideoAdListener* listener) override;
  void RemoveListener(VideoAdListener* listener) override;
  bool IsReady(const std::string& placementId) override;
  void Show(const std::string& placementId) override;

  // The listeners of the service, shared by every placement's channel; once
  // Remove returns, that listener is not called again.
  class Listeners {
   public:
    void Add(VideoAdListener* listener);
    void Remove(VideoAdListener* listener);
    template <class Fn>
    void ForEach(const Fn& fn) {
      std::lock_guard lock(m_lock);
      for (VideoAdListener* listener : m_list) fn(*listener);
    }

   private:
    std::mutex m_lock;
    std::vector<VideoAdListener*> m_list;
  };

 private:
  using Channel = AdChannel<std::shared_ptr<Listeners>>;
  Channel& Placement(const std::string& placementId);
  void Fill(const std::string& placementId);

  std::shared_ptr<AdSimulator> m_simulator;
  std::shared_ptr<Listeners> m_listeners = std::make_shared<Listeners>();
  std::map<std::string, std::shared_ptr<Channel>, std::less<>> m_placements;
  bool m_initialized = false;
};

}  // namespace engine
