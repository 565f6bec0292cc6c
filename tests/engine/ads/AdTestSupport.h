#pragma once
// Shared pieces of the ad simulator tests: a presenter that records what
// would be on screen and lets the test play the player, a thread-safe log of
// events with the thread each came from, and a bounded wait for the worker.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/AdPresenter.h"
#include "engine/ads/AdSimulator.h"

namespace engine::test {

// Polls until pred holds; false after a generous limit (never a timing check).
inline bool WaitFor(const std::function<bool()>& pred) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!pred()) {
    if (std::chrono::steady_clock::now() > limit) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

class EventLog {
 public:
  std::function<void()> Note(std::string what) {
    return [this, what] { Add(what); };
  }
  void Add(const std::string& what) {
    std::lock_guard lock(m_lock);
    m_events.push_back(what);
    m_threads.push_back(std::this_thread::get_id());
  }
  std::vector<std::string> Events() const {
    std::lock_guard lock(m_lock);
    return m_events;
  }
  size_t Size() const { return Events().size(); }
  bool AllOffThread(std::thread::id mainThread) const {
    std::lock_guard lock(m_lock);
    for (auto id : m_threads)
      if (id == mainThread) return false;
    return !m_threads.empty();
  }
  bool WaitForCount(size_t n) const {
    return WaitFor([&] { return Size() >= n; });
  }

 private:
  mutable std::mutex m_lock;
  std::vector<std::string> m_events;
  std::vector<std::thread::id> m_threads;
};

class RecordingPresenter final : public AdPresenter {
 public:
  void ShowBanner(const std::string& key, const SampleAd& ad) override { banners[key] = ad; }
  void HideBanner(const std::string& key) override { banners.erase(key); }
  bool ShowFullScreen(FullScreenSampleAd ad) override {
    if (fullScreen) return false;
    fullScreen = std::move(ad);
    return true;
  }
  // The player watches to the end, or closes.
  void FinishCountdown() {
    if (fullScreen && fullScreen->countdownFinished) fullScreen->countdownFinished();
    watched = true;
  }
  void Close() {
    auto ad = std::move(*fullScreen);
    fullScreen.reset();
    if (ad.closed) ad.closed(watched);
    watched = false;
  }

  std::map<std::string, SampleAd> banners;
  std::optional<FullScreenSampleAd> fullScreen;
  bool watched = false;
};

// A simulator with a recording presenter and a short load delay.
struct SimulatorFixture {
  explicit SimulatorFixture(AdMode mode = AdMode::Simulated, double fillRate = 1) {
    AdSimulatorSettings settings;
    settings.mode = mode;
    settings.fillRate = fillRate;
    settings.loadDelaySeconds = 0.01;
    auto owned = std::make_unique<RecordingPresenter>();
    presenter = owned.get();
    simulator = std::make_shared<AdSimulator>(settings, std::move(owned));
  }
  RecordingPresenter* presenter = nullptr;
  std::shared_ptr<AdSimulator> simulator;
  std::thread::id mainThread = std::this_thread::get_id();
};

}  // namespace engine::test
