#pragma once
// The component on the root of the UI ("UIRoot" in bundle prefabs). It fits
// the UI to the screen once and publishes the sizes every panel uses, holds
// the three window panels, and owns the overlays every part shares: the
// loading veil that can block input, the top message, the floating message,
// the click effect at every touch and the screen capture for sharing.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/core/AppConst.h"
#include "game/localisation/LanguageID.h"

namespace engine {
struct TypeInfo;
class Image;
class Text;
}  // namespace engine

namespace game {

class UIRoot : public engine::Component {
 public:
  using Action = std::function<void()>;

  static const engine::TypeInfo& StaticType();
  const engine::TypeInfo* Type() const override { return &StaticType(); }

  // The UI root; set by Init, null before.
  static UIRoot* Instance() { return s_Instance.Get(); }

  // Once, right after the root is instantiated: screen fit, full-screen
  // rectangles, the prepared animations.
  void Init();

  void ShowLoading();
  void HideLoading();
  // Shows a message at the top; it hides 3 s of game time after the latest call.
  void ShowTop(LanguageID languageID);
  void ShowTop(const std::string& txt);
  // Shows a message that stands for 2 s, then rises and fades within 1 s.
  void ShowFloat(LanguageID languageID);
  void ShowFloat(const std::string& txt);
  // Plays the click effect at the pointer.
  void ShowClickEffect();
  // Captures the screen to "ScreenShot.jpg" in the persistent folder at the
  // end of this frame, then calls callback one frame later.
  void CaptureShare(Action callback);

  void Update() override;

  // --- screen fit (written only here) ---
  engine::Vec2 m_RealScreenSize;             // pixels
  engine::Vec2 m_FullScreenSize{720, 1280};  // UI units that cover the whole screen
  engine::Vec2 m_FullScreenScale{1, 1};      // stretches a reference-sized rectangle to the screen
  float m_AdScale = 1;                       // pixels per UI unit
  float m_UpPos = 0;                         // extra drop of the top bar on tall screens

  // --- set in the template ---
  std::vector<engine::Handle<engine::Node>> m_FullScreenTrans;
  std::vector<engine::Handle<engine::Node>> m_FullScreenScaleTrans;
  std::vector<engine::Handle<engine::Node>> m_WindowPanels;  // by Depth: Down, Mid, Top
  engine::Handle<engine::Node> m_ClickEffectTrans;
  engine::Handle<engine::Image> m_LoadingBG;  // a hit target while it blocks input
  engine::Handle<engine::Image> m_TopBG;
  engine::Handle<engine::Image> m_LoadingSign;
  engine::Handle<engine::Text> m_FloatText;
  engine::Handle<engine::Image> m_FloatBG;  // optional backing of the floating message; fades with it
  engine::Handle<engine::Text> m_TopText;

  // --- prepared animations (paused, kept, on unscaled time) ---
  engine::Tween m_LoadingSignTweener;
  engine::Sequence m_TextTweener;
  engine::Sequence m_ClickEffectTweener;

  static constexpr float kTopSeconds = 3;
  static constexpr float kTallScreenRatio = 1.8f;
  static constexpr float kTallScreenUpPos = 75;
  static constexpr const char* kCaptureFileName = AppConst::ScreenShotFile;

 private:
  void SetShrink();
  void PrepareAnimations();
  void HideTop();

  static inline engine::Handle<UIRoot> s_Instance;
};

// Loads "UIRoot" from bundle prefabs, instantiates it as a root of the world
// and initialises it; nullptr (and one error line) when the template is missing.
UIRoot* CreateUIRoot();

}  // namespace game
