#pragma once
// A jump in local x/y: both axes ease from the start (captured when the jump
// starts) to the end point, and y adds an arch of the given height per jump.
#include "engine/tween/TweenerCore.h"

namespace engine {

class JumpTweener final : public TweenerCore {
 public:
  JumpTweener(Node* node, Vec2 end, float height, int jumps, float duration);

 protected:
  void CaptureStart() override;
  void ShowStart() override { Write(m_start); }
  void ShowEnd() override { Write(m_end); }
  void Show(float e) override;

 private:
  void Write(Vec2 p) const;

  Vec2 m_start, m_end;
  float m_height;
  int m_jumps;
};

}  // namespace engine
