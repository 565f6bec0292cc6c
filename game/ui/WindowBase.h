#pragma once
// The base of windows: a panel with a layer and a window identity. Windows
// are made and kept by the window manager.
#include "game/ui/Depth.h"
#include "game/ui/GameBase.h"
#include "game/ui/WindowName.h"

namespace game {

class WindowBase : public GameBase {
 public:
  static const engine::TypeInfo& StaticType();
  const engine::TypeInfo* Type() const override { return &StaticType(); }

  // The close button: the click sound, then OnClose.
  virtual void Btn_CloseWindow();

  Depth m_Depth = Depth::Down;                        // set in the template
  WindowName m_WindowName = WindowName::Window_Game;  // set by the window manager
};

}  // namespace game
