/*
 * Plays sprite sequences on the Image of its own node. Each Update tests the transitions in list
 * order against the boolean parameters, then adds scaled frame time to m_time, and ShowFrame turns
 * that time into a frame number. A non-looping sequence that runs out can hand over to its
 * follow-up state there. Every switch goes through Enter, which resets time and frame together,
 * and the current state is kept as an index into m_States.
 */
#include "engine/ui/FrameAnimator.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteProvider.h"
#include "engine/ui/Image.h"

namespace engine {

const TypeInfo& AnimationState::RecordType() {
  static const TypeInfo& t = TypeRegistry::Define<AnimationState>("AnimationState")
                                 .Field("m_Name", &AnimationState::m_Name)
                                 .Field("m_Frames", &AnimationState::m_Frames)
                                 .Field("m_FrameRate", &AnimationState::m_FrameRate)
                                 .Field("m_Loop", &AnimationState::m_Loop)
                                 .Field("m_Next", &AnimationState::m_Next)
                                 .Build();
  return t;
}

const TypeInfo& AnimationTransition::RecordType() {
  static const TypeInfo& t = TypeRegistry::Define<AnimationTransition>("AnimationTransition")
                                 .Field("m_From", &AnimationTransition::m_From)
                                 .Field("m_To", &AnimationTransition::m_To)
                                 .Field("m_Parameter", &AnimationTransition::m_Parameter)
                                 .Field("m_Value", &AnimationTransition::m_Value)
                                 .Build();
  return t;
}

const TypeInfo& AnimationParameter::RecordType() {
  static const TypeInfo& t = TypeRegistry::Define<AnimationParameter>("AnimationParameter")
                                 .Field("m_Name", &AnimationParameter::m_Name)
                                 .Field("m_Value", &AnimationParameter::m_Value)
                                 .Build();
  return t;
}

const TypeInfo& FrameAnimator::StaticType() {
  static const TypeInfo& t = TypeRegistry::Define<FrameAnimator>("FrameAnimator")
                                 .Field("m_States", &FrameAnimator::m_States)
                                 .Field("m_Transitions", &FrameAnimator::m_Transitions)
                                 .Field("m_Parameters", &FrameAnimator::m_Parameters)
                                 .Field("m_Speed", &FrameAnimator::m_Speed)
                                 .Build();
  return t;
}

void FrameAnimator::SetBool(const std::string& name, bool value) {
  for (AnimationParameter& p : m_Parameters)
    if (p.m_Name == name) {
      p.m_Value = value;
      return;
    }
  // A name not seen before is appended, so a parameter needs no prior declaration.
  m_Parameters.push_back({name, value});
}

bool FrameAnimator::GetBool(const std::string& name) const {
  for (const AnimationParameter& p : m_Parameters)
    if (p.m_Name == name) return p.m_Value;
  // An unknown parameter reads as false, so a transition that waits for false also fires when its
  // parameter was never set.
  return false;
}

int FrameAnimator::FindState(const std::string& name) const {
  for (size_t i = 0; i < m_States.size(); ++i)
    if (m_States[i].m_Name == name) return int(i);
  return -1;
}

const std::string& FrameAnimator::CurrentState() const {
  // A static empty string, because the caller receives a reference that must outlive the call.
  static const std::string kNone;
  return m_state < m_States.size() ? m_States[m_state].m_Name : kNone;
}

// Naming the current state restarts it; an unknown name leaves the running playback untouched.
bool FrameAnimator::Play(const std::string& stateName) {
  const int index = FindState(stateName);
  if (index < 0) {
    Log::Warning("FrameAnimator on '" + GetNode()->Name() + "': no state '" + stateName + "'");
    return false;
  }
  Enter(size_t(index));
  return true;
}

void FrameAnimator::Enter(size_t state) {
  m_state = state;
  m_time = 0;
  // -1 matches no real frame, so ShowFrame's "same frame" test cannot swallow frame 0 of the new
  // state.
  m_frame = -1;
  ShowFrame();
}

void FrameAnimator::OnEnable() {
  if (!m_States.empty()) Enter(0);
}

void FrameAnimator::ShowFrame() {
  if (m_state >= m_States.size()) return;
  const AnimationState& state = m_States[m_state];
  if (state.m_Frames.empty()) return;
  // A negative rate counts as 0 and holds the first frame. At 12 frames per second, 0.5 s gives
  // frame 6.
  const double frames = m_time * std::max(0.0f, state.m_FrameRate);
  int frame = int(std::floor(frames));
  const int count = int(state.m_Frames.size());
  // With 4 frames, frame 5 wraps to 1 when looping. Otherwise the follow-up state starts, or frame
  // 3 stays if m_Next is empty, unknown or the state itself.
  if (frame >= count) {
    if (state.m_Loop) {
      frame %= count;
    } else if (const int next = FindState(state.m_Next); next >= 0 && size_t(next) != m_state) {
      // Enter calls ShowFrame again, but at time 0, which is frame 0, so the recursion stops after
      // one level. Time left over from the old state is dropped.
      Enter(size_t(next));
      return;
    } else {
      frame = count - 1;
    }
  }
  if (frame == m_frame) return;
  m_frame = frame;
  m_sprites.resize(m_States.size());
  auto& sprites = m_sprites[m_state];
  // A count mismatch means this state was not looked up yet. Null results are stored too, keeping
  // the list parallel to m_Frames.
  if (sprites.size() != state.m_Frames.size()) {
    sprites.clear();
    for (const std::string& name : state.m_Frames) sprites.push_back(SpriteProvider::Find(name));
  }
  if (Image* image = GetNode()->GetComponent<Image>()) {
    if (sprites[size_t(frame)])
      image->SetSprite(sprites[size_t(frame)]);
    else
      image->SetSprite(state.m_Frames[size_t(frame)]);  // logs the missing sprite once
  }
}

void FrameAnimator::Update() {
  if (m_States.empty()) return;
  for (const AnimationTransition& t : m_Transitions) {
    if (!t.m_From.empty() && t.m_From != CurrentState()) continue;
    // Skipping the current state matters: with an empty m_From and a parameter that stays set, the
    // target would otherwise restart at frame 0 on every update.
    if (t.m_To == CurrentState() || GetBool(t.m_Parameter) != t.m_Value) continue;
    if (const int to = FindState(t.m_To); to >= 0) {
      Enter(size_t(to));
      // At most one transition fires per update, so earlier entries have priority.
      break;
    }
  }
  m_time += double(Clock::Instance().DeltaTime()) * std::max(0.0f, m_Speed);
  ShowFrame();
}

}  // namespace engine
