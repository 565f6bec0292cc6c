/*
 * Recorder writes a line to a shared journal from each lifecycle callback it overrides, and Level
 * counts the handler calls it receives. Both return their registered description through Type(),
 * so code that holds only a base component can still reach it. ScoreRow is a plain record that
 * gives Level a list of nested values to load.
 */
#pragma once
// Small components that record what happens to them.
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"

namespace enginetest {

// The function is inline, so all source files share one vector. Nothing here empties it, so
// entries last from one test to the next unless a test clears them.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

class Recorder : public engine::Component {
 public:
  static const engine::TypeInfo& StaticType();
  const engine::TypeInfo* Type() const override { return &StaticType(); }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void OnDestroy() override { Note("OnDestroy"); }

  std::string m_Tag;
  int m_Count = 0;
  engine::Handle<engine::Node> m_Target;
  engine::Handle<Recorder> m_Peer;

 private:
  // An entry is the tag, a colon and the event, such as "hero:Start". The tag is read at the time
  // of the call, so an event that comes before m_Tag is set has nothing in front of the colon.
  void Note(const char* what) { Journal().push_back(m_Tag + ":" + what); }
};

struct ScoreRow {
  static const engine::TypeInfo& RecordType();
  std::string m_Name;
  std::vector<int> m_Points;
};

class Level : public engine::Component {
 public:
  static const engine::TypeInfo& StaticType();
  const engine::TypeInfo* Type() const override { return &StaticType(); }
  void Btn_Go() { ++m_Presses; }
  void Btn_Pick(int n) { m_Presses += n; }
  std::string m_LevelName;
  int m_StepMax = 0;
  std::vector<ScoreRow> m_Rows;
  int m_Presses = 0;
};

void RegisterTestTypes();

}  // namespace enginetest
