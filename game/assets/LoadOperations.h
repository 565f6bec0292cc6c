#pragma once
// Asynchronous asset and scene loads that a per-frame task can wait on:
//   co_await engine::Until([op] { return op->IsDown(); });
// As step-wise enumerators: Current() is the progress and MoveNext() is true
// while the load has not finished.
#include <functional>
#include <memory>
#include <string>

#include "game/assets/AssetLoadRequest.h"

namespace engine {
class Node;
class Template;
}  // namespace engine

namespace game {

class LoadOperationBase {
 public:
  virtual ~LoadOperationBase() = default;
  virtual bool IsDown() = 0;
  virtual float GetPrograss() = 0;

  float Current() { return GetPrograss(); }
  bool MoveNext() { return !IsDown(); }
  void Reset() {}
};

template <class T>
class LoadAssetOperationBase : public LoadOperationBase {
 public:
  virtual AssetPtr<T> GetAsset() = 0;
};

template <class T>
using LoadFinishCallBack = std::function<void(const AssetPtr<T>& asset)>;

template <class T>
class LoadAssetOperation final : public LoadAssetOperationBase<T> {
 public:
  LoadAssetOperation(std::shared_ptr<AssetLoadRequest<T>> request, LoadFinishCallBack<T> callBack)
      : m_Request(std::move(request)), m_CallBack(std::move(callBack)) {}

  float GetPrograss() override { return m_Request->Progress(); }
  // Once finished, every call hands the asset to the callback again.
  bool IsDown() override {
    if (!m_Request->IsDone()) return false;
    if (m_CallBack) m_CallBack(m_Request->Asset());
    return true;
  }
  AssetPtr<T> GetAsset() override { return m_Request->Asset(); }

 private:
  std::shared_ptr<AssetLoadRequest<T>> m_Request;
  LoadFinishCallBack<T> m_CallBack;
};

// Single replaces the scene: every world root except the boot node goes.
// Additive adds the scene's tree beside what is there.
enum class LoadSceneMode { Single, Additive };

// Builds the scene template now, as a world root.
engine::Node* LoadScene(const engine::Template& scene, LoadSceneMode mode);

class LoadLevelOperation final : public LoadOperationBase {
 public:
  // Starts loading the scene levelName of the bundle; it is built in a later frame.
  LoadLevelOperation(std::shared_ptr<engine::Bundle> bundle, const std::string& levelName, LoadSceneMode mode,
                     std::function<void()> callBack);

  float GetPrograss() override { return m_Request->Progress(); }
  // Once finished, every call runs the callback again.
  bool IsDown() override;

 private:
  std::shared_ptr<AssetLoadRequest<engine::Template>> m_Request;
  LoadSceneMode m_Mode;
  std::function<void()> m_CallBack;
  bool m_Built = false;
};

}  // namespace game
