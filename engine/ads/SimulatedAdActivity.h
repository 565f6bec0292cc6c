#pragma once
// The native ad network's half of the Android activity, as the desktop has
// it: a bridge that answers the network's activity methods with the ad
// simulator and hands everything else to the bridge it wraps. Its messages
// back (video start, close, reward) go through NativeBridge::SendMessage to
// the settings' receiver node, from the simulator's worker thread, as the
// Java side sends them from its own.
#include <map>
#include <memory>

#include "engine/ads/AdSimulator.h"
#include "engine/platform/NativeBridge.h"

namespace engine {

class SimulatedAdActivity final : public NativeBridge {
 public:
  SimulatedAdActivity(std::shared_ptr<AdSimulator> simulator, std::unique_ptr<NativeBridge> inner);
  ~SimulatedAdActivity() override;

  void CallStatic(const std::string& method, const BridgeArgs& args) override;
  void CallActivity(const std::string& method, const BridgeArgs& args) override;
  bool CallActivityBool(const std::string& method, const BridgeArgs& args) override;

  // The activity methods this stand-in answers.
  static bool IsAdMethod(const std::string& method);

 private:
  struct Receiver {
    std::string node;
  };
  using Channel = AdChannel<Receiver>;
  enum class Slot { Banner, Rewarded, Interstitial };

  void Load(Slot slot, const BridgeArgs& args);
  void Refill(Slot slot);
  bool ShowBanner(const std::string& codeId);
  bool ShowFullScreen(Slot slot, const std::string& codeId);
  Channel& ChannelOf(Slot slot);

  std::shared_ptr<AdSimulator> m_simulator;
  std::unique_ptr<NativeBridge> m_inner;
  std::map<Slot, std::shared_ptr<Channel>> m_channels;
  std::map<Slot, std::string> m_codeIds;
  bool m_initialized = false;
};

}  // namespace engine
