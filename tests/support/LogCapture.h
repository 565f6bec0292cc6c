#pragma once
// Collects the error lines logged while it lives, with stderr silenced; the
// listener goes with it, however the test leaves its scope.
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace testsupport {

class LogCapture {
 public:
  LogCapture() {
    engine::Log::SetQuiet(true);
    m_id = engine::Log::Subscribe([this](const engine::LogMessage& m) {
      if (m.type == engine::LogType::Error) errors.push_back(m.message);
    });
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  ~LogCapture() {
    engine::Log::Unsubscribe(m_id);
    engine::Log::SetQuiet(false);
  }
  int ErrorCount() const { return static_cast<int>(errors.size()); }
  std::vector<std::string> errors;

 private:
  int m_id = 0;
};

}  // namespace testsupport
