#pragma once
// The base of every level script. A level is a UI scene node made by the game
// window from the level template "L" + index; its script derives from this
// and publishes its operations by name as handlers of its registered type.
//
// The base keeps the steps the player has completed in this play, runs the
// countdown on the game window's clock hand, dispatches named operations from
// the operation areas and records them, grants achievements, and ends the
// level: the first Success or Failed of a play blocks input, unlocks the next
// level on a win and opens the result window after a delay.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/level/CombinationInfo.h"
#include "game/ui/GameBase.h"

namespace game {

class Window_Bag;
class Window_Game;

class LevelBase : public GameBase {
 public:
  using Callback = std::function<void()>;

  static const engine::TypeInfo& StaticType();
  const engine::TypeInfo* Type() const override { return &StaticType(); }

  // Called by the game window right after the level node is made; overrides call the base first.
  void Init() override;
  // Called right after Init: starts the countdown.
  void OnOpen() override;
  // Called just before the level node is destroyed: stops what the level started.
  void OnClose() override;
  // The countdown has run out. The base plays the time-over sound and fails after 1.5 s.
  virtual void TimeFinish();

  // The current step (the one the hint window opens at): the first one not
  // completed; the last one when all are; -1 for a level without steps.
  int StepNow() const;
  // Marks step n completed in this play and for good (the hint key).
  void SetStepNow(int n);
  bool IsStepDone(int n) const { return n >= 0 && n < static_cast<int>(m_Steps.size()) && m_Steps[n]; }

  // "Name", "Name_Argument" or "Name_Argument_Ignored": records Name, then
  // calls the script's handler of that name, if it has one.
  void Operation(const std::string& parameter);
  // Grants achievement index; only the first time ever plays its sound and icon animation.
  void GetAchieve(int index);

  // End the level as won or lost; the result window opens after delayTime
  // seconds of game time, and callback (if any) runs once it has been filled.
  virtual void Success(int animType, int textType, float delayTime, Callback callback = {});
  virtual void Failed(int animType, int textType, float delayTime, Callback callback = {});
  // True once Success or Failed has decided this play.
  bool HasEnded() const { return m_Ended; }

  // Handler for buttons of a level template: opens the in-level pop-up popName.
  void Btn_OpenPop(const std::string& popName);

  // --- set in the template ---
  std::string m_LevelName;  // key prefix: <name>Target, <name>H<n>, <name>A<n>
  int m_Timer = 45;         // seconds of the countdown
  int m_StepMax = 0;
  std::vector<CombinationInfo> m_Combinations;

  // --- set by Init ---
  engine::Handle<engine::Node> m_Trans;

  static constexpr float kTimeOverFailDelay = 1.5f;

 protected:
  std::map<std::string, bool, std::less<>> m_OperationDic;  // operations dispatched in this play
  engine::Handle<Window_Game> m_WindowGame;
  engine::Handle<Window_Bag> m_WindowBag;
  engine::Tween pointerTween;  // the countdown; scripts change its time scale

 private:
  void End(bool won, int animType, int textType, float delayTime, Callback callback);
  void UnlockNextLevel() const;
  void StopLevelTweens() const;
  void RestoreCamera() const;

  std::vector<bool> m_Steps;
  engine::Handle<engine::Node> m_Camera;
  engine::Vec3 m_CameraRest;
  bool m_Ended = false;
};

}  // namespace game
