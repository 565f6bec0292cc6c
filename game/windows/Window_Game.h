#pragma once
// The game's permanent main window. On the main screen it shows the level
// card with its arrows, the fly-in button row and the earned achievements of
// the card's level; while a level runs it is the head-up display (top bar,
// achievement icons, the countdown's clock hand) over the level node and its
// pop-ups, which its level host makes, opens, closes and destroys.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/level/LevelHost.h"
#include "game/ui/WindowBase.h"

namespace engine {
class Image;
class ShineEffect;
class Text;
}  // namespace engine

namespace game {

class LevelBase;
class PopBase;

class Window_Game : public WindowBase {
 public:
  static const engine::TypeInfo& StaticType();
  const engine::TypeInfo* Type() const override { return &StaticType(); }

  void Init() override;
  void OnOpen() override;

  // Starts level levelIndex, replacing any running level.
  LevelBase* OpenLevel(int levelIndex);
  // Closes and destroys the running level and its pop-ups, if a level runs.
  void CloseLevelNow();
  // Leaves the running level for the main screen.
  void BackMain();

  // Opens a pop-up of the running level by name (made on first request);
  // every other open pop-up closes. nullptr when its template is missing.
  PopBase* OpenPop(const std::string& popName) { return m_Host.OpenPop(popName); }
  template <class T>
  T* OpenPop(const std::string& popName) {
    return dynamic_cast<T*>(OpenPop(popName));
  }
  // The pop-up if it has been made for the running level, else nullptr.
  PopBase* GetPop(const std::string& popName) const { return m_Host.GetPop(popName); }
  template <class T>
  T* GetPop(const std::string& popName) const {
    return dynamic_cast<T*>(GetPop(popName));
  }
  void ClosePop(const std::string& popName) { m_Host.ClosePop(popName); }
  void ClearPop() { m_Host.ClearPop(); }

  void RefreshLevel();
  void RefreshAchievement();
  // Achievement index was just earned: its icon takes the picture keyName and plays its earn animation.
  void GetAchievement(int index, const std::string& keyName);

  // --- buttons ---
  void Btn_ClosePop();
  void Btn_Start();
  void Btn_NextPrev(int value);
  void Btn_Achievement(int index);
  void Btn_Help();
  void Btn_Setting();
  void Btn_Like();
  void Btn_Share();
  void Btn_MoreGame();
  void Btn_HideGuide();

  // --- read-only state ---
  LevelBase* LevelNow() const { return m_Host.LevelNow(); }
  int LevelIndex() const { return m_LevelIndex; }
  int LevelNowMax() const { return m_LevelNowMax; }
  const std::vector<std::string>& OpenedPops() const { return m_Host.OpenedPops(); }

  // --- set in the template ---
  engine::Handle<engine::Image> m_PopCloseTrigger;
  std::vector<engine::Handle<engine::Image>> m_Achievements;
  std::vector<engine::Handle<engine::Image>> m_NextPrevs;  // 0 next, 1 previous
  engine::Handle<engine::Text> m_LevelNameText;
  std::vector<engine::Handle<engine::Node>> m_GameRoots;  // 0 the level's parent, 1 the pop-ups' parent
  engine::Handle<engine::Node> m_UITopTrans;
  engine::Handle<engine::Node> m_UIDownTrans;
  engine::Handle<engine::Node> m_NameTrans;
  engine::Handle<engine::Node> m_PointerTrans;
  engine::Handle<engine::Node> m_MainBG;
  std::vector<engine::Handle<engine::Node>> m_AndroidHideGos;  // 0 the rating button, 1 the more-games button
  engine::Handle<engine::Node> m_GuidTrans;

  static constexpr int m_LevelMax = 25;
  // The persisted furthest unlocked level.
  static int ReadLevelNow();

 private:
  void PrepareOpenTweener();
  void PrepareAchievementTweeners();
  void ShowAchievementIcon(int index, const std::string& pictureName);
  static void PlayClick();

  LevelHost m_Host;
  std::vector<engine::Handle<engine::ShineEffect>> m_AchievementShiny;
  std::vector<engine::Sequence> m_AchievementTweeners;
  engine::Sequence m_OpenTweener;
  engine::Tweener m_TopTweener;
  int m_LevelNowMax = 0;
  int m_LevelIndex = 0;

  static constexpr float kTopInY = 1000;
  static constexpr float kRowInY = -1500;
  static constexpr float kArrowInX = 1500;
  static constexpr float kFlySeconds = 0.5f;
  static constexpr float kGuideSeconds = 0.25f;
  static constexpr const char* kEarnedBadgeSprite = "badge_earned";
};

}  // namespace game
