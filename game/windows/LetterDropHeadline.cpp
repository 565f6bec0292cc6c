/*
 * Cuts the text into characters, clones one text node for each and builds two sequences over the
 * clones: a drop that plays once and, appended to it, a wave that loops without end. Both use the
 * same step t, which shrinks as the text grows.
 */
#include "game/windows/LetterDropHeadline.h"

#include <vector>

#include "engine/core/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/core/AppConst.h"

namespace game {

namespace {

constexpr float kDropFromY = 500;
constexpr float kRippleY = 30;
constexpr float kRestSeconds = 1;

// The text cut into characters (UTF-8 code points), so each letter is whole.
std::vector<std::string> Characters(const std::string& txt) {
  std::vector<std::string> out;
  for (size_t i = 0; i < txt.size();) {
    const auto lead = static_cast<unsigned char>(txt[i]);
    // The lead byte gives the length: 0xE4 starts three bytes. A stray continuation byte counts as
    // one and a cut-off tail is clipped, so the loop still advances.
    size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (i + length > txt.size()) length = txt.size() - i;
    out.push_back(txt.substr(i, length));
    i += length;
  }
  return out;
}

void SizeToPreferred(engine::Node& node, engine::Text& text) {
  text.ForceRebuild();
  node.SetSizeDelta({text.PreferredWidth(), text.PreferredHeight()});
}

// Up (or down) and back, linear.
engine::Tweener Ripple(engine::Node* letter, float toY, float seconds) {
  return engine::DoAnchorPosY(letter, toY, seconds).SetEase(engine::Ease::Linear).SetLoops(2, engine::LoopType::Yoyo);
}

}  // namespace

engine::Sequence CreateTxtSequence(const std::string& txt, engine::Text& sample, const engine::Node& rowTemplate,
                                   engine::Node& window) {
  const std::vector<std::string> letters = Characters(txt);
  // Letters start t/2 apart. Five letters give t = 0.5 of ResultTweenerTime, so the last starts at
  // 1.0 and lands at 1.5 times it. Empty text skips the division by zero.
  const float t = letters.empty() ? 0 : AppConst::ResultTweenerTime / static_cast<float>(letters.size()) * 2.5f;

  engine::Sequence drop = engine::NewSequence().SetUpdate(true).SetAutoKill(false).Pause();
  engine::Sequence ripple = engine::NewSequence();  // nested below in this frame, so it never runs alone

  engine::Node* row = rowTemplate.Clone(&window);
  row->SetActive(true);
  sample.SetText(txt);
  SizeToPreferred(*row, sample);

  float x = 0;
  for (size_t i = 0; i < letters.size(); ++i) {
    engine::Node* letterNode = sample.GetNode()->Clone(row);
    letterNode->SetName("Letter" + std::to_string(i));
    letterNode->SetActive(true);
    engine::Text* letter = letterNode->GetComponent<engine::Text>();
    letter->SetText(letters[i]);
    SizeToPreferred(*letterNode, *letter);
    letterNode->SetAnchoredPosition({x, 0});
    const double at = static_cast<double>(i) * t / 2;
    // From makes kDropFromY the start, and the letter falls to the y of 0 set above.
    drop.Insert(at, engine::DoAnchorPosY(letterNode, kDropFromY, t).From().SetEase(engine::Ease::OutBack));
    ripple.Insert(at, Ripple(letterNode, kRippleY, t / 2));
    // The upward swing takes two loops of t/2, so the downward one follows at t.
    ripple.Insert(t + at, Ripple(letterNode, -kRippleY, t / 2));
    x += letter->PreferredWidth();
  }
  ripple.AppendInterval(kRestSeconds).SetLoops(-1, engine::LoopType::Restart);
  return drop.Append(ripple);
}

}  // namespace game
