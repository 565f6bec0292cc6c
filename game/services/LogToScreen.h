#pragma once
// An on-screen console of every message the game and the engine log.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class LogToScreen : public engine::Component {
 public:
  struct Log {
    std::string message;
    std::string stackTrace;
    engine::LogType type = engine::LogType::Log;
  };
  struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
  };

  static const engine::TypeInfo& StaticType();
  const engine::TypeInfo* Type() const override { return &StaticType(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void HandleLog(const std::string& message, const std::string& stackTrace, engine::LogType type);
  // The lines the list shows, in order: repeats of the previous message are
  // left out while collapse is on; errors carry their stack trace.
  std::vector<std::pair<std::string, engine::Color>> VisibleLines() const;

  void Clear() { logs.clear(); }
  // Shows a "Save replay" button that calls saver (the desktop's session recorder).
  static void SetReplaySaver(std::function<void()> saver) { ReplaySaver() = std::move(saver); }
  static std::function<void()>& ReplaySaver() {
    static std::function<void()> saver;
    return saver;
  }
  void ToggleCollapse() { collapse = !collapse; }

  std::vector<Log> logs;
  engine::Vec2 scrollPosition;
  bool collapse = false;
  bool m_DrawWindow = true;
  static Rect windowRect;

 private:
  void Draw();
  int m_Subscription = 0;
  int m_Drawer = 0;
};

}  // namespace game
