#pragma once
// The base of in-level pop-ups: a panel that knows its own name (also its
// template's name), the game window, the bag window and the level that was
// running when it was initialised.
#include <string>

#include "engine/core/Object.h"
#include "game/ui/GameBase.h"

namespace game {

class Window_Game;
class Window_Bag;
class LevelBase;

class PopBase : public GameBase {
 public:
  static const engine::TypeInfo& StaticType();
  const engine::TypeInfo* Type() const override { return &StaticType(); }

  // Takes the game window, the bag window and the running level, then fits the panel.
  void Init() override;
  // A button that opens this pop-up: the click sound, then the game window opens it.
  void Btn_Open();

  std::string m_PopName;  // set in the template
  engine::Handle<Window_Game> m_WindowGame;
  engine::Handle<Window_Bag> m_WindowBag;
  engine::Handle<LevelBase> m_LevelNow;
};

}  // namespace game
