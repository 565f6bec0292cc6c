/*
 * Turns a loop's time into an eased write on the target, with separate exact writes at both
 * limits. A dead target is never written to, only flagged on the root tween.
 */
#include "engine/tween/TweenerCore.h"

#include "engine/tween/TweenManager.h"

namespace engine {

TweenerCore::TweenerCore(Node* node, Component* component, float duration)
    : m_node(node),
      m_component(component),
      m_hasComponent(component != nullptr),
      m_ease(TweenManager::Instance().DefaultEase()) {
  SetLoopDuration(duration);
}

void TweenerCore::RenderLoop(double, double u1) {
  if (HasDeadTarget()) {
    Root().targetLost = true;
    return;
  }
  if (u1 >= LoopDuration())
    ShowEnd();
  else if (u1 <= 0)
    ShowStart();
  else
    Show(Evaluate(m_ease, static_cast<float>(u1 / LoopDuration())));
}

void TweenerCore::RewindValues() {
  // Without a capture there is no start value to put back.
  if (m_captured && !HasDeadTarget()) ShowStart();
  TweenCore::RewindValues();
}

// With the reference at 100 and anchored.x at 30, local.x is 130; asking for 150 stores 150 - (130
// - 30) = 50.
void SetLocalXY(Node& node, float x, float y, bool writeX, bool writeY) {
  const Vec3 local = node.LocalPosition();
  Vec2 anchored = node.AnchoredPosition();
  // local = reference + anchored; the reference is the parent's anchor point.
  if (writeX) anchored.x = x - (local.x - anchored.x);
  if (writeY) anchored.y = y - (local.y - anchored.y);
  node.SetAnchoredPosition(anchored);
}

}  // namespace engine
