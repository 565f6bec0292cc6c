/*
 * Sets up the random generator and worker that simulated ads share, and makes the function that
 * decides each load.
 */
#include "engine/ads/AdSimulator.h"

namespace engine {

AdSimulator::AdSimulator(AdSimulatorSettings settings, std::unique_ptr<AdPresenter> presenter)
    : m_settings(std::move(settings)),
      m_presenter(std::move(presenter)),
      m_random(std::make_shared<std::mt19937_64>(m_settings.seed)),
      m_worker(std::make_shared<AdWorker>()) {}

LoadOutcome AdSimulator::Outcome() {
  const bool failing = m_settings.mode == AdMode::Failing;
  const double fillRate = m_settings.fillRate;
  // Holds copies and a shared generator, so it can outlive the simulator. Draws lie in [0, 1):
  // rate 0 never fills.
  return [failing, fillRate, random = m_random]() -> std::optional<std::string> {
    if (failing) return "Simulated failure (--ads=fail)";
    if (std::uniform_real_distribution<double>(0, 1)(*random) < fillRate) return std::nullopt;
    return "No fill";
  };
}

}  // namespace engine
