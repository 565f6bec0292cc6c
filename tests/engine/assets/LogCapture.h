#pragma once
// Collects the error lines logged while it lives (stderr silenced).
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace testing_assets {

class LogCapture {
 public:
  LogCapture() {
    engine::Log::SetQuiet(true);
    m_id = engine::Log::Subscribe([this](const engine::LogMessage& m) {
      if (m.type == engine::LogType::Error) errors.push_back(m.message);
    });
  }
  ~LogCapture() {
    engine::Log::Unsubscribe(m_id);
    engine::Log::SetQuiet(false);
  }
  std::vector<std::string> errors;

 private:
  int m_id = 0;
};

}  // namespace testing_assets
