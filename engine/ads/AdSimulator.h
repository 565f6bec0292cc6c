#pragma once
// What the simulated ad services share: their settings, the worker thread
// they report on, the fill decisions and the sample ads on screen.
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "engine/ads/AdChannel.h"
#include "engine/ads/AdPresenter.h"
#include "engine/ads/AdSimulatorSettings.h"
#include "engine/ads/AdWorker.h"

namespace engine {

class AdSimulator {
 public:
  AdSimulator(AdSimulatorSettings settings, std::unique_ptr<AdPresenter> presenter);

  const AdSimulatorSettings& Settings() const { return m_settings; }
  AdPresenter& Presenter() { return *m_presenter; }
  double LoadDelay() const { return m_settings.loadDelaySeconds; }

  template <class Events>
  std::shared_ptr<AdChannel<Events>> MakeChannel(Events events = {}) {
    return std::make_shared<AdChannel<Events>>(m_worker, std::move(events));
  }
  // The outcome of each load, decided on the worker thread: every load fails
  // in the failing mode, otherwise an ad comes with the fill rate.
  LoadOutcome Outcome();

 private:
  AdSimulatorSettings m_settings;
  std::unique_ptr<AdPresenter> m_presenter;
  std::shared_ptr<std::mt19937_64> m_random;  // used on the worker thread only
  std::shared_ptr<AdWorker> m_worker;         // last: stops first
};

}  // namespace engine
