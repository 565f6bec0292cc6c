/*
 * Hooks into a live session and turns what it sees into the JSON that the scenario runner replays.
 * The constructor stores the setup and installs a delta source, an input observer, a frame hook
 * and a pause listener. These append to one shared Record while frames run. Scenario() copies that
 * Record out at any moment, and Save() writes the copy as text. The destructor detaches the
 * callbacks, so the session must outlive the recorder.
 */
#include "app/driver/Recorder.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "app/driver/GameSession.h"
#include "app/driver/SavedGame.h"
#include "engine/core/FileIo.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Display.h"

namespace app {

using Json = nlohmann::ordered_json;

double RecordedDelta(int64_t microseconds) { return double(microseconds) / 1e6; }

struct Recorder::Record {
  Json setup;
  Json steps = Json::array();
  std::vector<int64_t> deltas;  // microseconds
  engine::Vec3 accel;
  void Add(Json step) { steps.push_back(std::move(step)); }
};

Recorder::Recorder(GameSession& session) : m_session(session), m_record(std::make_unique<Record>()) {
  // The callbacks keep this reference. It stays valid because the Record lives on the heap until
  // the recorder is destroyed.
  Record& r = *m_record;
  const engine::RunOptions& o = session.Options();
  engine::Platform& platform = engine::Platform::Instance();
  const engine::Vec2 screen = engine::Display::ScreenSize();
  r.setup = {{"lang", platform.SystemLanguage()},
             {"seed", o.seed},
             {"offline", o.offline},
             {"ads", o.ads},
             {"window", {int(screen.x), int(screen.y)}}};
  if (auto save = ReadSavedGame(platform.PersistentDataPath()); save && !save->empty()) r.setup["save"] = *save;
  r.accel = engine::Input::Acceleration();
  session.SetDeterministic(true);
  // The live frame also gets the rounded value: 0.0166667 s is stored as 16667 and played as
  // 0.016667, just what the replay computes.
  session.SetDeltaSource([&r](double natural) {
    const int64_t us = std::llround(natural * 1e6);
    r.deltas.push_back(us);
    return RecordedDelta(us);
  });
  // "frame" must come first, because the runner takes a step's first key as its kind.
  engine::Input::SetFeedObserver([this, &r](const char* kind, engine::Vec2 p) {
    r.Add({{"frame", m_session.FrameCount()}, {kind, {p.x, p.y}}});
  });
  // The reading a frame's game code sees is settled once its events are polled.
  m_hookId = engine::FrameLoop::Instance().Add(engine::Phase::PlatformMessages, [this, &r] {
    const engine::Vec3 g = engine::Input::Acceleration();
    if (g.x == r.accel.x && g.y == r.accel.y && g.z == r.accel.z) return;
    r.accel = g;
    r.Add({{"frame", m_session.FrameCount()}, {"accel", {g.x, g.y, g.z}}});
  });
  m_pauseId = platform.AddPauseListener([this, &r](bool background) {
    r.Add({{"frame", m_session.FrameCount()}, {"background", background}});
  });
}

Recorder::~Recorder() {
  // The callbacks point into this object and its Record, so they go before the members are freed.
  engine::Input::SetFeedObserver(nullptr);
  engine::FrameLoop::Instance().Remove(m_hookId);
  engine::Platform::Instance().RemovePauseListener(m_pauseId);
  m_session.SetDeltaSource(nullptr);
}

Json Recorder::Scenario() const {
  Json steps = m_record->steps;
  // A closing step without input makes the replay run on to the last recorded frame.
  steps.push_back({{"frame", m_session.FrameCount()}});
  return {{"name", "recorded session"}, {"setup", m_record->setup}, {"deltas", m_record->deltas}, {"steps", steps}};
}

bool Recorder::Save(const std::string& path) const {
  std::string error;
  if (!engine::WriteFileDurably(path, Scenario().dump() + "\n", error)) {
    engine::Log::Error("Recorder: the replay could not be saved: " + error);
    return false;
  }
  engine::Log::Info("Recorder: replay of " + std::to_string(m_session.FrameCount()) + " frames saved to " + path);
  return true;
}

}  // namespace app
