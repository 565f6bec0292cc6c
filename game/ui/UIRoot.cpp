/*
 * Fits the UI to the screen and runs the overlays above the windows: loading sign, top message,
 * floating message and click effect. CreateUIRoot instantiates the template and calls Init, which
 * publishes the instance, computes the screen fit and builds the tweens once, paused. The Show
 * methods then only set texts and colours and restart those tweens, while the top message is timed
 * by ScheduleManager. CaptureShare requests a picture and polls every frame until it has been
 * written.
 */
#include "game/ui/UIRoot.h"

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/assets/AssetBundleManager.h"
#include "game/core/AppConst.h"
#include "game/localisation/LanguageManager.h"
#include "game/services/ScheduleManager.h"

namespace game {

namespace {

// Both veils are black and differ only in alpha, so hiding the veil means making it transparent;
// its image stays enabled.
constexpr engine::Color kVeilShown{0, 0, 0, 0.4f};
constexpr engine::Color kVeilHidden{0, 0, 0, 0};

}  // namespace

const engine::TypeInfo& UIRoot::StaticType() {
  static const engine::TypeInfo& t = engine::TypeRegistry::Define<UIRoot>("UIRoot")
                                         .Field("m_FullScreenTrans", &UIRoot::m_FullScreenTrans)
                                         .Field("m_FullScreenScaleTrans", &UIRoot::m_FullScreenScaleTrans)
                                         .Field("m_WindowPanels", &UIRoot::m_WindowPanels)
                                         .Field("m_ClickEffectTrans", &UIRoot::m_ClickEffectTrans)
                                         .Field("m_LoadingBG", &UIRoot::m_LoadingBG)
                                         .Field("m_TopBG", &UIRoot::m_TopBG)
                                         .Field("m_LoadingSign", &UIRoot::m_LoadingSign)
                                         .Field("m_FloatText", &UIRoot::m_FloatText)
                                         .Field("m_FloatBG", &UIRoot::m_FloatBG)
                                         .Field("m_TopText", &UIRoot::m_TopText)
                                         .Build();
  return t;
}

void UIRoot::Init() {
  s_Instance = this;
  // Must come before the two loops, which apply the size and scale it computes.
  SetShrink();
  for (const auto& trans : m_FullScreenTrans)
    if (trans) trans->SetSize(m_FullScreenSize);
  for (const auto& trans : m_FullScreenScaleTrans)
    if (trans) trans->SetLocalScale({m_FullScreenScale.x, m_FullScreenScale.y, 0});
  if (m_WindowPanels.size() != 3)
    engine::Log::Error("UIRoot: the template has " + std::to_string(m_WindowPanels.size()) +
                       " window panels instead of 3");
  PrepareAnimations();
}

// Matches the canvas to the side with the smaller ratio and stretches the other. With a 720 x 1280
// reference, a 1080 x 2400 screen has ratios 1.5 and 1.875: width is matched, the scale is {1,
// 1.25} and the size 720 x 1600. A 1536 x 2048 screen has about 2.13 and 1.6: height is matched,
// the scale is about {1.33, 1} and the size 960 x 1280.
void UIRoot::SetShrink() {
  // The stage the canvas is drawn on, in pixels.
  const engine::Vec2 screen = engine::Display::ScreenSize();
  m_RealScreenSize = screen;
  const bool landscape = screen.x > screen.y;
  // Long side over short side, so turning the screen does not change it: 1080 x 2400 and 2400 x
  // 1080 both give about 2.22.
  const float aspect = landscape ? screen.x / screen.y : screen.y / screen.x;
  if (aspect > kTallScreenRatio) m_UpPos = kTallScreenUpPos;

  engine::CanvasScaler* scaler = GetNode()->GetComponent<engine::CanvasScaler>();
  if (!scaler) engine::Log::Error("UIRoot: the root has no canvas scaler; fitting to 720 x 1280");
  const engine::Vec2 reference = scaler ? scaler->ReferenceResolution() : engine::Vec2{720, 1280};
  const float wRatio = screen.x / reference.x;
  const float hRatio = screen.y / reference.y;
  if (hRatio > wRatio) {
    if (scaler) scaler->SetMatch(engine::ScaleMatch::Width);
    m_AdScale = wRatio;
    m_FullScreenScale = {1, screen.y / (wRatio * reference.y)};
    m_FullScreenSize = {reference.x, screen.y / wRatio};
  } else {
    // Equal ratios land here too and give a scale of {1, 1} and exactly the reference size.
    if (scaler) scaler->SetMatch(engine::ScaleMatch::Height);
    m_AdScale = hRatio;
    m_FullScreenScale = {screen.x / (hRatio * reference.x), 1};
    m_FullScreenSize = {screen.x / hRatio, reference.y};
  }
}

// Builds each tween only if its node is set in the template. They are all kept from being killed
// at their end, because the Show methods restart the same tweens again and again.
void UIRoot::PrepareAnimations() {
  // One full turn takes 2 seconds, without end. Linear easing keeps the speed even, so the sign
  // does not slow down where one turn meets the next.
  if (m_LoadingSign)
    m_LoadingSignTweener =
        engine::DoLocalRotate(m_LoadingSign->GetNode(), {0, 0, -360}, 2, engine::RotateMode::FullTurn)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Restart)
            .SetUpdate(true)
            .SetAutoKill(false)
            .Pause();
  if (m_FloatText) {
    engine::Node* floatNode = m_FloatText->GetNode();
    // Both parts start at 2 seconds and last 1: the message rests for 2 seconds, then moves and
    // fades until second 3. The background, if there is one, fades over the same second.
    m_TextTweener = engine::NewSequence()
                        .Insert(2, engine::DoAnchorPosY(floatNode, 200, 1))
                        .Insert(2, engine::DoFade(m_FloatText.Get(), 0, 1))
                        .SetTarget(floatNode);
    if (m_FloatBG) m_TextTweener.Insert(2, engine::DoFade(m_FloatBG.Get(), 0, 1));
    m_TextTweener.SetUpdate(true).SetAutoKill(false).Pause();
  }
  if (m_ClickEffectTrans) {
    engine::Node* effect = m_ClickEffectTrans.Get();
    m_ClickEffectTweener =
        engine::NewSequence().Insert(0, engine::DoScale(effect, engine::Vec3{0, 0, 0}, 1).From()).SetTarget(effect);
    // The fade covers the second half of the scaling: it starts at 0.5, lasts 0.5 and ends
    // together with it at 1 second.
    if (auto* image = effect->GetComponent<engine::Image>())
      m_ClickEffectTweener.Insert(0.5, engine::DoFade(image, 1, 0.5f).From());
    m_ClickEffectTweener.SetUpdate(true).SetAutoKill(false).Pause();
  }
}

