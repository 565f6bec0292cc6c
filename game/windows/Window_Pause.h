#pragma once
// Shown when the game comes back from the background: it keeps game time
// stopped, shows the banner ad and entertains with a loop of decorative items
// kicked up one after another with a thud, tumbling down to the side, under a
// "pause" headline whose letters drop in and ripple. Closing it unmutes the
// sound and, unless another game-stopping window is open, resumes game time.
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/ui/WindowBase.h"

namespace engine {
class Text;
}

namespace game {

class Window_Pause : public WindowBase {
 public:
  static const engine::TypeInfo& StaticType();
  const engine::TypeInfo* Type() const override { return &StaticType(); }

  void Init() override;
  void OnOpen() override;
  void OnClose() override;

  // The sideways landing x of each item, drawn once at set-up.
  const std::vector<int>& LandingX() const { return m_LandingX; }

  // --- set in the template ---
  engine::Handle<engine::Text> m_SampleText;  // destroyed after set-up
  engine::Handle<engine::Node> m_TextRoot;
  std::vector<engine::Handle<engine::Node>> m_DropItems;

  // --- run time ---
  engine::Sequence m_Tweener;     // the items' loop
  engine::Sequence m_TxtTweener;  // the headline

  static constexpr float kRiseY = 500;
  static constexpr float kRiseSeconds = 0.3f;
  static constexpr float kTurnSeconds = 1;
  static constexpr float kLandY = 200;
  static constexpr float kJumpHeight = 300;
  static constexpr float kJumpSeconds = 0.7f;

 private:
  void BuildItemLoop();
  // The window that is open over the game, if any, keeps game time stopped.
  static bool OtherStoppingWindowOpen();

  std::vector<int> m_LandingX;
};

}  // namespace game
