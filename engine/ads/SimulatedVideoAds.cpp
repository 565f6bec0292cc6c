/*
 * Keeps one channel per placement id, made and filled on first mention, and all of them report to
 * one shared listener list. IsReady and Show both restart the filling, so the game never asks for
 * a load. Initialize does not start the fills, but until it has been called no placement reads as
 * ready and no video is shown.
 */
#include "engine/ads/SimulatedVideoAds.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

using ListenersPtr = std::shared_ptr<SimulatedVideoAds::Listeners>;

// Adding a listener twice has no effect, so it gets each event once. The list holds plain
// pointers: a listener must be removed before it is destroyed. The lock is there because events
// can come from the simulator's thread.
void SimulatedVideoAds::Listeners::Add(VideoAdListener* listener) {
  std::lock_guard lock(m_lock);
  if (std::find(m_list.begin(), m_list.end(), listener) == m_list.end()) m_list.push_back(listener);
}

void SimulatedVideoAds::Listeners::Remove(VideoAdListener* listener) {
  std::lock_guard lock(m_lock);
  std::erase(m_list, listener);
}

SimulatedVideoAds::SimulatedVideoAds(std::shared_ptr<AdSimulator> simulator) : m_simulator(std::move(simulator)) {}

SimulatedVideoAds::~SimulatedVideoAds() {
  // The closed callback of a video on screen also holds its channel, so clearing the map alone
  // would not cut it off.
  for (auto& [id, channel] : m_placements) channel->Detach();
}

void SimulatedVideoAds::Initialize(const std::string& gameId, bool testMode) {
  m_initialized = true;
  Log::Info("Video ads (simulated): initialised" +
            (gameId.empty() ? std::string(" without a game id") : " for " + gameId) +
            (testMode ? " in test mode" : ""));
}

void SimulatedVideoAds::AddListener(VideoAdListener* listener) { m_listeners->Add(listener); }
void SimulatedVideoAds::RemoveListener(VideoAdListener* listener) { m_listeners->Remove(listener); }

SimulatedVideoAds::Channel& SimulatedVideoAds::Placement(const std::string& placementId) {
  auto it = m_placements.find(placementId);
  if (it == m_placements.end()) {
    // The entry goes in before Fill, which looks it up with at() and would throw without it.
    // Sharing the list, not copying it, lets listeners added later hear from this placement too.
    it = m_placements.emplace(placementId, m_simulator->MakeChannel<ListenersPtr>(m_listeners)).first;
    Fill(placementId);
  }
  return *it->second;
}

void SimulatedVideoAds::Fill(const std::string& placementId) {
  m_placements.at(placementId)
      ->Load(
          m_simulator->LoadDelay(), m_simulator->Outcome(),
          [placementId](const ListenersPtr& l) {
            l->ForEach([&](VideoAdListener& v) { v.OnVideoAdsReady(placementId); });
          },
          // An unfilled placement only reads as not ready; the game sees no error.
          [](const ListenersPtr&, const std::string&) {});
}

bool SimulatedVideoAds::IsReady(const std::string& placementId) {
  Channel& channel = Placement(placementId);
  // A fill that failed is tried again here, so a game that polls gets a new attempt after each
  // failure.
  if (!channel.IsLoaded()) Fill(placementId);  // a no-op while a fill is under way
  return m_initialized && channel.IsLoaded();
}

void SimulatedVideoAds::Show(const std::string& placementId) {
  Channel& channel = Placement(placementId);
  // The order matters: before Initialize the check stops at the first part, and a finished fill is
  // not taken but kept for a later show.
  if (!m_initialized || !channel.TakeLoaded()) {
    channel.Raise([placementId](const ListenersPtr& l) {
      l->ForEach([&](VideoAdListener& v) { v.OnVideoAdsDidError("Placement " + placementId + " is not ready"); });
    });
    return;
  }
  std::shared_ptr<Channel> shared = m_placements.at(placementId);
  // There is no countdown callback; listeners learn from the finish result whether the video was
  // watched.
  FullScreenSampleAd show{{"Video ads", "Video", placementId},
                          m_simulator->Settings().rewardedSeconds,
                          {},
                          [shared, placementId](bool watchedToEnd) {
                            // With 8 seconds set, closing after 5 leaves 3 on the countdown and
                            // gives Skipped; closing after the 8 gives Finished.
                            const ShowResult result = watchedToEnd ? ShowResult::Finished : ShowResult::Skipped;
                            shared->Raise([placementId, result](const ListenersPtr& l) {
                              l->ForEach([&](VideoAdListener& v) { v.OnVideoAdsDidFinish(placementId, result); });
                            });
                          }};
  // A refused video reports a finish with Failed and no start, so listeners cannot count on a
  // start before each finish.
  if (!m_simulator->Presenter().ShowFullScreen(std::move(show))) {
    channel.Raise([placementId](const ListenersPtr& l) {
      l->ForEach([&](VideoAdListener& v) { v.OnVideoAdsDidFinish(placementId, ShowResult::Failed); });
    });
  } else {
    channel.Raise([placementId](const ListenersPtr& l) {
      l->ForEach([&](VideoAdListener& v) { v.OnVideoAdsDidStart(placementId); });
    });
  }
  Fill(placementId);  // the next video starts filling behind the one on screen
}

}  // namespace engine
