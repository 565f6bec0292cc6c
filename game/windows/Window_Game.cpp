/*
 * Runs the main screen and the hand-over to a level. Init builds paused, reusable tweens and gives
 * m_Host the nodes and callbacks through which a level reports achievements and its result, so it
 * has to run before OnOpen restarts them. m_LevelIndex is the card on show and m_LevelNowMax the
 * saved progress; RefreshLevel derives the arrows, the title and the icons from them. Btn_Start
 * takes the index through OpenLevel into m_Host, and BackMain leads back: it closes the level,
 * redraws the card and replays the fly-in.
 */
#include "game/windows/Window_Game.h"

#include <algorithm>

#include "engine/assets/Bundle.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Platform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ShineEffect.h"
#include "engine/ui/Text.h"
#include "game/ads/DeploymentSettings.h"
#include "game/assets/AssetBundleManager.h"
#include "game/core/AppConst.h"
#include "game/data/Extension.h"
#include "game/data/GameDataManager.h"
#include "game/level/LevelBase.h"
#include "game/level/LevelPictures.h"
#include "game/level/LevelTemplates.h"
#include "game/level/PopBase.h"
#include "game/localisation/LanguageManager.h"
#include "game/services/MyUtility.h"
#include "game/services/SoundManager.h"
#include "game/ui/UIRoot.h"
#include "game/ui/WindowManager.h"
#include "game/windows/Window_Achievement.h"
#include "game/windows/Window_Result.h"

