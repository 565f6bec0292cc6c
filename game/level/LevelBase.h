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
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/level/CombinationInfo.h"
#include "game/level/SceneVerbs.h"
#include "game/ui/GameBase.h"

namespace game {

class LevelHost;
class Window_Bag;

class LevelBase : public GameBase, protected SceneVerbs {
 public:
  using Callback = std::function<void()>;

  static const engine::TypeInfo& StaticType();
  const engine::TypeInfo* Type() const override { return &StaticType(); }

  // The level host that made the level hands itself over before Init.
  void SetHost(LevelHost* host) { m_Host = host; }
  // Called by the host right after the level node is made; overrides call the base first.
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

  // Records the operation name, then calls the script's handler of that name,
  // if it has one, with the argument its signature takes (an int argument is
  // read from the text). An operation area calls this.
  void Operation(const std::string& name, const std::string& argument);
  // The one-text form "Name", "Name_Argument" or "Name_Argument_Ignored".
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
  // --- the verbs of a level script (with the scene verbs of SceneVerbs) ---

  // The countdown is every animation on the game window's clock hand. Pause
  // and resume it around a scene that must not cost the player time; stop it
  // for good when the time-out can no longer come.
  void PauseCountdown() const;
  void ResumeCountdown() const;
  void StopCountdown() const;

  // The UI root's loading veil over the whole screen takes every touch while a
  // scene plays. ReleaseInput does nothing once the level has ended: its end
  // keeps input blocked until the result window opens.
  static void BlockInput();
  void ReleaseInput() const;

  // Whether the operation of that name has been dispatched in this play.
  bool Used(std::string_view operation) const { return m_OperationDic.contains(operation); }

  // Shows or hides the level's bound label index (m_LnaguageTexts); an index
  // the template does not have is ignored.
  void ShowLabel(int index, bool shown) const;

  // The main camera's node (for camera shakes; the level puts it back at rest
  // when it closes), nullptr when the scene has none.
  engine::Node* MainCamera() const { return m_Camera.Get(); }
  // On seq at `at`: the whole picture quakes, as after a hard shake of the
  // phone: the camera shakes 1.5 s (strength 20, vibrato 20, randomness 90,
  // fading out) and plays the same path back. Nothing when there is no camera.
  void ShakeCamera(const engine::Sequence& seq, double at) const;

  // A new timeline of this level, paused only by the level's own verbs: it is
  // bound to the level's script, never to the level node, whose own
  // animations the game window completes when the level opens.
  engine::Sequence NewTimeline() const;

  std::map<std::string, bool, std::less<>> m_OperationDic;  // operations dispatched in this play
  LevelHost* m_Host = nullptr;                              // the host that made the level; it outlives the level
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
