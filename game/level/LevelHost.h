#pragma once
// Hosts the running level and its pop-ups: makes the level node from its
// template under the level root, opens, closes and destroys it, keeps the
// level's pop-ups by name under the pop-up root, and knows which animations
// are the level's (those made since it began making the level). The window
// that owns the host keeps the head-up display; the level reaches the
// display's parts it needs (the clock hand, the achievement icons) through
// the host.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}

namespace game {

class LevelBase;
class PopBase;

class LevelHost {
 public:
  struct Display {
    engine::Handle<engine::Node> levelRoot;
    engine::Handle<engine::Node> popRoot;
    engine::Handle<engine::Node> clockHand;         // the countdown turns it
    engine::Handle<engine::Image> popCloseTrigger;  // catches a tap outside an open pop-up
    std::function<void(int index, const std::string& keyName)> earnAchievement;
    // Opens the result window: won, animation type, text type.
    std::function<void(bool won, int animType, int textType)> showResult;
  };

  void SetDisplay(Display display) { m_display = std::move(display); }
  // The host of the level now running, if one runs.
  static LevelHost* Running() { return s_running; }

  // Makes, initialises and opens level levelIndex, replacing any running
  // level; nullptr (logged) when its template is missing or has no script.
  LevelBase* Open(int levelIndex);
  // Closes and destroys the running level and its pop-ups, if a level runs.
  void Close();

  LevelBase* LevelNow() const;
  int LevelIndex() const { return m_levelIndex; }
  // The tween serial taken right before the running level's node was made:
  // every playing tween created at or after it belongs to that level.
  uint64_t LevelTweenSerial() const { return m_levelTweenSerial; }
  engine::Node* ClockHand() const { return m_display.clockHand.Get(); }
  void EarnAchievement(int index, const std::string& keyName) const;
  // What opens the result window; it refers to no level, so it may run after the level has gone.
  const std::function<void(bool, int, int)>& ResultShower() const { return m_display.showResult; }

  // Opens a pop-up of the running level by name (made on first request);
  // every other open pop-up closes. nullptr when its template is missing.
  PopBase* OpenPop(const std::string& popName);
  // The pop-up if it has been made for the running level, else nullptr.
  PopBase* GetPop(const std::string& popName) const;
  void ClosePop(const std::string& popName);
  void ClearPop();
  const std::vector<std::string>& OpenedPops() const { return m_openedPop; }
  // The catcher of taps outside the pop-ups stops catching (a bag pop-up was put away).
  void HidePopCatcher() const;

 private:
  void SetPopCatcher(bool on) const;

  static inline LevelHost* s_running = nullptr;
  Display m_display;
  engine::Handle<LevelBase> m_levelNow;
  std::map<std::string, engine::Handle<PopBase>> m_popDic;
  std::vector<std::string> m_openedPop;
  int m_levelIndex = -1;

 public:
  LevelHost() = default;
  LevelHost(const LevelHost&) = delete;
  LevelHost& operator=(const LevelHost&) = delete;
  ~LevelHost() {
    if (s_running == this) s_running = nullptr;
  }

 private:
  uint64_t m_levelTweenSerial = 0;
};

}  // namespace game
