/*
 * Builds tweens and hands them to TweenManager. The Do functions either pack an end value into
 * four channels with a mask or choose a jump, text or shake class; Make then registers the object
 * and wraps its id in a Tweener. No property is written here, since the manager's step does that
 * later. A null node or graphic is logged and still yields a tween, whose target counts as dead
 * from the outset. The functions at the end forward whole-target operations to the manager.
 */
#include "engine/tween/Tweens.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/tween/JumpTweener.h"
#include "engine/tween/ShakeTweener.h"
#include "engine/tween/TextTweener.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {

// A missing target still gives a tween (it dies quietly in its first step), so
// the calling script runs on; the line in the log names the mistake.
Node* Checked(Node* node, const char* what) {
  if (!node) Log::Error(std::string("tween: ") + what + " on no node");
  return node;
}

// The caller passes the interface pointer and the result of its dynamic_cast, so a graphic without
// a component is an object that implements the interface but is no Component. The two mistakes get
// different log lines, and both return null.
Component* GraphicOf(const void* graphic, Component* component, const char* what) {
  if (graphic && !component) Log::Error(std::string("tween: ") + what + " needs a graphic component");
  if (!graphic) Log::Error(std::string("tween: ") + what + " on no graphic");
  return component;
}

// Ownership goes to the manager at once. The Tweener is built from the id alone, so code that
// needs the object itself must ask Resolve() for it, as DoLocalRotate does.
template <class T, class... Args>
Tweener Make(Args&&... args) {
  return Tweener(TweenManager::Instance().Register(std::make_unique<T>(std::forward<Args>(args)...)));
}

// The null component leaves the node alone to decide whether the target is alive. The mask names
// the channels that count; zeros in the others are padding, not end values.
Tweener Property(TweenProperty property, Node* node, TweenValue value, uint8_t mask, float duration, const char* what) {
  return Make<PropertyTweener>(property, Checked(node, what), nullptr, value, mask, duration);
}

// The tween keeps both the node and the component, so Targets() matches either one and the loss of
// either ends it. A null component also gives a null node, which HasDeadTarget() reports as dead.
Tweener Graphic(TweenProperty property, Component* component, TweenValue value, uint8_t mask, float duration) {
  return Make<PropertyTweener>(property, component ? component->GetNode() : nullptr, component, value, mask, duration);
}

// Shakes are an offset layer that the manager lifts before a step and puts back after it, so they
// can run beside a move, turn or scale of the same node.
Tweener Shake(ShakeProperty property, Node* node, float duration, float strength, int vibrato, float randomness,
              bool fadeOut) {
  return Make<ShakeTweener>(property, Checked(node, "shake"), duration, strength, vibrato, randomness, fadeOut);
}

}  // namespace

Tweener DoLocalMove(Node* node, Vec2 to, float duration) {
  return Property(TweenProperty::LocalPosition, node, {to.x, to.y, 0, 0}, TweenMask::XY, duration, "move");
}
// The mask X keeps y out of the tween: moving to x = -580 packs {-580, 0, 0, 0}, and that second 0
// is not a destination.
Tweener DoLocalMoveX(Node* node, float x, float duration) {
  return Property(TweenProperty::LocalPosition, node, {x, 0, 0, 0}, TweenMask::X, duration, "move");
}
Tweener DoLocalMoveY(Node* node, float y, float duration) {
  return Property(TweenProperty::LocalPosition, node, {0, y, 0, 0}, TweenMask::Y, duration, "move");
}
Tweener DoMove(Node* node, Vec3 worldTo, float duration) {
  return Property(TweenProperty::WorldPosition, node, {worldTo.x, worldTo.y, worldTo.z, 0}, TweenMask::XYZ, duration,
                  "move");
}
// Animates the stored anchored position. DoLocalMove differs by the parent's anchor point, which
// is part of the local position.
Tweener DoAnchorPos(Node* node, Vec2 to, float duration) {
  return Property(TweenProperty::AnchoredPosition, node, {to.x, to.y, 0, 0}, TweenMask::XY, duration, "move");
}
Tweener DoAnchorPosX(Node* node, float x, float duration) {
  return Property(TweenProperty::AnchoredPosition, node, {x, 0, 0, 0}, TweenMask::X, duration, "move");
}
Tweener DoAnchorPosY(Node* node, float y, float duration) {
  return Property(TweenProperty::AnchoredPosition, node, {0, y, 0, 0}, TweenMask::Y, duration, "move");
}
// The arches need a height and a count, which a masked property value cannot carry, hence a class
// of its own.
Tweener DoLocalJump(Node* node, Vec2 to, float height, int jumps, float duration) {
  return Make<JumpTweener>(Checked(node, "jump"), to, height, jumps, duration);
}

