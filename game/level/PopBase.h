#pragma once
// The base of in-level pop-ups: a panel that knows its own name (also its
// template's name), the level host that made it, the bag window and the
// level that was running when it was initialised.
#include <string>

#include "engine/core/Object.h"
#include "game/ui/GameBase.h"

namespace game {

class LevelHost;
class Window_Bag;
class LevelBase;

class PopBase : public GameBase {
 public:
  static const engine::TypeInfo& StaticType();
  const engine::TypeInfo* Type() const override { return &StaticType(); }

  // The host that makes the pop-up hands itself over before Init.
  void SetHost(LevelHost* host) { m_Host = host; }
  // Takes the bag window and the host's running level, then fits the panel.
  void Init() override;
  // A button that opens this pop-up: the click sound, then the running level's host opens it.
  void Btn_Open();

  std::string m_PopName;        // set in the template
  LevelHost* m_Host = nullptr;  // lives as long as the window that hosts the level
  engine::Handle<Window_Bag> m_WindowBag;
  engine::Handle<LevelBase> m_LevelNow;
};

}  // namespace game
