#pragma once
// Makes each window from its template the first time it is asked for,
// parents it to the UI root's panel of its layer, keeps it for the rest of
// the run, and opens and closes it by name. A component singleton on the boot
// node.
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/ui/WindowBase.h"
#include "game/ui/WindowName.h"

namespace game {

class WindowManager : public engine::Component {
 public:
  static WindowManager* Instance();

  // Nothing to prepare; the boot sequence calls it in its place.
  void Init() {}

  // Creates the window if needed, opens it and returns it as T; nullptr when
  // its template is missing or the window is no T.
  template <class T = WindowBase>
  T* OpenWindow(WindowName windowName) {
    return As<T>(OpenWindowBase(windowName), windowName);
  }
  // The window if it has been created (open or closed), otherwise nullptr.
  template <class T = WindowBase>
  T* GetWindow(WindowName windowName) const {
    return As<T>(Find(windowName), windowName);
  }
  // Closes the window if it has been created; otherwise does nothing.
  void CloseWindow(WindowName windowName);

  std::map<WindowName, engine::Handle<WindowBase>> m_WindowDic;

 private:
  WindowBase* OpenWindowBase(WindowName windowName);
  WindowBase* Find(WindowName windowName) const;
  WindowBase* Create(WindowName windowName);
  static void LogWrongType(WindowName windowName);

  template <class T>
  static T* As(WindowBase* window, WindowName windowName) {
    if (!window) return nullptr;
    T* typed = dynamic_cast<T*>(window);
    if (!typed) LogWrongType(windowName);
    return typed;
  }
};

}  // namespace game
