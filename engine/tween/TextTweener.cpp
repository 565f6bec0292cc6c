/*
 * Types out a target text by writing prefixes of it, sized by the eased progress, to the
 * component, or nothing when that is no TextTarget.
 */
#include "engine/tween/TextTweener.h"

#include <algorithm>
#include <cmath>

namespace engine {

TextTweener::TextTweener(Node* node, Component* component, std::string text, float duration)
    : TweenerCore(node, component, duration),
      m_text(dynamic_cast<TextTarget*>(component)),
      m_targetText(std::move(text)),
      m_typed(m_targetText) {}

void TextTweener::CaptureStart() {
  if (m_text && !HasDeadTarget()) m_startText = m_text->GetText();
}

void TextTweener::RewindValues() {
  // Before a capture m_startText is empty and would blank the text.
  if (m_captured && !HasDeadTarget()) Write(m_startText);
  TweenCore::RewindValues();
}

void TextTweener::Show(float e) {
  // Prefix gets this rounded down: 10 letters at e = 0.37 give 3.7, so 3 show.
  const float letters = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(m_typed.LetterCount());
  Write(m_typed.Prefix(static_cast<size_t>(std::floor(letters))));
}

void TextTweener::Write(const std::string& text) const {
  // Only on change: a new text means a new layout.
  if (m_text && m_text->GetText() != text) m_text->SetText(text);
}

}  // namespace engine
