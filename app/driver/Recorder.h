#pragma once
// Records a session's input as a scenario that replays it frame for frame:
// each press, move and release with the frame it came in, the accelerometer
// reading whenever it changes, going to the background and back, every
// frame's delta, and the seed, language, screen size and starting save.
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace app {

class GameSession;

class Recorder {
 public:
  // Starts recording; call right after the session is made, before its first frame.
  explicit Recorder(GameSession& session);
  ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // The scenario so far, ending at the frames done.
  nlohmann::ordered_json Scenario() const;
  // False (and one log line) when the file cannot be written.
  bool Save(const std::string& path) const;

 private:
  struct Record;
  GameSession& m_session;
  std::unique_ptr<Record> m_record;
  int m_hookId = 0, m_pauseId = 0;
};

// A frame's delta as a recording keeps it: whole microseconds, so the replay's is the same double.
double RecordedDelta(int64_t microseconds);

}  // namespace app
