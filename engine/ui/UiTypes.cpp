/*
 * Makes the UI types known to the type registry and hooks the layout work into the frame loop.
 * Registration works by calling the type accessors for their side effect; InstallUi includes it.
 */
#include "engine/ui/UiTypes.h"

#include "engine/core/FrameLoop.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/FrameAnimator.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ShineEffect.h"
#include "engine/ui/Text.h"

namespace engine {

void RegisterUiTypes() {
  Camera::StaticType();
  Graphic::StaticType();
  Image::StaticType();
  Text::StaticType();
  ClickBinding::RecordType();
  Button::StaticType();
  LayoutGroup::StaticType();
  CanvasScaler::StaticType();
  ShineEffect::StaticType();
  AnimationState::RecordType();
  AnimationTransition::RecordType();
  AnimationParameter::RecordType();
  FrameAnimator::StaticType();
}

void InstallUi() {
  static bool installed = false;
  if (installed) return;
  // A second call would otherwise add the layout callback twice.
  installed = true;
  RegisterUiTypes();
  FrameLoop::Instance().Add(Phase::Layout, [] {
    // Canvas fitting comes first, so layout rebuilds run after it.
    CanvasScaler::ApplyAll();
    LayoutGroup::RebuildAll();
  });
  InstallRendering();
}

}  // namespace engine
