#pragma once
// A single tween of one target: the easing, the target's handles and the
// exact start and end writes that loops and completion rely on.
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class TweenerCore : public TweenCore {
 public:
  Ease GetEase() const { return m_ease; }
  void SetEase(Ease ease) { m_ease = ease; }

  bool HasDeadTarget() const override { return !m_node || (m_hasComponent && !m_component); }
  bool Targets(ObjectId obj) const override {
    return obj == m_node.Id() || (m_hasComponent && obj == m_component.Id());
  }
  void RewindValues() override;

  // Kinds that can start from a given value override these.
  virtual bool SupportsFrom() const { return false; }
  virtual void MakeFrom() {}
  virtual void SetRelative(bool) {}

 protected:
  // node: the animated node (for a graphic's property, the graphic's node).
  TweenerCore(Node* node, Component* component, float duration);

  void RenderLoop(double u0, double u1) override;
  virtual void ShowStart() = 0;
  virtual void ShowEnd() = 0;
  virtual void Show(float easedProgress) = 0;

  Node* TargetNode() const { return m_node.Get(); }

 private:
  Handle<Node> m_node;
  Handle<Component> m_component;
  bool m_hasComponent = false;
  Ease m_ease;
};

// Writes local x and/or y without disturbing the other axis (the local
// position is derived from the stored anchored position).
void SetLocalXY(Node& node, float x, float y, bool writeX, bool writeY);

}  // namespace engine
