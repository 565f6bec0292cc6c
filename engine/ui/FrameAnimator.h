#pragma once
// A frame-animated figure: states that each show a sprite sequence, switched
// by boolean parameters (such as "IsPlay") through transitions. It swaps the
// sprite of the image on its node and advances on scaled time times its speed,
// so speed 0 (or a game time scale of 0) freezes it. Speed and parameters
// persist across deactivation; playback restarts at the first state when the
// node becomes active again.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Sprite;
struct TypeInfo;

struct AnimationState {
  static const TypeInfo& RecordType();
  std::string m_Name;
  std::vector<std::string> m_Frames;  // sprite names
  float m_FrameRate = 12;             // frames per second at speed 1
  bool m_Loop = true;
  std::string m_Next;  // state after a non-looping one ends ("" holds the last frame)
};

struct AnimationTransition {
  static const TypeInfo& RecordType();
  std::string m_From;  // "" from any state
  std::string m_To;
  std::string m_Parameter;
  bool m_Value = true;
};

struct AnimationParameter {
  static const TypeInfo& RecordType();
  std::string m_Name;
  bool m_Value = false;
};

class FrameAnimator : public Component {
 public:
  static const TypeInfo& StaticType();
  const TypeInfo* Type() const override { return &StaticType(); }

  float Speed() const { return m_Speed; }
  void SetSpeed(float speed) { m_Speed = speed; }
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  // Switches to a state at its first frame; false if there is no such state.
  bool Play(const std::string& stateName);

  const std::string& CurrentState() const;
  int CurrentFrame() const { return m_frame; }

  void AddState(AnimationState state) { m_States.push_back(std::move(state)); }
  void AddTransition(AnimationTransition transition) { m_Transitions.push_back(std::move(transition)); }

  void OnEnable() override;
  void Update() override;

 private:
  void Enter(size_t state);
  void ShowFrame();
  int FindState(const std::string& name) const;

  std::vector<AnimationState> m_States;
  std::vector<AnimationTransition> m_Transitions;
  std::vector<AnimationParameter> m_Parameters;
  float m_Speed = 1;

  size_t m_state = 0;
  int m_frame = -1;
  double m_time = 0;
  std::vector<std::vector<std::shared_ptr<Sprite>>> m_sprites;  // resolved per state, lazily
};

}  // namespace engine
