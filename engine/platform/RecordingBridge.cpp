/*
 * Appends calls of all three kinds to one list, in order, and answers the boolean ones from a
 * table of preset results. Clear empties the list but leaves those results in force.
 */
#include "engine/platform/RecordingBridge.h"

#include <algorithm>

namespace engine {

void RecordingBridge::CallStatic(const std::string& method, const BridgeArgs& args) {
  m_calls.push_back({true, method, args});
}

void RecordingBridge::CallActivity(const std::string& method, const BridgeArgs& args) {
  m_calls.push_back({false, method, args});
}

bool RecordingBridge::CallActivityBool(const std::string& method, const BridgeArgs& args) {
  m_calls.push_back({false, method, args});
  // Using find keeps a method without a preset result from gaining an entry.
  auto found = m_results.find(method);
  return found != m_results.end() && found->second;
}

// Counts by name alone, so static and activity calls with the same name are added together.
size_t RecordingBridge::CountOf(const std::string& method) const {
  return static_cast<size_t>(
      std::count_if(m_calls.begin(), m_calls.end(), [&](const Call& c) { return c.method == method; }));
}

}  // namespace engine
