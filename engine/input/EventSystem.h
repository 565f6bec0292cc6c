#pragma once
// Delivers touch 0 to the UI as pointer events (Phase::UIEvents), to the
// handler interfaces of PointerEvents.h on the components of hit nodes.
//
//  press    enter (the hit node and its ancestors), then down to the first
//           node up from the hit that handles it;
//  move     enter/exit as the finger crosses elements; past the drag
//           threshold a drag begins (and the press can no longer click);
//           begin-drag and drag go to the node found at the press while it
//           stays active;
//  release  up to the pressed node; click if the first click handler up from
//           the node under the finger is the one found at the press and no
//           drag began; end-drag; then exit to the node under the finger and
//           to every ancestor, with touch 0 still reading Ended.
// All of it runs before the components' updates of the frame.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Node;
struct Touch;

class EventSystem {
 public:
  static EventSystem& Instance();

  // Hit-test of the screen point, topmost first. Null restores RaycastAll.
  using Raycaster = std::function<std::vector<Node*>(Vec2 screenPoint)>;
  void SetRaycaster(Raycaster raycaster);

  // Movement that turns a press into a drag: 10 px at 160 dpi, more on denser screens.
  static float DragThreshold();

  void Process();
  void Reset();

  bool IsPressed() const { return m_pressed; }
  bool IsDragging() const { return m_event.dragging; }
  Node* PressedNode() const;

 private:
  EventSystem();
  Node* TopHit(Vec2 point) const;
  void Press(const Touch& touch);
  void Move(const Touch& touch);
  void Release(const Touch& touch, bool ended);
  void UpdateHover(Node* top);

  Raycaster m_raycaster;
  PointerEventData m_event;
  bool m_pressed = false;
  bool m_eligibleForClick = false;
  Handle<Node> m_downTarget, m_clickTarget, m_dragTarget;
  std::vector<Handle<Node>> m_hovered;  // node under the finger, then its ancestors
};

}  // namespace engine