namespace game {

using engine::Ease;

const engine::TypeInfo& Window_Game::StaticType() {
  static const engine::TypeInfo& t = engine::TypeRegistry::Define<Window_Game>("Window_Game", &WindowBase::StaticType())
                                         .Field("m_PopCloseTrigger", &Window_Game::m_PopCloseTrigger)
                                         .Field("m_Achievements", &Window_Game::m_Achievements)
                                         .Field("m_NextPrevs", &Window_Game::m_NextPrevs)
                                         .Field("m_LevelNameText", &Window_Game::m_LevelNameText)
                                         .Field("m_GameRoots", &Window_Game::m_GameRoots)
                                         .Field("m_UITopTrans", &Window_Game::m_UITopTrans)
                                         .Field("m_UIDownTrans", &Window_Game::m_UIDownTrans)
                                         .Field("m_NameTrans", &Window_Game::m_NameTrans)
                                         .Field("m_PointerTrans", &Window_Game::m_PointerTrans)
                                         .Field("m_MainBG", &Window_Game::m_MainBG)
                                         .Field("m_AndroidHideGos", &Window_Game::m_AndroidHideGos)
                                         .Field("m_GuidTrans", &Window_Game::m_GuidTrans)
                                         .Handler("Btn_ClosePop", &Window_Game::Btn_ClosePop)
                                         .Handler("Btn_Start", &Window_Game::Btn_Start)
                                         .Handler("Btn_NextPrev", &Window_Game::Btn_NextPrev)
                                         .Handler("Btn_Achievement", &Window_Game::Btn_Achievement)
                                         .Handler("Btn_Help", &Window_Game::Btn_Help)
                                         .Handler("Btn_Setting", &Window_Game::Btn_Setting)
                                         .Handler("Btn_Like", &Window_Game::Btn_Like)
                                         .Handler("Btn_Share", &Window_Game::Btn_Share)
                                         .Handler("Btn_MoreGame", &Window_Game::Btn_MoreGame)
                                         .Handler("Btn_HideGuide", &Window_Game::Btn_HideGuide)
                                         .Build();
  return t;
}

// --- life cycle ---

void Window_Game::Init() {
  WindowBase::Init();
  // The flags match the nodes by position: slot 0 follows HideAppraise, slot 1 HideMoreGame.
  // Further nodes keep their template state.
  const bool shown[] = {!AppConst::HideAppraise, !AppConst::HideMoreGame};
  for (size_t i = 0; i < m_AndroidHideGos.size() && i < std::size(shown); ++i)
    if (m_AndroidHideGos[i]) m_AndroidHideGos[i]->SetActive(shown[i]);

  if (engine::Node* top = m_UITopTrans.Get()) {
    const float upPos = UIRoot::Instance() ? UIRoot::Instance()->m_UpPos : 0;
    // The bar is lowered before its tween is built, so the fly-in ends at the lowered place. An
    // m_UpPos of 75 turns a y of 0 into -75.
    top->SetAnchoredPosition(top->AnchoredPosition() - engine::Vec2{0, upPos});
    m_TopTweener =
        engine::DoAnchorPosY(top, kTopInY, kFlySeconds).From().SetEase(Ease::OutBack).SetAutoKill(false).Pause();
  }
  engine::LayoutGroup* row = m_UIDownTrans ? m_UIDownTrans->GetComponent<engine::LayoutGroup>() : nullptr;
  // The row is laid out now so that its children stand at their final places when
  // PrepareOpenTweener takes those as the ends of the fly-in.
  if (row) row->Rebuild();
  PrepareOpenTweener();
  // The fly-in moves the row's children; the layout must not put them back.
  if (row) row->SetEnabled(false);
  PrepareAchievementTweeners();
  // The host gets empty handles for roots the template does not list. The last two functions carry
  // events back from the level: an earned achievement, and the end of the level, passed to the
  // result window as 1 or 0.
  m_Host.SetDisplay(
      {m_GameRoots.empty() ? engine::Handle<engine::Node>() : m_GameRoots[0],
       m_GameRoots.size() > 1 ? m_GameRoots[1] : engine::Handle<engine::Node>(), m_PointerTrans, m_PopCloseTrigger,
       [this](int index, const std::string& keyName) { GetAchievement(index, keyName); },
       [](bool won, int animType, int textType) {
         if (auto* result = WindowManager::Instance()->OpenWindow<Window_Result>(WindowName::Window_Result))
           result->ShowResult(won ? 1 : 0, animType, textType);
       }});
  // Done only at set-up, so opening the window again keeps the card last shown. Saved progress
  // past the last level is clamped: with m_LevelMax at 9, a saved 10 starts on card 9.
  m_LevelIndex = std::clamp(ReadLevelNow(), 0, m_LevelMax);
}

void Window_Game::PrepareOpenTweener() {
  // The top bar keeps a tween of its own, restarted by a callback instead of nested here, because
  // OpenLevel also plays it without the rest.
  m_OpenTweener = engine::NewSequence().InsertCallback(0, [this] { m_TopTweener.Restart(); });
  // The row's children start 0.15 s apart, so the third one starts at 0.30 s, just before the name
  // card at 0.35 s.
  if (engine::Node* row = m_UIDownTrans.Get())
    for (size_t i = 0; i < row->ChildCount(); ++i)
      m_OpenTweener.Insert(i * 0.15,
                           engine::DoLocalMoveY(row->Child(i), kRowInY, kFlySeconds).From().SetEase(Ease::OutBack));
  if (engine::Node* card = m_NameTrans.Get())
    m_OpenTweener.Insert(0.35, engine::DoScale(card, 0.0f, kFlySeconds).From().SetEase(Ease::OutBack));
  // The two arrows come in from opposite sides, both starting at 0.15 s.
  const float arrowFrom[] = {kArrowInX, -kArrowInX};
  for (size_t i = 0; i < m_NextPrevs.size() && i < std::size(arrowFrom); ++i)
    if (engine::Image* arrow = m_NextPrevs[i].Get())
      m_OpenTweener.Insert(
          0.15, engine::DoAnchorPosX(arrow->GetNode(), arrowFrom[i], kFlySeconds).From().SetEase(Ease::OutBack));
  m_OpenTweener.SetAutoKill(false).Pause();
}

// Fills two lists that run parallel to m_Achievements. A missing icon still adds an empty entry to
// both, so one index serves all three.
void Window_Game::PrepareAchievementTweeners() {
  m_AchievementShiny.clear();
  m_AchievementTweeners.clear();
  for (const auto& icon : m_Achievements) {
    engine::Node* node = icon ? icon->GetNode() : nullptr;
    engine::ShineEffect* shine = node ? node->GetComponent<engine::ShineEffect>() : nullptr;
    m_AchievementShiny.emplace_back(shine);
    if (!node) {
      m_AchievementTweeners.emplace_back();
      continue;
    }
    // The callback holds a handle rather than a pointer, so it can test when it runs whether the
    // effect is still there.
    engine::Handle<engine::ShineEffect> shineHandle(shine);
    // The icon unfolds, folds and unfolds within 0.3 s; the odd loop count makes it end at full
    // width. Growing lasts until 0.45 s, shaking until 0.55 s and shrinking until 0.6 s, when the
    // shine starts.
    m_AchievementTweeners.push_back(
        engine::NewSequence()
            .Append(engine::DoScale(node, engine::Vec3{0, 1, 1}, 0.1f).From().SetLoops(3, engine::LoopType::Yoyo))
            .Append(engine::DoScale(node, 1.5f, 0.15f))
            .Append(engine::DoShakeRotation(node, 0.1f, 60, 1, 90, true))
            .Append(engine::DoScale(node, 1.0f, 0.05f))
            .AppendCallback([shineHandle] {
              if (shineHandle) shineHandle->Play();
            })
            .SetAutoKill(false)
            .Pause());
    // Sets the full size again, because the sequence begins at zero width and RefreshAchievement
    // shows earned icons without playing it.
    node->SetLocalScale({1, 1, 1});
  }
}

void Window_Game::OnOpen() {
  WindowBase::OnOpen();
  m_OpenTweener.Restart();
  // Progress is read again before RefreshLevel, which compares the card's index with it.
  m_LevelNowMax = ReadLevelNow();
  RefreshLevel();
  const bool guideSeen =
      Extension::ToBool(GameDataManager::GetSerializeData(AppConst::GameGlobalFile, AppConst::KeyGuide, "False"));
  // The guide grows on unscaled time, so it also appears while game time stands still.
  if (!guideSeen && m_GuidTrans)
    engine::DoScale(m_GuidTrans.Get(), 1.0f, kGuideSeconds).SetEase(Ease::OutBack).SetUpdate(true);
}

// --- the main screen ---

void Window_Game::RefreshLevel() {
  LevelPictures::Prepare(m_LevelIndex);  // decoded while the card shows
  RefreshAchievement();
  auto setArrow = [this](size_t which, bool enabled) {
    if (which < m_NextPrevs.size() && m_NextPrevs[which]) m_NextPrevs[which]->SetEnabled(enabled);
  };
  // Slot 1 leads back and slot 0 forward. Forward stays open up to one card past the saved
  // progress: with progress 3, card 3 still leads to card 4, but card 4 leads no further. It is
  // also off on the card past m_LevelMax.
  setArrow(1, m_LevelIndex > 0);
  setArrow(0, m_LevelIndex <= m_LevelMax && m_LevelIndex <= m_LevelNowMax);
  if (!m_LevelNameText) return;
  const LanguageManager& language = LanguageManager::Instance();
  std::string title;
  if (m_LevelIndex > m_LevelMax) {
    title = language.GetLanguage(LanguageID::GameFinish);
  } else if (m_LevelIndex > m_LevelNowMax) {
    title = language.GetLanguage(LanguageID::GameMoreGame);
  } else {
    title = language.GetLanguage(LanguageID::GameLevelName);
    // Indices start at 0 and titles at 1, so index 4 reads "5". Each search resumes behind the
    // inserted number, so every placeholder is replaced and the loop ends.
    const std::string number = std::to_string(m_LevelIndex + 1);
    for (size_t at = title.find("[num]"); at != std::string::npos; at = title.find("[num]", at + number.size()))
      title.replace(at, 5, number);
  }
  m_LevelNameText->SetText(std::move(title));
}

void Window_Game::RefreshAchievement() {
  const std::string levelName = LevelNameOf(m_LevelIndex);
  for (size_t j = 0; j < m_Achievements.size(); ++j) {
    engine::Image* icon = m_Achievements[j].Get();
    if (!icon) continue;
    // The key is the level's name, "A" and the icon's position, such as "A2" for the third. It
    // names both the saved flag and the picture in the textures bundle.
    const std::string key = levelName + "A" + std::to_string(j);
    const bool earned = Extension::ToBool(GameDataManager::GetSerializeData(AppConst::GameGlobalFile, key, "False"));
    if (!earned) {
      icon->SetEnabled(false);
      continue;
    }
    ShowAchievementIcon(static_cast<int>(j), key);
    // Achievements earned earlier only shine; the full pop sequence is kept for GetAchievement.
    if (j < m_AchievementShiny.size() && m_AchievementShiny[j]) m_AchievementShiny[j]->Play();
  }
}

void Window_Game::ShowAchievementIcon(int index, const std::string& pictureName) {
  // The index is used unchecked, so callers first make sure that it is in range and that the icon
  // exists; both do.
  engine::Image* icon = m_Achievements[index].Get();
  auto picture = AssetBundleManager::Instance()->LoadAsset<engine::Sprite>(AssetBundleNames::textures, pictureName);
  if (picture) {
    icon->SetSprite(std::move(picture));
  } else {
    // A level without its achievement picture still shows the icon as earned.
    engine::Log::Warning("Window_Game: there is no achievement picture " + pictureName);
    icon->SetSprite(std::string(kEarnedBadgeSprite));
  }
  icon->SetEnabled(true);
}

// Runs when a level reports an achievement through the callback given to m_Host. It only updates
// the display and saves nothing. The index comes from the level, so it is checked before use.
void Window_Game::GetAchievement(int index, const std::string& keyName) {
  if (index < 0 || static_cast<size_t>(index) >= m_Achievements.size() || !m_Achievements[index]) {
    engine::Log::Error("Window_Game: there is no achievement icon " + std::to_string(index));
    return;
  }
  ShowAchievementIcon(index, keyName);
  if (static_cast<size_t>(index) < m_AchievementTweeners.size()) m_AchievementTweeners[index].Restart();
}

// --- levels ---

int Window_Game::ReadLevelNow() { return GameDataManager::GetLevelNow(); }

LevelBase* Window_Game::OpenLevel(int levelIndex) {
  LevelPictures::Prepare(levelIndex);
  LevelBase* level = m_Host.Open(levelIndex);
  // On failure the main screen is restored and m_LevelIndex stays as it was, since it is assigned
  // only after the level has opened.
  if (!level) {
    BackMain();
    return nullptr;
  }
  m_LevelIndex = levelIndex;
  RefreshAchievement();
  // Restart followed by Complete puts the top bar at its resting place at once, even if its fly-in
  // was still under way.
  m_TopTweener.Restart();
  m_TopTweener.Complete();
  m_LevelNowMax = ReadLevelNow();
  return level;
}

void Window_Game::CloseLevelNow() { m_Host.Close(); }

void Window_Game::BackMain() {
  // Progress may have grown during the level, so it is read before RefreshLevel uses it for the
  // arrows and title.
  m_LevelNowMax = ReadLevelNow();
  CloseLevelNow();
  RefreshLevel();
  if (m_MainBG) m_MainBG->SetActive(true);
  if (m_PointerTrans) m_PointerTrans->SetLocalEuler({0, 0, 0});
  if (WindowManager* windows = WindowManager::Instance()) windows->CloseWindow(WindowName::Window_Bag);
  m_OpenTweener.Restart();
}

// --- buttons ---

void Window_Game::PlayClick() { SoundManager::Instance()->PlayEffect(SoundName::effect_uiclick); }

void Window_Game::Btn_ClosePop() {
  // Closes the last entry in the list of open pops. The test matters because back() needs at least
  // one element.
  if (!m_Host.OpenedPops().empty()) ClosePop(m_Host.OpenedPops().back());
}

void Window_Game::Btn_Start() {
  PlayClick();
  // These are the cards for which RefreshLevel shows the "finish" or "more game" title. With
  // progress 3, Start on card 4 opens the web page instead of a level.
  if (m_LevelIndex > m_LevelNowMax || m_LevelIndex > m_LevelMax) {
    engine::Platform::Instance().OpenURL(DeploymentSettings::Get().MoreGameUrl);
    return;
  }
  // Rewinding returns the row, the name card and the arrows to their fly-in start, where they wait
  // for BackMain to restart the sequence. The top bar is not nested in it, and OpenLevel settles
  // the bar separately.
  m_OpenTweener.Rewind();
  // The background is hidden only when a level opened; after a failure BackMain has just shown it,
  // and it has to stay.
  if (OpenLevel(m_LevelIndex) && m_MainBG) m_MainBG->SetActive(false);
}

void Window_Game::Btn_NextPrev(int value) {
  PlayClick();
  // The step is added as given; RefreshLevel then enables the arrows that fit the new index.
  m_LevelIndex += value;
  RefreshLevel();
}

void Window_Game::Btn_Achievement(int index) {
  PlayClick();
  // An icon's enabled state doubles as its earned state, because RefreshAchievement disables the
  // ones not earned. Unknown and unearned icons therefore get the same floating message.
  const bool known = index >= 0 && static_cast<size_t>(index) < m_Achievements.size() && m_Achievements[index];
  if (!known || !m_Achievements[index]->Enabled()) {
    if (UIRoot* root = UIRoot::Instance()) root->ShowFloat(LanguageID::GameLackAchieve);
    return;
  }
  // The sprite is handed over as it is, since the achievement window looks up the caption by its
  // name.
  if (auto* window = WindowManager::Instance()->OpenWindow<Window_Achievement>(WindowName::Window_Achievement))
    window->ShowAchievement(m_Achievements[index]->GetSprite());
}

// Hints open only for a card within both limits: with progress 3, card 3 has them and card 4 does
// not.
void Window_Game::Btn_Help() {
  PlayClick();
  // The "all levels cleared" card past the last level has no hints.
  if (m_LevelIndex <= m_LevelMax && m_LevelNowMax >= m_LevelIndex)
    WindowManager::Instance()->OpenWindow(WindowName::Window_Hint);
}

void Window_Game::Btn_HideGuide() {
  // Dismissing the guide goes through the help button, so the click sound and the hints come with
  // it.
  Btn_Help();
  if (m_GuidTrans) engine::DoScale(m_GuidTrans.Get(), 0.0f, kGuideSeconds).SetUpdate(true);
}

void Window_Game::Btn_Setting() {
  PlayClick();
  WindowManager::Instance()->OpenWindow(WindowName::Window_Setting);
}

void Window_Game::Btn_Like() {
  PlayClick();
  engine::Platform::Instance().OpenURL(DeploymentSettings::Get().LikeUrl);
}

void Window_Game::Btn_MoreGame() {
  PlayClick();
  engine::Platform::Instance().OpenURL(DeploymentSettings::Get().MoreGameUrl);
}

void Window_Game::Btn_Share() {
  PlayClick();
  // The capture finishes after this handler has returned, so sharing waits in the callback.
  // Without a UI root neither happens.
  if (UIRoot* root = UIRoot::Instance()) root->CaptureShare([] { MyUtility::Share(); });
}

}  // namespace game
