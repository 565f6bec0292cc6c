/*
 * Derives one scale from the screen and the reference resolution, then sizes the node and sets the
 * main camera with it. Enabled scalers are kept in a shared list that ApplyAll walks.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"

namespace engine {
namespace {
std::vector<Handle<CanvasScaler>>& LiveScalers() {
  static std::vector<Handle<CanvasScaler>> scalers;
  return scalers;
}
}  // namespace

const TypeInfo& CanvasScaler::StaticType() {
  static const TypeInfo& t = TypeRegistry::Define<CanvasScaler>("CanvasScaler")
                                 .Field("m_ReferenceResolution", &CanvasScaler::m_ReferenceResolution)
                                 .Field("m_Match", &CanvasScaler::m_Match)
                                 .Build();
  return t;
}

void CanvasScaler::SetReferenceResolution(Vec2 resolution) {
  m_ReferenceResolution = resolution;
  Apply();
}

void CanvasScaler::SetMatch(ScaleMatch match) {
  m_Match = match;
  Apply();
}

void CanvasScaler::Apply() {
  Vec2 reference = m_ReferenceResolution;
  // Written as negated comparisons so that NaN fails too. The fallback is stored, so the next
  // Apply() does not warn again.
  if (!(reference.x > 0) || !(reference.y > 0)) {
    Log::Warning("CanvasScaler: bad reference resolution, using 720x1280");
    reference = m_ReferenceResolution = {720, 1280};
  }
  const Vec2 screen = Display::ScreenSize();
  // A 1080x2160 screen against 720x1280 gives 2160 / 1280 = 1.6875 by height and a 640x1280
  // canvas; by width it gives 1.5 and 720x1440.
  m_scaleFactor = m_Match == ScaleMatch::Width ? screen.x / reference.x : screen.y / reference.y;
  // A zero screen size would otherwise cause a division by zero below.
  if (!(m_scaleFactor > 0) || !std::isfinite(m_scaleFactor)) m_scaleFactor = 1;
  Node* node = GetNode();
  const Vec2 size = screen * (1.0f / m_scaleFactor);
  if (node->Size() != size) node->SetSize(size);
  if (Camera* camera = Camera::Main()) camera->SetPixelsPerUnit(m_scaleFactor);
}

void CanvasScaler::ApplyAll() {
  // Walks a copy, since a scaler enabled or disabled meanwhile changes the list.
  for (const auto& scaler : std::vector<Handle<CanvasScaler>>(LiveScalers()))
    if (scaler) scaler->Apply();
}

void CanvasScaler::OnEnable() {
  LiveScalers().push_back(Handle<CanvasScaler>(this));
  Apply();
}

void CanvasScaler::OnDisable() {
  // Handles whose scaler is already gone are dropped as well.
  std::erase_if(LiveScalers(), [this](const Handle<CanvasScaler>& h) { return !h || h.Get() == this; });
}

}  // namespace engine
