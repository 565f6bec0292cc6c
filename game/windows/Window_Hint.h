#pragma once
// The hints of a level: one picture and one text per step, paged with next
// and previous arrows. Opened during a level it starts at the player's
// current step; opened from the main screen or the result window, at the
// first hint of the card's level. Game time stands still while it is open,
// and closing it once retires the main screen's guide for good.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/ui/WindowBase.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class Window_Game;

class Window_Hint : public WindowBase {
 public:
  static const engine::TypeInfo& StaticType();
  const engine::TypeInfo* Type() const override { return &StaticType(); }

  void Init() override;
  void OnOpen() override;
  void OnClose() override;

  // Shows the hint at m_HintIndex, stops game time and brings the window to the front.
  void RefreshHint();
  // +1 on the next arrow, -1 on the previous one.
  void Btn_NextPrev(int index);

  // The hint key of a step: the picture's name and the text id.
  static std::string HintKey(const std::string& levelName, int step) { return levelName + "H" + std::to_string(step); }

  // --- set in the template ---
  engine::Handle<engine::Image> m_HintPic;
  std::vector<engine::Handle<engine::Image>> m_NextPrevs;  // 0 next, 1 previous
  engine::Handle<engine::Text> m_HintText;

  // --- run time ---
  engine::Handle<Window_Game> m_WindowGame;
  int m_HintIndex = 0;
  // The level whose hints are shown: the running one, or the card's level
  // read from its template. Only its name and step count matter here.
  std::string m_LevelName;
  int m_StepMax = 0;

 private:
  // Takes name and step count of the card's level from its template; false when there is none.
  bool ReadCardLevel();
};

}  // namespace game
