#pragma once
// Types a text in letter by letter towards a target text (rich-text tags whole).
#include <string>

#include "engine/core/Tweenable.h"
#include "engine/tween/TweenerCore.h"
#include "engine/tween/TypedText.h"

namespace engine {

class TextTweener final : public TweenerCore {
 public:
  TextTweener(Node* node, Component* component, std::string text, float duration);
  // Typing starts from no letters; a rewind gives back the text it replaced.
  void RewindValues() override;

 protected:
  void CaptureStart() override;
  void ShowStart() override { Write(m_typed.Prefix(0)); }
  void ShowEnd() override { Write(m_targetText); }
  void Show(float e) override;

 private:
  void Write(const std::string& text) const;

  TextTarget* m_text;
  std::string m_startText, m_targetText;
  TypedText m_typed;
};

}  // namespace engine
