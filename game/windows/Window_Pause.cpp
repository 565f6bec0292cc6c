/*
 * Builds two animation sequences once in Init, the items' loop and the headline, which OnOpen
 * restarts and OnClose pauses. Opening also sets the time scale to 0, so the loop is made to run
 * independently of game time. Closing gives game time back only after OtherStoppingWindowOpen has
 * found none of the windows it checks active.
 */
#include "game/windows/Window_Pause.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/localisation/LanguageManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/WindowManager.h"
#include "game/windows/Banner.h"
#include "game/windows/LetterDropHeadline.h"

namespace game {

namespace {

// Either side of the window, never straight down: 150 to 299 units away.
int DrawLandingX() {
  engine::Random& random = engine::Random::Instance();
  return random.Chance(0.5f) ? random.Range(150, 299) : random.Range(-299, -150);
}

}  // namespace

const engine::TypeInfo& Window_Pause::StaticType() {
  static const engine::TypeInfo& t =
      engine::TypeRegistry::Define<Window_Pause>("Window_Pause", &WindowBase::StaticType())
          .Field("m_SampleText", &Window_Pause::m_SampleText)
          .Field("m_TextRoot", &Window_Pause::m_TextRoot)
          .Field("m_DropItems", &Window_Pause::m_DropItems)
          .Build();
  return t;
}

void Window_Pause::Init() {
  GameBase::Init();
  // Comes before the headline check, so the items still get their loop when the template lacks the
  // sample text or row.
  BuildItemLoop();
  engine::Text* sample = m_SampleText.Get();
  const engine::Node* row = m_TextRoot.Get();
  if (!sample || !row) {
    engine::Log::Error("Window_Pause: the template lacks the headline's sample text or row");
    return;
  }
  m_TxtTweener =
      CreateTxtSequence(LanguageManager::Instance().GetLanguage(LanguageID::GamePause), *sample, *row, *GetNode());
  // The sample is the model for the headline's letters, so it may go only after the sequence has
  // been made from it.
  sample->GetNode()->Destroy();
}

void Window_Pause::BuildItemLoop() {
  // SetUpdate(true) keeps the loop moving at time scale 0, and SetAutoKill(false) keeps it alive
  // for the next Restart.
  m_Tweener = engine::NewSequence().SetUpdate(true).SetAutoKill(false).Pause().SetLoops(-1, engine::LoopType::Restart);
  for (size_t i = 0; i < m_DropItems.size(); ++i) {
    const int landingX = DrawLandingX();
    m_LandingX.push_back(landingX);  // by item index, a missing item included
    engine::Node* item = m_DropItems[i].Get();
    if (!item) continue;
    // Each item owns one second of the loop. Item 2 rises from 2.0 to 2.3 and jumps from 2.3 to
    // 3.0 while turning from 2.0 to 3.0, just as item 3 starts. A missing item before the last one
    // leaves its second empty.
    const double at = static_cast<double>(i);
    m_Tweener.Insert(at, engine::DoLocalMoveY(item, kRiseY, kRiseSeconds));
    m_Tweener.InsertCallback(at + kRiseSeconds,
                             [] { SoundManager::Instance()->PlayEffect(SoundName::effect_foothit, 1, false); });
    m_Tweener.Insert(at, engine::DoLocalRotate(item, {0, 0, 180}, kTurnSeconds));
    m_Tweener.Insert(at + kRiseSeconds,
                     engine::DoLocalJump(item, {static_cast<float>(landingX), kLandY}, kJumpHeight, 1, kJumpSeconds));
  }
}

void Window_Pause::OnOpen() {
  GameBase::OnOpen();
  engine::Clock::Instance().SetTimeScale(0);
  banner::Show();
  m_Tweener.Restart();
  m_TxtTweener.Restart();
}

void Window_Pause::OnClose() {
  GameBase::OnClose();
  m_Tweener.Pause();
  m_TxtTweener.Pause();
  banner::Hide();
  SoundManager::Instance()->Mute(false);
  if (!OtherStoppingWindowOpen()) engine::Clock::Instance().SetTimeScale(1);
}

bool Window_Pause::OtherStoppingWindowOpen() {
  const WindowManager* windows = WindowManager::Instance();
  for (WindowName name :
       {WindowName::Window_Hint, WindowName::Window_Setting, WindowName::Window_Achievement, WindowName::Window_CW}) {
    // The window may not exist yet, so null counts as not open. If the settings were open
    // underneath, their node is still active and time stays at 0.
    const WindowBase* window = windows->GetWindow(name);
    if (window && window->GetNode()->ActiveSelf()) return true;
  }
  return false;
}

}  // namespace game
