/*
 * Routes activity calls by method name: the ad methods go to one of three slots, each with its own
 * channel, and the rest to the wrapped bridge. Init has to come before the loads. A load marks its
 * slot as wanted and starts a fill; a show draws the ad if the slot is loaded and otherwise
 * returns false and starts another fill for a wanted slot. Only rewarded videos send messages
 * back.
 */
#include "engine/ads/SimulatedAdActivity.h"

#include <set>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Serves as the label on the ads and as the banner key, so this network has at most one banner up.
constexpr const char* kNetwork = "Native network";

// Argument i as T, or the fallback with one log line.
template <class T>
T Arg(const std::string& method, const BridgeArgs& args, size_t i, T fallback) {
  // The type must match exactly, since get_if does not convert. The log counts arguments from 1.
  if (i < args.size())
    if (const T* value = std::get_if<T>(&args[i])) return *value;
  Log::Error("Native network (simulated): " + method + " argument " + std::to_string(i + 1) +
             " is missing or of the wrong type");
  return fallback;
}

void Send(const std::string& node, const char* method, const std::string& codeId) {
  NativeBridge::SendMessage(node, method, codeId);
}

}  // namespace

SimulatedAdActivity::SimulatedAdActivity(std::shared_ptr<AdSimulator> simulator, std::unique_ptr<NativeBridge> inner)
    : m_simulator(std::move(simulator)), m_inner(std::move(inner)) {
  // The receiver's name is copied into each channel here, so a later change to the settings does
  // not reach the channels.
  for (Slot slot : {Slot::Banner, Slot::Rewarded, Slot::Interstitial})
    m_channels[slot] = m_simulator->MakeChannel(Receiver{m_simulator->Settings().messageReceiver});
}

SimulatedAdActivity::~SimulatedAdActivity() {
  // A video still on screen holds its own reference to the channel, so dropping the map's would
  // not be enough to cut it off.
  for (auto& [slot, channel] : m_channels) channel->Detach();
  m_simulator->Presenter().HideBanner(kNetwork);
}

bool SimulatedAdActivity::IsAdMethod(const std::string& method) {
  // Each name needs a branch in CallActivity or CallActivityBool: these hand on what they do not
  // handle to one another, and a name with no branch in either would go back and forth without
  // end.
  static const std::set<std::string> methods = {"Init",       "LoadBanner", "LoadRewardVideoAd", "LoadInteractionAd",
                                                "ShowBanner", "HideBanner", "ShowRewardVideo",   "ShowInterVideo"};
  return methods.contains(method);
}

void SimulatedAdActivity::CallStatic(const std::string& method, const BridgeArgs& args) {
  m_inner->CallStatic(method, args);
}

void SimulatedAdActivity::CallActivity(const std::string& method, const BridgeArgs& args) {
  if (!IsAdMethod(method)) return m_inner->CallActivity(method, args);
  if (method == "Init") {
    m_initialized = true;
    Log::Info("Native network (simulated): initialised for " + Arg<std::string>(method, args, 0, "") + " / " +
              Arg<std::string>(method, args, 1, ""));
  } else if (method == "LoadBanner") {
    Load(Slot::Banner, args);
  } else if (method == "LoadRewardVideoAd") {
    Load(Slot::Rewarded, args);
  } else if (method == "LoadInteractionAd") {
    Load(Slot::Interstitial, args);
  } else if (method == "HideBanner") {
    m_simulator->Presenter().HideBanner(kNetwork);
  } else {
    // The three show methods come here; their result is dropped because this call has none.
    CallActivityBool(method, args);
  }
}

bool SimulatedAdActivity::CallActivityBool(const std::string& method, const BridgeArgs& args) {
  if (!IsAdMethod(method)) return m_inner->CallActivityBool(method, args);
  const std::string codeId = Arg<std::string>(method, args, 0, "");
  if (method == "ShowBanner") return ShowBanner(codeId);
  if (method == "ShowRewardVideo") return ShowFullScreen(Slot::Rewarded, codeId);
  if (method == "ShowInterVideo") return ShowFullScreen(Slot::Interstitial, codeId);
  // Loads, Init and HideBanner have no answer of their own, so false here does not mean failure.
  CallActivity(method, args);
  return false;
}

SimulatedAdActivity::Channel& SimulatedAdActivity::ChannelOf(Slot slot) { return *m_channels.at(slot); }

void SimulatedAdActivity::Load(Slot slot, const BridgeArgs& args) {
  if (!m_initialized) {
    Log::Warning("Native network (simulated): load before Init ignored");
    return;
  }
  // Later code asks only whether the slot has an entry, which marks it as wanted. The id drawn on
  // an ad comes from the show call.
  m_codeIds[slot] = Arg<std::string>("load", args, 0, "");
  Refill(slot);
}

void SimulatedAdActivity::Refill(Slot slot) {
  // The game loads each ad once; the activity keeps them filled (a no-op
  // while a load runs). Nothing is reported to the game about loads.
  ChannelOf(slot).Load(
      m_simulator->LoadDelay(), m_simulator->Outcome(), [](const Receiver&) {},
      [](const Receiver&, const std::string&) {});
}

bool SimulatedAdActivity::ShowBanner(const std::string& codeId) {
  // The banner's load is checked but not taken, so it can be hidden and shown again on the same
  // load.
  if (!ChannelOf(Slot::Banner).IsLoaded()) {
    if (m_codeIds.contains(Slot::Banner)) Refill(Slot::Banner);
    return false;
  }
  m_simulator->Presenter().ShowBanner(kNetwork, {kNetwork, "Banner", codeId});
  return true;
}

bool SimulatedAdActivity::ShowFullScreen(Slot slot, const std::string& codeId) {
  Channel& channel = ChannelOf(slot);
  // A full-screen show uses up its load. A slot that was never loaded is not filled from here, so
  // showing first does not replace the load call.
  if (!channel.TakeLoaded()) {
    if (m_codeIds.contains(slot)) Refill(slot);
    return false;
  }
  const bool rewarded = slot == Slot::Rewarded;
  // The callbacks share ownership of the channel because the ad may be closed after this object
  // has gone.
  std::shared_ptr<Channel> shared = m_channels.at(slot);
  FullScreenSampleAd show{{kNetwork, rewarded ? "Rewarded video" : "Interstitial", codeId},
                          rewarded ? m_simulator->Settings().rewardedSeconds : 0,
                          {},
                          {}};
  // Reward is sent when the countdown ends and close when the ad is closed, whatever the flag
  // says: closing a 10 second video after 4 sends close without reward.
  if (rewarded) {
    show.countdownFinished = [shared, codeId] {
      shared->Raise([codeId](const Receiver& r) { Send(r.node, "OnByteDanceReward", codeId); });
    };
    show.closed = [shared, codeId](bool) {
      shared->Raise([codeId](const Receiver& r) { Send(r.node, "OnByteDanceVideoClose", codeId); });
    };
  }
  const bool shown = m_simulator->Presenter().ShowFullScreen(std::move(show));
  if (shown && rewarded) channel.Raise([codeId](const Receiver& r) { Send(r.node, "OnByteDanceVideoStart", codeId); });
  // Also runs when the presenter refused the ad, because the load was already taken above.
  Refill(slot);
  return shown;
}

}  // namespace engine
