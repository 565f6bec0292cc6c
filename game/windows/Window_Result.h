#pragma once
// The end screen of a level. The level base opens it after a success or a
// failure and fills it with ShowResult, which also closes the finished level.
// It shows the success or failure panel with its sound, a result animation
// and a letter-drop headline, and offers the next level, a restart, the
// hints, the main screen, sharing and (after the last level) a special offer.
// A banner ad shows while it is open.
#include <array>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/services/SoundName.h"
#include "game/ui/WindowBase.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class Window_Game;

class Window_Result : public WindowBase {
 public:
  static const engine::TypeInfo& StaticType();
  const engine::TypeInfo* Type() const override { return &StaticType(); }

  void Init() override;
  void OnOpen() override;
  void OnClose() override;

  // panelType and animType: 0 failure, 1 success; textType: 0 failed, 1 success, 2 pause.
  void ShowResult(int panelType, int animType, int textType);
  void ShowSpecial();

  // --- buttons ---
  void Btn_Next();
  void Btn_Restart();
  void Btn_GetHint();
  void Btn_Other();
  void Btn_Share();
  void Btn_Special();

  // --- set in the template ---
  engine::Handle<engine::Image> m_Special;
  engine::Handle<engine::Text> m_SampleText;
  engine::Handle<engine::Node> m_TextRoot;
  std::vector<engine::Handle<engine::Node>> m_AnimGos;         // by animType
  std::vector<engine::Handle<engine::Node>> m_FailSuccessGos;  // by panelType: 0 failure, 1 success
  engine::Handle<engine::Node> m_NextGo;

  // --- run time ---
  std::array<engine::Sequence, 3> m_TextTweeners;  // by textType
  static constexpr std::array<SoundName, 2> m_MusicName = {SoundName::effect_failed, SoundName::effect_success};
  engine::Handle<Window_Game> m_WindowGame;

 private:
  void PrepareAnimTweeners();
  static void PlayClick();
  template <class Fn>
  static void ForEach(const std::vector<engine::Handle<engine::Node>>& nodes, Fn fn) {
    for (const auto& node : nodes)
      if (node) fn(*node);
  }

  // Each result animation plays its own loop while it is shown (pop-in, then
  // an endless idle). Made paused here and played only after the level has
  // closed, so the closing level's stop of its own animations cannot reach them.
  std::vector<engine::Sequence> m_AnimTweeners;  // by animType
};

}  // namespace game
