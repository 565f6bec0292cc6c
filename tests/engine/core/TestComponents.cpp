/*
 * Describes the test components and their row record to the type registry, which lets templates
 * set fields and find handlers by name. Each description is built on the first call of its static
 * function and kept in a function-local static, so later calls return the same object.
 * RegisterTestTypes makes those first calls up front.
 */
#include "tests/engine/core/TestComponents.h"

namespace enginetest {

const engine::TypeInfo& Recorder::StaticType() {
  // The quoted names are the keys that a template's type and fields entries use, so renaming one
  // here means changing the test JSON too.
  static const engine::TypeInfo& t = engine::TypeRegistry::Define<Recorder>("Recorder")
                                         .Field("m_Tag", &Recorder::m_Tag)
                                         .Field("m_Count", &Recorder::m_Count)
                                         .Field("m_Target", &Recorder::m_Target)
                                         .Field("m_Peer", &Recorder::m_Peer)
                                         .Build();
  return t;
}

const engine::TypeInfo& ScoreRow::RecordType() {
  static const engine::TypeInfo& t = engine::TypeRegistry::Define<ScoreRow>("ScoreRow")
                                         .Field("m_Name", &ScoreRow::m_Name)
                                         .Field("m_Points", &ScoreRow::m_Points)
                                         .Build();
  return t;
}

// m_Presses is left out of the fields, since it only counts handler calls.
const engine::TypeInfo& Level::StaticType() {
  static const engine::TypeInfo& t = engine::TypeRegistry::Define<Level>("Level")
                                         .Field("m_LevelName", &Level::m_LevelName)
                                         .Field("m_StepMax", &Level::m_StepMax)
                                         .Field("m_Rows", &Level::m_Rows)
                                         .Handler("Btn_Go", &Level::Btn_Go)
                                         .Handler("Btn_Pick", &Level::Btn_Pick)
                                         .Build();
  return t;
}

// Each fixture's SetUp can call this again: the statics are already initialised by then, so no
// type is defined twice.
void RegisterTestTypes() {
  Recorder::StaticType();
  ScoreRow::RecordType();
  Level::StaticType();
}

}  // namespace enginetest
