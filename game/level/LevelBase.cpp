/*
 * Runs one level from its opening to a single result. Init opens the bag and sizes the step flags;
 * OnOpen starts the countdown, which is a tween on the host's clock hand whose completion calls
 * TimeFinish. Success, Failed and the countdown all meet in End, which lets only the first of them
 * through and schedules the result. Steps, achievements and the unlocked level are kept as entries
 * of the global save file, and OnClose stops the tweens, scheduled work and looped sound.
 */
#include "game/level/LevelBase.h"

#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/core/AppConst.h"
#include "game/core/BootNode.h"
#include "game/data/Extension.h"
#include "game/data/GameDataManager.h"
#include "game/level/LevelHost.h"
#include "game/level/Window_Bag.h"
#include "game/localisation/LanguageManager.h"
#include "game/services/ScheduleManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/UIRoot.h"
#include "game/ui/WindowManager.h"

namespace game {

namespace {

std::string ReadGlobal(const std::string& key) {
  return GameDataManager::GetSerializeData(AppConst::GameGlobalFile, key, "");
}
void WriteGlobal(const std::string& key, const std::string& value) {
  GameDataManager::SetSerializeData(AppConst::GameGlobalFile, key, value);
}

}  // namespace

const engine::TypeInfo& LevelBase::StaticType() {
  static const engine::TypeInfo& t = engine::TypeRegistry::Define<LevelBase>("LevelBase", &GameBase::StaticType())
                                         .Field("m_LevelName", &LevelBase::m_LevelName)
                                         .Field("m_Timer", &LevelBase::m_Timer)
                                         .Field("m_StepMax", &LevelBase::m_StepMax)
                                         .Field("m_Combinations", &LevelBase::m_Combinations)
                                         .Handler("Btn_OpenPop", &LevelBase::Btn_OpenPop)
                                         .Build();
  return t;
}

void LevelBase::Init() {
  WindowManager* windows = WindowManager::Instance();
  m_WindowBag = windows->OpenWindow<Window_Bag>(WindowName::Window_Bag);
  // A m_StepMax of 0 or below gives no steps; passed on as it is, a negative count would turn into
  // a huge size.
  m_Steps.assign(m_StepMax > 0 ? m_StepMax : 0, false);
  m_Trans = GetNode();
  if (Window_Bag* bag = m_WindowBag.Get()) bag->SetHost(m_Host);
  if (Window_Bag* bag = m_WindowBag.Get())
    bag->SetCaption(LanguageManager::Instance().GetLanguage(m_LevelName + "Target"));
  if (engine::Camera* camera = engine::Camera::Main()) {
    m_Camera = camera->GetNode();
    // The position RestoreCamera returns to, so it has to be read before any shake starts.
    m_CameraRest = m_Camera->LocalPosition();
  }
  GameBase::Init();
}

void LevelBase::OnOpen() {
  GameBase::OnOpen();
  engine::Node* hand = m_Host ? m_Host->ClockHand() : nullptr;
  if (!hand) {
    engine::Log::Error("LevelBase: " + m_LevelName + " has no clock hand to run its countdown on");
    return;
  }
  hand->SetLocalEuler({0, 0, 0});
  // The hand's single full turn is the countdown itself. Linear easing keeps the angle in
  // proportion to the time used: halfway through m_Timer the hand stands at -180.
  pointerTween = engine::DoLocalRotate(hand, {0, 0, -360}, static_cast<float>(m_Timer), engine::RotateMode::FullTurn)
                     .SetEase(engine::Ease::Linear)
                     .OnComplete([self = engine::Handle<LevelBase>(this)] {
                       // The handle gives null once the level is gone, so a late completion does
                       // nothing.
                       if (LevelBase* level = self.Get()) level->TimeFinish();
                     });
  // The ad manager paces interstitials itself; a run without one shows none.
  if (AdManager* ads = BootNode()->GetComponent<AdManager>()) ads->ShowInter();
}

void LevelBase::OnClose() {
  GameBase::OnClose();
  StopCountdown();
  StopLevelTweens();
  RestoreCamera();
  // Removal waits for a delayed call because OnClose can itself be reached from scheduled work,
  // such as the result End schedules. The lambda captures nothing, so it does not need the level
  // to be alive.
  ScheduleManager::Instance()->DelayFrame([] { ScheduleManager::Instance()->RemoveAll(); });
  SoundManager::Instance()->StopEffectLoop();
}

// Every playing tween made since the game window began making this level is
// the level's, and goes with it. Tweens kept for reuse are the windows' own
// (the bag's slide-in, a pop-open made when a window first opened during this
// level) and must survive to play again.
void LevelBase::StopLevelTweens() const {
  if (!m_Host) return;
  engine::TweenManager& tweens = engine::TweenManager::Instance();
  for (engine::Tween& tween : tweens.PlayingTweens()) {
    // With a mark of 40, tween 39 was made before the level and stays, while 40 goes on to the
    // next test.
    if (tween.Serial() < m_Host->LevelTweenSerial()) continue;
    const engine::TweenCore* core = tweens.Resolve(tween.Id());
    if (core && !core->autoKill) continue;
    tween.Kill();
  }
}

// A camera shake stopped half-way would leave the whole picture, and every
// hit-test, off by its last offset.
void LevelBase::RestoreCamera() const {
  if (engine::Node* camera = m_Camera.Get()) {
    // Killed before the position is set, or a shake still playing would move the camera away
    // again.
    engine::KillTweensOf(camera);
    camera->SetLocalPosition(m_CameraRest);
  }
}

// There is no separate time counter: holding the hand's tweens holds back TimeFinish as well.
void LevelBase::PauseCountdown() const {
  if (m_Host) engine::PauseTweensOf(m_Host->ClockHand());
}

void LevelBase::ResumeCountdown() const {
  if (m_Host) engine::PlayTweensOf(m_Host->ClockHand());
}

void LevelBase::StopCountdown() const {
  if (m_Host) engine::KillTweensOf(m_Host->ClockHand());
}

// Input is blocked by letting the loading background take the pointer hits; ReleaseInput undoes
// that.
void LevelBase::BlockInput() {
  if (UIRoot* root = UIRoot::Instance(); root && root->m_LoadingBG) root->m_LoadingBG->SetRaycastTarget(true);
}

void LevelBase::ReleaseInput() const {
  // Once End has run the block must stay, or an animation finishing late would open input again
  // before the result shows.
  if (m_Ended) return;
  if (UIRoot* root = UIRoot::Instance(); root && root->m_LoadingBG) root->m_LoadingBG->SetRaycastTarget(false);
}

// An index outside the label list, or a label that is gone, is ignored without a log line.
void LevelBase::ShowLabel(int index, bool shown) const {
  if (index < 0 || index >= static_cast<int>(m_LnaguageTexts.size())) return;
  if (engine::Text* text = m_LnaguageTexts[size_t(index)].Get()) text->GetNode()->SetActive(shown);
}

void LevelBase::ShakeCamera(const engine::Sequence& seq, double at) const {
  if (engine::Node* camera = MainCamera())
    seq.Insert(at, engine::DoShakePosition(camera, 1.5f, 20, 20, 90, true).SetLoops(2, engine::LoopType::Yoyo));
}

engine::Sequence LevelBase::NewTimeline() const { return engine::NewSequence().SetTarget(this); }

void LevelBase::TimeFinish() {
  SoundManager::Instance()->PlayEffect(SoundName::effect_timeOver, 1, false);
  Failed(0, 0, kTimeOverFailDelay);
}

// Gives the first step not yet done, even if later ones are: flags true, false, true give 1. With
// all three done it gives 2, the last step, and with no steps at all -1.
int LevelBase::StepNow() const {
  for (size_t n = 0; n < m_Steps.size(); ++n)
    if (!m_Steps[n]) return static_cast<int>(n);
  return static_cast<int>(m_Steps.size()) - 1;
}

// Marks step n alone. On three open steps, SetStepNow(2) leaves StepNow at 0, because steps 0 and
// 1 are still open.
void LevelBase::SetStepNow(int n) {
  if (n < 0 || n >= static_cast<int>(m_Steps.size())) {
    engine::Log::Error("LevelBase: step " + std::to_string(n) + " is outside the " + std::to_string(m_Steps.size()) +
                       " steps of " + m_LevelName);
    return;
  }
  m_Steps[n] = true;
  // For a level named Level3, step 2 is saved under "Level3H2".
  WriteGlobal(m_LevelName + "H" + std::to_string(n), Extension::ToText(true));
}

void LevelBase::Operation(const std::string& parameter) {
  if (parameter.empty()) return;
  const size_t nameEnd = parameter.find('_');
  const std::string name = parameter.substr(0, nameEnd);
  std::string argument;
  if (nameEnd != std::string::npos) {
    // In "Open_12_x" the separators are at 4 and 7, so the argument is the 7 - 4 - 1 = 2
    // characters "12"; what follows the second separator is ignored. Without a second one the
    // argument runs to the end.
    const size_t argumentEnd = parameter.find('_', nameEnd + 1);
    argument =
        parameter.substr(nameEnd + 1, argumentEnd == std::string::npos ? std::string::npos : argumentEnd - nameEnd - 1);
  }
  Operation(name, argument);
}

void LevelBase::Operation(const std::string& name, const std::string& argument) {
  m_OperationDic.try_emplace(name, true);  // recorded before the handler runs, handler or not
  // The handler gets the argument both as a number and as text. A name without a handler does
  // nothing beyond leaving its entry in m_OperationDic.
  if (const engine::HandlerInfo* handler = name.empty() ? nullptr : Type()->FindHandler(name))
    handler->Invoke(*this, Extension::ToInt(argument), argument);
}

void LevelBase::GetAchieve(int index) {
  const std::string key = m_LevelName + "A" + std::to_string(index);
  // The saved flag makes an achievement count once per save, not once per run: a replay of the
  // level stops here, before the host is told and the sound plays.
  if (Extension::ToBool(ReadGlobal(key))) return;
  WriteGlobal(key, Extension::ToText(true));
  if (m_Host) m_Host->EarnAchievement(index, key);
  SoundManager::Instance()->PlayEffect(SoundName::effect_defen, 1, false);
}

void LevelBase::Success(int animType, int textType, float delayTime, Callback callback) {
  End(true, animType, textType, delayTime, std::move(callback));
}

void LevelBase::Failed(int animType, int textType, float delayTime, Callback callback) {
  End(false, animType, textType, delayTime, std::move(callback));
}

void LevelBase::End(bool won, int animType, int textType, float delayTime, Callback callback) {
  if (m_Ended) {
    engine::Log::Warning("LevelBase: " + m_LevelName + " has already ended; a later " + (won ? "Success" : "Failed") +
                         " is ignored");
    return;
  }
  // Set before anything else, so that a Success or Failed arriving during the delay below is
  // turned away, and ReleaseInput can no longer lift the block.
  m_Ended = true;
  BlockInput();
  // Otherwise the hand could complete its turn during the delay and call TimeFinish, playing the
  // time-over sound after a win.
  StopCountdown();
  // Done now and not with the result, so the progress is recorded even if the result never gets to
  // open.
  if (won) UnlockNextLevel();
  // The level may be gone when these run (the result window closes it), so nothing here refers to it.
  auto showResult = m_Host ? m_Host->ResultShower() : std::function<void(bool, int, int)>();
  auto openResult = [won, animType, textType, showResult = std::move(showResult), callback = std::move(callback)] {
    // Empty when the level had no host; the callback still runs, after the result when there is
    // one.
    if (showResult) showResult(won, animType, textType);
    if (callback) callback();
  };
  ScheduleManager::Instance()->DelayTime(delayTime, [openResult = std::move(openResult)] {
    if (UIRoot* root = UIRoot::Instance())
      root->CaptureShare(openResult);
    else
      openResult();
  });
}

void LevelBase::UnlockNextLevel() const {
  if (!m_Host) return;
  const int levelNow = GameDataManager::GetLevelNow();
  // Only winning the newest level moves progress on: with 4 stored, winning level 4 stores 5,
  // while winning level 2 again changes nothing.
  if (levelNow == m_Host->LevelIndex()) WriteGlobal(AppConst::KeyLevelNow, Extension::ToText(levelNow + 1));
}

void LevelBase::Btn_OpenPop(const std::string& popName) {
  SoundManager::Instance()->PlayEffect(SoundName::effect_gameclick, 1, false);
  if (m_Host) m_Host->OpenPop(popName);
}

}  // namespace game
