/*
 * Presents a level's outcome in two stages: OnOpen readies the window and the banner, then
 * ShowResult picks a panel, an animation and a headline by index. Init builds the headline and
 * animation sequences once, in vectors and arrays that run parallel to the template's nodes, so an
 * index must mean the same in both. OnClose hides the panels and animations and rewinds the
 * sequences, leaving a blank window for the next result. The buttons that leave the window first
 * tell Window_Game where to go and then call OnClose themselves.
 */
#include "game/windows/Window_Result.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Platform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/DeploymentSettings.h"
#include "game/core/AppConst.h"
#include "game/localisation/LanguageManager.h"
#include "game/services/MyUtility.h"
#include "game/services/SoundManager.h"
#include "game/ui/UIRoot.h"
#include "game/ui/WindowManager.h"
#include "game/windows/Banner.h"
#include "game/windows/LetterDropHeadline.h"
#include "game/windows/Window_Game.h"

namespace game {

namespace {

// Headline text ids by textType: failed, success, pause.
constexpr LanguageID kHeadlines[] = {LanguageID::GameFailed, LanguageID::GameSuccess, LanguageID::GamePause};

constexpr float kAnimPopSeconds = 0.45f;
constexpr float kAnimBreathScale = 1.06f;
constexpr float kAnimBreathSeconds = 0.9f;
constexpr float kRaysTurnSeconds = 12;

}  // namespace

const engine::TypeInfo& Window_Result::StaticType() {
  static const engine::TypeInfo& t =
      engine::TypeRegistry::Define<Window_Result>("Window_Result", &WindowBase::StaticType())
          .Field("m_Special", &Window_Result::m_Special)
          .Field("m_SampleText", &Window_Result::m_SampleText)
          .Field("m_TextRoot", &Window_Result::m_TextRoot)
          .Field("m_AnimGos", &Window_Result::m_AnimGos)
          .Field("m_FailSuccessGos", &Window_Result::m_FailSuccessGos)
          .Field("m_NextGo", &Window_Result::m_NextGo)
          .Handler("Btn_Next", &Window_Result::Btn_Next)
          .Handler("Btn_Restart", &Window_Result::Btn_Restart)
          .Handler("Btn_GetHint", &Window_Result::Btn_GetHint)
          .Handler("Btn_Other", &Window_Result::Btn_Other)
          .Handler("Btn_Share", &Window_Result::Btn_Share)
          .Handler("Btn_Special", &Window_Result::Btn_Special)
          .Build();
  return t;
}

void Window_Result::Init() {
  WindowBase::Init();
  // Looked up once and kept as a handle; each later use tests it, so without the game window the
  // buttons still click and close.
  m_WindowGame = WindowManager::Instance()->GetWindow<Window_Game>(WindowName::Window_Game);
  engine::Text* sample = m_SampleText.Get();
  const engine::Node* row = m_TextRoot.Get();
  if (!sample || !row) {
    engine::Log::Error("Window_Result: the template lacks the headline's sample text or row");
  } else {
    // All three headlines are made from the same sample before it is destroyed. kHeadlines and
    // m_TextTweeners must keep the same length and order, as i indexes both.
    const LanguageManager& language = LanguageManager::Instance();
    for (size_t i = 0; i < m_TextTweeners.size(); ++i)
      m_TextTweeners[i] = CreateTxtSequence(language.GetLanguage(kHeadlines[i]), *sample, *row, *GetNode());
    sample->GetNode()->Destroy();
  }
  PrepareAnimTweeners();
}

void Window_Result::PrepareAnimTweeners() {
  for (const auto& handle : m_AnimGos) {
    engine::Node* anim = handle.Get();
    if (!anim) {
      // An empty sequence holds the place of a missing node, so m_AnimTweeners[animType] still
      // belongs to m_AnimGos[animType].
      m_AnimTweeners.emplace_back();
      continue;
    }
    // From() makes the first tween grow the node from scale 0 to the scale it has now, in 0.45
    // seconds. After that it swings up to 1.06 and back, 0.9 seconds each way, without end.
    engine::Sequence loop =
        engine::NewSequence()
            .Append(engine::DoScale(anim, 0.0f, kAnimPopSeconds).From().SetEase(engine::Ease::OutBack))
            .Append(engine::DoScale(anim, kAnimBreathScale, kAnimBreathSeconds)
                        .SetEase(engine::Ease::InOutSine)
                        .SetLoops(-1, engine::LoopType::Yoyo));
    // Inserted at 0, so the optional rays turn alongside the pop-in instead of after it: 360
    // degrees in 12 seconds, or 30 degrees a second. Linear easing keeps the speed even where one
    // turn meets the next.
    if (engine::Node* rays = anim->FindChild("Rays"))
      loop.Insert(0, engine::DoLocalRotate(rays, {0, 0, -360}, kRaysTurnSeconds, engine::RotateMode::FullTurn)
                         .SetEase(engine::Ease::Linear)
                         .SetLoops(-1, engine::LoopType::Restart));
    m_AnimTweeners.push_back(loop.SetUpdate(true).SetAutoKill(false).Pause());
  }
}

void Window_Result::OnOpen() {
  WindowBase::OnOpen();
  // As a raycast target the loading background could catch the clicks meant for this window's
  // buttons.
  if (UIRoot* root = UIRoot::Instance(); root && root->m_LoadingBG) root->m_LoadingBG->SetRaycastTarget(false);
  banner::Show();
  // Hidden at each opening, so ShowSpecial has an effect only when it is called after OnOpen.
  if (m_Special) m_Special->GetNode()->SetActive(false);
}

void Window_Result::ShowResult(int panelType, int animType, int textType) {
  // The hint window relies on this too: with no level running it takes its hints from the card's
  // level.
  if (Window_Game* game = m_WindowGame.Get()) game->CloseLevelNow();
  auto inRange = [](int value, size_t size) { return value >= 0 && static_cast<size_t>(value) < size; };
  SoundManager* sound = SoundManager::Instance();
  // Effects still playing are stopped before the result sound starts; the other way round the
  // result sound would be cut off as well.
  sound->StopEffect();
  if (inRange(panelType, m_MusicName.size())) sound->PlayEffect(m_MusicName[panelType]);
  // An index out of range is logged but does not end the method, since each part is tested again
  // on its own. Results 1/1/5 would still show the success panel and its animation, just without a
  // headline.
  if (!inRange(panelType, m_FailSuccessGos.size()) || !inRange(animType, m_AnimGos.size()) ||
      !inRange(textType, m_TextTweeners.size()))
    engine::Log::Error("Window_Result: no result " + std::to_string(panelType) + "/" + std::to_string(animType) + "/" +
                       std::to_string(textType) + "; the parts it lacks stay hidden");
  if (inRange(panelType, m_FailSuccessGos.size()) && m_FailSuccessGos[panelType])
    m_FailSuccessGos[panelType]->SetActive(true);
  if (inRange(animType, m_AnimGos.size()) && m_AnimGos[animType]) {
    m_AnimGos[animType]->SetActive(true);
    m_AnimTweeners[animType].Restart();
  }
  if (inRange(textType, m_TextTweeners.size())) m_TextTweeners[textType].Restart();
  // With level 5 on the card, next stays hidden while the furthest unlocked level is 5 and appears
  // once it is 6. At level 25, the maximum, it is hidden whatever is unlocked.
  const Window_Game* game = m_WindowGame.Get();
  // Next only leads to a level already unlocked: a lost level is no way past itself.
  if (m_NextGo)
    m_NextGo->SetActive(game && game->LevelIndex() < Window_Game::m_LevelMax &&
                        game->LevelIndex() < Window_Game::ReadLevelNow());
}

void Window_Result::OnClose() {
  WindowBase::OnClose();
  banner::Hide();
  ForEach(m_FailSuccessGos, [](engine::Node& panel) { panel.SetActive(false); });
  ForEach(m_AnimGos, [](engine::Node& anim) { anim.SetActive(false); });
  for (engine::Sequence& anim : m_AnimTweeners) anim.Rewind();
  for (engine::Sequence& headline : m_TextTweeners) headline.Rewind();
}

void Window_Result::ShowSpecial() {
  if (AppConst::HideSpecial) return;
  // The special offer takes the banner's place; when HideSpecial is set, the banner stays.
  banner::Hide();
  if (m_Special) m_Special->GetNode()->SetActive(true);
}

// --- buttons ---

void Window_Result::PlayClick() { SoundManager::Instance()->PlayEffect(SoundName::effect_uiclick); }

void Window_Result::Btn_Next() {
  PlayClick();
  // Adds one without a range check of its own; the limit is kept by ShowResult hiding m_NextGo.
  if (Window_Game* game = m_WindowGame.Get()) game->OpenLevel(game->LevelIndex() + 1);
  OnClose();
}

void Window_Result::Btn_Restart() {
  PlayClick();
  if (Window_Game* game = m_WindowGame.Get()) game->OpenLevel(game->LevelIndex());
  OnClose();
}

void Window_Result::Btn_Other() {
  PlayClick();
  if (Window_Game* game = m_WindowGame.Get()) game->BackMain();
  OnClose();
}

void Window_Result::Btn_GetHint() {
  PlayClick();
  // This window stays open beneath the hints, so only its banner is taken away and OnClose is not
  // called.
  banner::Hide();
  WindowManager::Instance()->OpenWindow(WindowName::Window_Hint);
}

void Window_Result::Btn_Share() {
  PlayClick();
  MyUtility::Share();
}

void Window_Result::Btn_Special() {
  PlayClick();
  engine::Platform::Instance().OpenURL(DeploymentSettings::Get().SpecialUrl);
}

}  // namespace game
