#pragma once
// Animates the image on its node by swapping its sprite through a list of
// frames: forward in cycles or back and forth, with a start delay, a pause
// between cycles, a number of repeats and an action at the end, on game time
// or real time. Configured in templates only; it starts whenever its node
// becomes active and stops when the node goes inactive, so scripts drive it
// by showing and hiding nodes.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace engine {
struct TypeInfo;
class Image;
}  // namespace engine

namespace game {

enum class PlayFrameType { Forward = 0, PingPong = 1 };

enum class PlayFrameEndType { None = 0, Disable = 1, Destroy = 2 };

class PlayFrameBySprites : public engine::Component {
 public:
  static const engine::TypeInfo& StaticType();
  const engine::TypeInfo* Type() const override { return &StaticType(); }

  // Starts a run; a run already going keeps going beside it.
  void Play();
  // Stops every run at once; the current frame stays.
  void Stop();

  void Awake() override;
  void OnEnable() override;

  engine::Handle<engine::Image> m_MyImage;  // the image on the same node, taken on creation
  // --- set in the template ---
  std::vector<std::string> m_SpriteList;  // the frames, by sprite name
  PlayFrameType m_PlayType = PlayFrameType::Forward;
  PlayFrameEndType m_EndType = PlayFrameEndType::None;
  // Seconds are doubles so that template values such as 0.1 keep their decimal
  // value and a run of frame steps lands on them exactly.
  double m_PlaySpd = 0;  // seconds each frame stays
  bool m_PlayOnShow = true;
  double m_StartDelay = 0;
  double m_LoopDelay = 0;  // extra wait between cycles
  int m_RepeatTime = -1;   // cycles (forward) or turns (ping-pong); negative: without end
  bool m_RealTime = false;

 private:
  engine::Task Run();
  engine::WaitAwaiter Wait(double seconds) const;
  void ShowFrame(int index);
  void ApplyEndAction();
};

}  // namespace game
