#pragma once
// A bridge for tests: records every call and answers the results it was given
// (false by default). Messages back go through NativeBridge::SendMessage.
#include <map>

#include "engine/platform/NativeBridge.h"

namespace engine {

class RecordingBridge final : public NativeBridge {
 public:
  struct Call {
    bool isStatic = false;  // helper class rather than activity
    std::string method;
    BridgeArgs args;
  };

  void CallStatic(const std::string& method, const BridgeArgs& args) override;
  void CallActivity(const std::string& method, const BridgeArgs& args) override;
  bool CallActivityBool(const std::string& method, const BridgeArgs& args) override;

  const std::vector<Call>& Calls() const { return m_calls; }
  size_t CountOf(const std::string& method) const;
  void SetResult(const std::string& method, bool result) { m_results[method] = result; }
  void Clear() { m_calls.clear(); }

 private:
  std::vector<Call> m_calls;
  std::map<std::string, bool> m_results;
};

}  // namespace engine
