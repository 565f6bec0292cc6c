#pragma once
// Making tweens. Every function creates a playing top-level tween that starts
// in this frame's tween step (nest it in a sequence first to make it part of a
// timeline); moves, turns and scales take the start value when they start.
//
//   DoLocalMoveX(bg, -580, 30).SetEase(Ease::Linear);
//   DoLocalJump(brick, {x + 250, y - 310}, 200, 1, 0.8f);
//   DoLocalRotate(hand, {0, 0, -360}, timer, RotateMode::FullTurn).SetEase(Ease::Linear);
//   DoShakePosition(camera, 1.5f, 20, 20, 90, true).SetLoops(2, LoopType::Yoyo);
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Tweenable.h"
#include "engine/tween/PropertyTweener.h"
#include "engine/tween/Tween.h"

namespace engine {

// --- moves ---
Tweener DoLocalMove(Node* node, Vec2 to, float duration);
Tweener DoLocalMoveX(Node* node, float x, float duration);
Tweener DoLocalMoveY(Node* node, float y, float duration);
Tweener DoMove(Node* node, Vec3 worldTo, float duration);  // world position
Tweener DoAnchorPos(Node* node, Vec2 to, float duration);
Tweener DoAnchorPosX(Node* node, float x, float duration);
Tweener DoAnchorPosY(Node* node, float y, float duration);
// From the current local position to `to` along `jumps` arches of `height`.
Tweener DoLocalJump(Node* node, Vec2 to, float height, int jumps, float duration);

// --- rotation (local Euler angles in degrees, never normalised) ---
Tweener DoLocalRotate(Node* node, Vec3 eulerTo, float duration, RotateMode mode = RotateMode::Fast);
Tweener DoLocalRotateBy(Node* node, Vec3 eulerBy, float duration);

// --- scale ---
Tweener DoScale(Node* node, Vec3 to, float duration);
Tweener DoScale(Node* node, float uniformTo, float duration);

// --- graphics (their node is the tween's target) ---
Tweener DoFade(ColorTarget* graphic, float alpha, float duration);  // alpha only
Tweener DoColor(ColorTarget* graphic, Color to, float duration);
Tweener DoFillAmount(FillTarget* graphic, float to, float duration);
Tweener DoText(TextTarget* label, std::string text, float duration);  // typed in letter by letter

// --- shakes (an offset layer; the property ends exactly where it was) ---
Tweener DoShakePosition(Node* node, float duration, float strength, int vibrato = 10, float randomness = 90,
                        bool fadeOut = true);
Tweener DoShakeAnchorPos(Node* node, float duration, float strength, int vibrato = 10, float randomness = 90,
                         bool fadeOut = true);
Tweener DoShakeRotation(Node* node, float duration, float strength, int vibrato = 10, float randomness = 90,
                        bool fadeOut = true);
Tweener DoShakeScale(Node* node, float duration, float strength, int vibrato = 10, float randomness = 90,
                     bool fadeOut = true);

// --- every top-level tween of a target (a node, or a graphic component) ---
int KillTweensOf(const Object* target);  // without completing
int PauseTweensOf(const Object* target);
int PlayTweensOf(const Object* target);
int CompleteTweensOf(const Object* target);

}  // namespace engine
