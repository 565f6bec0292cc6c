/*
 * Turns touch 0 into calls on the handler interfaces of UI components. Process reads the touch
 * phase once per call and runs Press, Move or Release. Press looks up the down, click and drag
 * targets, and the later steps use those stored handles instead of searching again, while hover is
 * recomputed from a new hit test each time. Release ends by clearing the state for the next press.
 */
#include "engine/input/EventSystem.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Raycaster.h"

namespace engine {
namespace {

constexpr float kDragThresholdPixels = 10;
constexpr float kReferenceDpi = 160;

bool IsUsable(const Node* node) { return node && !node->IsDestroyed() && node->ActiveInHierarchy(); }

// Checks the component only; callers that need the node to be active as well test it with
// IsUsable.
bool IsLive(const Component* c) { return c && !c->IsDestroyed() && c->IsActiveAndEnabled(); }

template <class H>
bool HasHandler(const Node* node) {
  for (const auto& c : node->Components())
    if (IsLive(c.get()) && dynamic_cast<H*>(c.get())) return true;
  return false;
}

// Returns the nearest node, starting with the given one, that has a live handler of at least one
// of the listed types, or null when the chain has none.
template <class... H>
Node* FindHandlerUpwards(Node* node) {
  for (; node; node = node->Parent())
    if ((HasHandler<H>(node) || ...)) return node;
  return nullptr;
}

// Calls every live handler H on the node; handlers may destroy or disable anything.
template <class H, class Call>
void Execute(Node* node, Call call) {
  if (!IsUsable(node)) return;
  // Handles are collected before the first call because a handler may change the component list
  // during the loop. Each one is checked again just before its call, so a component disabled by an
  // earlier handler is skipped.
  std::vector<Handle<Component>> targets;
  for (const auto& c : node->Components())
    if (dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
  for (const auto& handle : targets) {
    Component* c = handle.Get();
    if (IsLive(c) && IsUsable(c->GetNode())) call(*dynamic_cast<H*>(c));
  }
}

std::vector<Handle<Node>> ChainOf(Node* node) {
  std::vector<Handle<Node>> chain;
  for (; node; node = node->Parent()) chain.emplace_back(node);
  return chain;
}

}  // namespace

EventSystem& EventSystem::Instance() {
  static EventSystem system;
  return system;
}

EventSystem::EventSystem() { SetRaycaster(nullptr); }

void EventSystem::SetRaycaster(Raycaster raycaster) {
  m_raycaster = raycaster ? std::move(raycaster) : Raycaster(RaycastAll);
}

float EventSystem::DragThreshold() {
  // At 320 dpi this gives 10 * 2 = 20 pixels; at 96 dpi the factor is held at 1, so the threshold
  // stays 10.
  return kDragThresholdPixels * std::max(1.0f, Platform::Instance().Screen().dpi / kReferenceDpi);
}

Node* EventSystem::TopHit(Vec2 point) const {
  for (Node* hit : m_raycaster(point))
    if (IsUsable(hit)) return hit;
  return nullptr;
}

void EventSystem::Process() {
  if (Input::TouchCount() == 0) return;
  const Touch touch = Input::GetTouch(0);
  switch (touch.phase) {
    case TouchPhase::Began:
      if (m_pressed) Release(touch, false);  // the old press was never released
      Press(touch);
      break;
    case TouchPhase::Moved:
      if (m_pressed) Move(touch);
      break;
    case TouchPhase::Stationary: break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      if (!m_pressed) break;
      // Input merges movement into the frame of the release, so it is applied first. At 160 dpi, a
      // press followed by a release 30 pixels away still begins a drag here and therefore does not
      // click.
      if (touch.deltaPosition != Vec2{}) Move(touch);
      Release(touch, touch.phase == TouchPhase::Ended);
      break;
  }
}

void EventSystem::Press(const Touch& touch) {
  m_pressed = true;
  m_eligibleForClick = true;
  m_event = PointerEventData{};
  m_event.pointerId = touch.fingerId;
  m_event.position = m_event.pressPosition = touch.position;
  Node* top = TopHit(touch.position);
  UpdateHover(top);

  Node* down = FindHandlerUpwards<PointerDownHandler>(top);
  m_downTarget = down;
  m_clickTarget = FindHandlerUpwards<PointerClickHandler>(top);
  // One node serves the whole drag: the nearest with any of the three interfaces, even if it lacks
  // the others. Calls for an interface it lacks do nothing.
  m_dragTarget = FindHandlerUpwards<BeginDragHandler, DragHandler, EndDragHandler>(top);
  m_event.pressed = down ? m_downTarget : m_clickTarget;
  Execute<PointerDownHandler>(down, [&](PointerDownHandler& h) { h.OnPointerDown(m_event); });
}

void EventSystem::Move(const Touch& touch) {
  m_event.delta = touch.deltaPosition;
  m_event.position = touch.position;
  UpdateHover(TopHit(touch.position));
  // Measured from the press position, not the last one, so slow movement adds up. Once set,
  // dragging holds until the release, even if the finger returns to its start.
  if (!m_event.dragging && (touch.position - m_event.pressPosition).Length() >= DragThreshold()) {
    m_event.dragging = true;
    // The click is lost even when there is no drag target.
    m_eligibleForClick = false;
    Execute<BeginDragHandler>(m_dragTarget.Get(), [&](BeginDragHandler& h) { h.OnBeginDrag(m_event); });
  }
  // The frame that begins the drag also delivers its first OnDrag, right after OnBeginDrag.
  if (m_event.dragging) Execute<DragHandler>(m_dragTarget.Get(), [&](DragHandler& h) { h.OnDrag(m_event); });
}

void EventSystem::Release(const Touch& touch, bool ended) {
  m_event.position = touch.position;
  Node* top = TopHit(touch.position);
  UpdateHover(top);

  Execute<PointerUpHandler>(m_downTarget.Get(), [&](PointerUpHandler& h) { h.OnPointerUp(m_event); });
  Node* clickTarget = m_clickTarget.Get();
  // Compares handler nodes rather than hit nodes, so pressing a button's label and releasing on
  // its background still clicks when both lead up to the same handler.
  if (ended && m_eligibleForClick && clickTarget && FindHandlerUpwards<PointerClickHandler>(top) == clickTarget)
    Execute<PointerClickHandler>(clickTarget, [&](PointerClickHandler& h) { h.OnPointerClick(m_event); });
  if (m_event.dragging) Execute<EndDragHandler>(m_dragTarget.Get(), [&](EndDragHandler& h) { h.OnEndDrag(m_event); });

  // A lifted finger leaves what it was over, and everything that contains it.
  const std::vector<Handle<Node>> hovered = std::move(m_hovered);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly.
  m_hovered.clear();
  for (const auto& node : hovered)
    Execute<PointerExitHandler>(node.Get(), [&](PointerExitHandler& h) { h.OnPointerExit(m_event); });
  // Comes last because the handlers above receive m_event by reference and Reset clears it.
  Reset();
}

void EventSystem::UpdateHover(Node* top) {
  std::vector<Handle<Node>> next = ChainOf(top);
  if (next == m_hovered) return;
  const auto contains = [](const std::vector<Handle<Node>>& chain, const Handle<Node>& node) {
    return std::find(chain.begin(), chain.end(), node) != chain.end();
  };
  const std::vector<Handle<Node>> previous = std::move(m_hovered);
  // Stored before any handler runs, so the calls below work on local copies of both chains. Moving
  // between two children of one panel exits the first child and enters the second; the panel is in
  // both chains and hears nothing.
  m_hovered = next;
  for (const auto& node : previous)
    if (!contains(next, node))
      Execute<PointerExitHandler>(node.Get(), [&](PointerExitHandler& h) { h.OnPointerExit(m_event); });
  for (const auto& node : next)
    if (!contains(previous, node))
      Execute<PointerEnterHandler>(node.Get(), [&](PointerEnterHandler& h) { h.OnPointerEnter(m_event); });
}

Node* EventSystem::PressedNode() const { return m_event.pressed.Get(); }

// Drops the press without telling any handler: no up, end-drag or exit is sent.
void EventSystem::Reset() {
  m_pressed = false;
  m_eligibleForClick = false;
  m_downTarget = m_clickTarget = m_dragTarget = nullptr;
  m_event = PointerEventData{};
  m_hovered.clear();
}

}  // namespace engine
