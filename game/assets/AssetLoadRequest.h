#pragma once
// An asset load that completes later. The engine reads and builds assets on
// the main thread only, so a request does its load when it is first polled in
// a frame after the one it was made in.
#include <memory>
#include <string>
#include <utility>

#include "engine/assets/Bundle.h"
#include "engine/core/Clock.h"

namespace game {

template <class T>
using AssetPtr = decltype(std::declval<engine::Bundle&>().template Load<T>(std::string_view{}));

template <class T>
class AssetLoadRequest {
 public:
  AssetLoadRequest(std::shared_ptr<engine::Bundle> bundle, std::string assetName)
      : m_bundle(std::move(bundle)),
        m_assetName(std::move(assetName)),
        m_madeInFrame(engine::Clock::Instance().FrameCount()) {}

  bool IsDone() {
    if (!m_done && engine::Clock::Instance().FrameCount() > m_madeInFrame) {
      m_asset = m_bundle->template Load<T>(m_assetName);
      m_done = true;
      m_bundle.reset();
    }
    return m_done;
  }
  float Progress() { return IsDone() ? 1.0f : 0.0f; }
  // None until done, and when the bundle has no such asset.
  AssetPtr<T> Asset() { return IsDone() ? m_asset : nullptr; }

 private:
  std::shared_ptr<engine::Bundle> m_bundle;
  std::string m_assetName;
  uint64_t m_madeInFrame;
  bool m_done = false;
  AssetPtr<T> m_asset;
};

}  // namespace game
