#pragma once
// A headless game for the level framework: the real UI root and bag
// templates, small game and result windows, and test levels "L0".."L3" of a
// test script that records what its operations see. Input goes through the
// real touch path (engine::Input) at screen points.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "game/level/LevelBase.h"
#include "tests/game/support/UiGameFixture.h"

namespace game {
class BagItem;
}  // namespace game

namespace leveltest {

// A level script that records its operations and what they found.
class TestLevel : public game::LevelBase {
 public:
  static const engine::TypeInfo& StaticType();
  const engine::TypeInfo* Type() const override { return &StaticType(); }

  void Init() override;

  void SetBed(const std::string& argument);
  void Plain(const std::string& argument) { calls.push_back("Plain(" + argument + ")"); }
  void NoArg() { calls.push_back("NoArg"); }
  // What an area's own changes look like when its operation runs.
  void Check(const std::string& argument);

  bool Recorded(const std::string& name) const { return m_OperationDic.contains(name); }
  size_t RecordCount() const { return m_OperationDic.size(); }
  engine::Tween Countdown() const { return pointerTween; }

  // The verbs of a level script, for the tests.
  using LevelBase::BlockInput;
  using LevelBase::MainCamera;
  using LevelBase::NewTimeline;
  using LevelBase::PauseCountdown;
  using LevelBase::ReleaseInput;
  using LevelBase::ResumeCountdown;
  using LevelBase::ShakeCamera;
  using LevelBase::StopCountdown;
  using LevelBase::Used;

  std::vector<std::string> calls;
  bool m_EarlyTween = false;  // starts a tween of its own before the base Init
  engine::Tween earlyTween;
};

class LevelTest : public gametest::UiGameFixture {
 protected:
  void SetUp() override;

  // Boots the UI root, the game window and level index levelIndex (none when negative).
  TestLevel* StartLevel(int levelIndex = 0);
  // settle: waits until the bag has slid in, as a player would.
  TestLevel* OpenLevel(int levelIndex, bool settle = true);

  TestLevel* Level() const;
  engine::Node* Find(const std::string& path) const;  // under the running level
  game::BagItem* Slot(const std::string& itemName, int nth = 0) const;

  // Real touches at the screen point of a node's pivot, once pending layouts
  // have settled (as they have long before a finger lands).
  void Tap(const engine::Node* node);
  void Drag(const engine::Node* from, const engine::Node* to);

  bool ResultOpen() const;
  // 0 failure, 1 success, -1 none shown.
  int ResultPanel() const;
};

}  // namespace leveltest
