#pragma once
// The settings: vibration, music and sound effects on and off (kept in the
// global file), sharing a screenshot, and, while a level runs, going back to
// the main screen or restarting the level, and the language (cycled). Game time stands still while it
// is open.
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "game/ui/WindowBase.h"

namespace engine {
class Image;
}

namespace game {

class Window_Game;

class Window_Setting : public WindowBase {
 public:
  static const engine::TypeInfo& StaticType();
  const engine::TypeInfo* Type() const override { return &StaticType(); }

  void Init() override;
  void OnOpen() override;
  void OnClose() override;

  void Btn_Home();
  void Btn_Restart();
  void Btn_Shake();
  void Btn_SoundBGM();
  void Btn_SoundEffect();
  void Btn_Share();
  void Btn_Language();

  // The off marks, by m_Close index.
  enum Mark { MarkShake = 0, MarkBGM = 1, MarkEffect = 2 };

  // --- set in the template ---
  engine::Handle<engine::Node> m_GameShowGo;           // home and restart; only while a level runs
  std::vector<engine::Handle<engine::Image>> m_Close;  // off marks: vibration, music, sound effects

  // --- run time ---
  engine::Handle<Window_Game> m_WindowGame;

 private:
  void ShowMark(Mark mark, bool shown);
  // A stored volume of exactly 1 reads as on; any other value turns it on, 1 turns it off.
  static bool ToggleVolume(const char* key, void (*setVolume)(float));
};

}  // namespace game
