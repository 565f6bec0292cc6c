#pragma once
// The game's modal message box: a text with either a single OK button or yes
// and no buttons, each running an optional callback after the window closed.
// Game time stands still while it is open. Two ready-made notices serve the
// ad manager: no network, and no video to watch.
#include <functional>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "game/ui/WindowBase.h"

namespace engine {
class Text;
}

namespace game {

class Window_CW : public WindowBase {
 public:
  using Action = std::function<void()>;

  static const engine::TypeInfo& StaticType();
  const engine::TypeInfo* Type() const override { return &StaticType(); }

  void OnOpen() override;
  void OnClose() override;

  void Btn_CWYes();
  void Btn_CWNo();

  // The two layouts; each clears both callbacks.
  void OpenCWOk();     // the yes button alone, serving as OK
  void OpenCWYesNo();  // yes and no
  // The message, and what the buttons run once the window has closed (after a layout).
  void SetContent(const std::string& message);
  void SetCallbacks(Action yesCallback, Action noCallback);

  // The ad manager's notices, in the OK layout.
  void ShowLackNet();
  void ShowLackAD();

  // --- set in the template ---
  engine::Handle<engine::Text> m_CWContent;
  engine::Handle<engine::Node> m_BtnNoGo;

  Action m_NoCallback;

 private:
  Action m_YesCallback;
};

}  // namespace game