void UIRoot::Update() {
  if (engine::Input::GetMouseButtonDown(0)) ShowClickEffect();
}

void UIRoot::ShowClickEffect() {
  if (!m_ClickEffectTrans) return;
  const engine::Vec3 world = engine::ScreenToWorld(engine::Input::PointerPosition());
  m_ClickEffectTrans->SetWorldPosition({world.x, world.y, 0});
  m_ClickEffectTweener.Restart();
}

// While loading, the veil is also a raycast target, so it takes the touches meant for what lies
// beneath it. Calls are not counted: after two ShowLoading calls a single HideLoading ends the
// display.
void UIRoot::ShowLoading() {
  if (m_LoadingSign) m_LoadingSign->SetEnabled(true);
  if (m_LoadingBG) {
    m_LoadingBG->SetColor(kVeilShown);
    m_LoadingBG->SetRaycastTarget(true);
  }
  m_LoadingSignTweener.Restart();
}

void UIRoot::HideLoading() {
  if (m_LoadingSign) m_LoadingSign->SetEnabled(false);
  if (m_LoadingBG) {
    m_LoadingBG->SetColor(kVeilHidden);
    m_LoadingBG->SetRaycastTarget(false);
  }
  // Paused rather than killed, so that the next ShowLoading can restart it.
  m_LoadingSignTweener.Pause();
}

void UIRoot::ShowTop(LanguageID languageID) { ShowTop(LanguageManager::Instance().GetLanguage(languageID)); }

void UIRoot::ShowTop(const std::string& txt) {
  if (m_TopText) {
    m_TopText->SetEnabled(true);
    m_TopText->SetText(txt);
  }
  if (m_TopBG) m_TopBG->SetEnabled(true);
  engine::Handle<UIRoot> self(this);
  // The key makes a new message replace the timer of the one before. A message shown 1 second
  // after another therefore gets its full kTopSeconds and is not hidden by the earlier timer. The
  // wait runs on game time.
  ScheduleManager::Instance()->DelayTime(
      kTopSeconds,
      [self] {
        if (self) self->HideTop();
      },
      AppConst::KeyCoTop);
}

void UIRoot::HideTop() {
  if (m_TopText) m_TopText->SetEnabled(false);
  if (m_TopBG) m_TopBG->SetEnabled(false);
}

void UIRoot::ShowFloat(LanguageID languageID) { ShowFloat(LanguageManager::Instance().GetLanguage(languageID)); }

void UIRoot::ShowFloat(const std::string& txt) {
  if (!m_FloatText) return;
  // The message rests hidden in the template until its first showing.
  m_FloatText->GetNode()->SetActive(true);
  m_FloatText->SetText(txt);
  // A message shown while another is still fading takes over the same label, and the restart gives
  // it the whole 3 seconds.
  m_TextTweener.Restart();
}

namespace {

// The capture is encoded beside the game; its reader runs once it is on disk.
void WhenCaptured(UIRoot::Action callback) {
  // Each check is a task of its own that passes the callback on to the next, so the lambda is
  // mutable to let the callback be moved out. The first check comes one frame after the request,
  // and the callback never runs inside CaptureShare itself.
  ScheduleManager::Instance()->DelayFrame([callback = std::move(callback)]() mutable {
    if (engine::Display::CapturesWriting())
      WhenCaptured(std::move(callback));
    else
      callback();
  });
}

}  // namespace

// The request is made even without a callback; only the waiting is left out then.
void UIRoot::CaptureShare(Action callback) {
  engine::Display::RequestCapture(engine::Platform::Instance().PersistentDataPath() + "/" + kCaptureFileName);
  if (callback) WhenCaptured(std::move(callback));
}

// Returns null, after logging, if the template cannot be loaded or has no UIRoot on its top node.
// Otherwise Init has already run, so the caller gets a root that is fitted and published.
UIRoot* CreateUIRoot() {
  auto uiTemplate = AssetBundleManager::Instance()->LoadAsset<engine::Template>(AssetBundleNames::prefabs, "UIRoot");
  engine::Node* node = uiTemplate ? uiTemplate->Instantiate(nullptr) : nullptr;
  UIRoot* root = node ? node->GetComponent<UIRoot>() : nullptr;
  if (!root) {
    engine::Log::Error("UIRoot: the template \"UIRoot\" is missing from prefabs or carries no UIRoot");
    return nullptr;
  }
  root->Init();
  return root;
}

}  // namespace game
