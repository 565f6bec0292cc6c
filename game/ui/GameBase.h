#pragma once
// The base of every panel: windows, level scenes and in-level pop-ups. It
// gives them one life cycle (Init once, then OnOpen / OnClose any number of
// times), fits marked rectangles to the screen, fills bound labels in the
// current language and can play a short pop-open animation.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
struct TypeInfo;
class Text;
}  // namespace engine

namespace game {

class GameBase : public engine::Component {
 public:
  static const engine::TypeInfo& StaticType();
  const engine::TypeInfo* Type() const override { return &StaticType(); }

  // Once, right after the panel is created from its template.
  virtual void Init();
  // Every time the panel is shown.
  virtual void OnOpen();
  // Every time the panel is hidden; nothing is destroyed.
  virtual void OnClose();
  // Writes the bound labels in the current language.
  virtual void RefreshLanguage();

  // --- set in the template ---
  std::vector<engine::Handle<engine::Node>> m_FullScreenSizeTrans;   // resized to the full-screen size
  std::vector<engine::Handle<engine::Node>> m_FullScreenScaleTrans;  // scaled by the full-screen scale
  std::vector<engine::Handle<engine::Text>> m_LnaguageTexts;         // labels filled from the language table
  std::vector<std::string> m_LanguageTextID;                         // the text id of each label, by index
  bool m_PopOpen = false;

  // --- run time ---
  engine::Handle<engine::Node> m_RootTrans;  // what the pop-open animation scales
  int m_LanguageNow = -1;                    // language of the labels now shown
  engine::Tween m_PopTweener;

  static constexpr float kPopOpenSeconds = 0.15f;
};

}  // namespace game