Tweener DoLocalRotate(Node* node, Vec3 eulerTo, float duration, RotateMode mode) {
  Tweener t = Property(TweenProperty::LocalEuler, node, {eulerTo.x, eulerTo.y, eulerTo.z, 0}, TweenMask::XYZ, duration,
                       "rotation");
  // Property() has no mode parameter, so the mode is set on the registered object before its first
  // step. Resolve() returns the base type, and the cast gives null for a null or foreign tween.
  if (auto* p = dynamic_cast<PropertyTweener*>(TweenManager::Instance().Resolve(t.Id()))) p->SetRotateMode(mode);
  return t;
}
// eulerBy is an amount to add, not an end angle: SetRelative() must be called before the tween
// starts and takes its start value.
Tweener DoLocalRotateBy(Node* node, Vec3 eulerBy, float duration) {
  return Property(TweenProperty::LocalEuler, node, {eulerBy.x, eulerBy.y, eulerBy.z, 0}, TweenMask::XYZ, duration,
                  "rotation")
      .SetRelative();
}

Tweener DoScale(Node* node, Vec3 to, float duration) {
  return Property(TweenProperty::LocalScale, node, {to.x, to.y, to.z, 0}, TweenMask::XYZ, duration, "scale");
}
Tweener DoScale(Node* node, float uniformTo, float duration) {
  return DoScale(node, Vec3{uniformTo, uniformTo, uniformTo}, duration);
}

// dynamic_cast crosses from the interface to the Component side of the same object and gives null
// for a null graphic, so GraphicOf sees both cases. Only alpha is masked in; the three colour
// zeros do not turn the graphic black.
Tweener DoFade(ColorTarget* graphic, float alpha, float duration) {
  Component* c = GraphicOf(graphic, dynamic_cast<Component*>(graphic), "fade");
  return Graphic(TweenProperty::Color, c, {0, 0, 0, alpha}, TweenMask::Alpha, duration);
}
Tweener DoColor(ColorTarget* graphic, Color to, float duration) {
  Component* c = GraphicOf(graphic, dynamic_cast<Component*>(graphic), "colour");
  return Graphic(TweenProperty::Color, c, {to.r, to.g, to.b, to.a}, TweenMask::All, duration);
}
// A single number travels in the first channel, hence the mask X.
Tweener DoFillAmount(FillTarget* graphic, float to, float duration) {
  Component* c = GraphicOf(graphic, dynamic_cast<Component*>(graphic), "fill");
  return Graphic(TweenProperty::FillAmount, c, {to, 0, 0, 0}, TweenMask::X, duration);
}
// A missing component passes a null node as well, so the tween has a dead target from the start.
Tweener DoText(TextTarget* label, std::string text, float duration) {
  Component* c = GraphicOf(label, dynamic_cast<Component*>(label), "text");
  return Make<TextTweener>(c ? c->GetNode() : nullptr, c, std::move(text), duration);
}

Tweener DoShakePosition(Node* node, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  return Shake(ShakeProperty::Position, node, duration, strength, vibrato, randomness, fadeOut);
}
Tweener DoShakeAnchorPos(Node* node, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  // The local position is the anchored one plus the parent's anchor point: one layer serves both.
  return Shake(ShakeProperty::Position, node, duration, strength, vibrato, randomness, fadeOut);
}
Tweener DoShakeRotation(Node* node, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  return Shake(ShakeProperty::Rotation, node, duration, strength, vibrato, randomness, fadeOut);
}
Tweener DoShakeScale(Node* node, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  return Shake(ShakeProperty::Scale, node, duration, strength, vibrato, randomness, fadeOut);
}

int KillTweensOf(const Object* target) { return TweenManager::Instance().KillTweensOf(target); }
int PauseTweensOf(const Object* target) { return TweenManager::Instance().PauseTweensOf(target); }
int PlayTweensOf(const Object* target) { return TweenManager::Instance().PlayTweensOf(target); }
int CompleteTweensOf(const Object* target) { return TweenManager::Instance().CompleteTweensOf(target); }

}  // namespace engine
