#include "game/boot/GameManager.h"

#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "game/assets/AssetBundleManager.h"
#include "game/boot/BootSteps.h"
#include "game/core/AppConst.h"
#include "game/core/BootNode.h"
#include "game/data/GameDataManager.h"
#include "game/localisation/LanguageManager.h"
#include "game/services/SoundManager.h"

namespace game {

void GameManager::Awake() {
  s_Instance = this;
  SetBootNode(GetNode());
  engine::Platform& platform = engine::Platform::Instance();
  platform.SetRunInBackground(true);
  platform.SetTargetFrameRate(60);
  // In the background the system may end the game without a word: what changed is on disk before it goes.
  m_PauseListenerId = platform.AddPauseListener([](bool paused) {
    if (paused) GameDataManager::FinishWrites();
  });
  AssetBundleManager* bundles = AssetBundleManager::Instance();
  bundles->Init();
  for (AssetBundleNames name : kAllAssetBundleNames) bundles->LoadAssetBundleAsync(name);
}

void GameManager::OnDestroy() { engine::Platform::Instance().RemovePauseListener(m_PauseListenerId); }

void GameManager::OnEnable() {
  // Tasks need a live component, which Awake does not have yet.
  if (m_WaitStarted) return;
  m_WaitStarted = true;
  engine::StartTask(*this, WaitForBundles());
}

engine::Task GameManager::WaitForBundles() {
  // The first check runs at once; a bundle becomes open in the manager's
  // per-frame update, which runs before tasks resume.
  while (AssetBundleManager::Instance()->IsLoadAseetBundle()) co_await engine::NextFrame();
  Init();
}

void GameManager::Init() {
  if (m_State != State::LoadingBundles) return;
  m_State = State::Initialising;
  // The order matters: the UI root exists before any window, the global file
  // is read before the language looks up its stored choice, and the language
  // is loaded before the first window shows text.
  bootsteps::InitUIRoot();
  GameDataManager::Init();
  LanguageManager::Instance().Init();
  bootsteps::InitWindowManager();
  SoundManager::Instance()->Init();
  bootsteps::InitAdManager();
  bootsteps::OpenGameWindow();
  bootsteps::WatchSaving();
  SoundManager::Instance()->PlayBGM(SoundName::bgm_main);
  StoreFirstLevelSteps();
  m_State = State::Running;
  m_InitFrame = engine::Clock::Instance().FrameCount();
  engine::Log::Info("Boot: ready in frame " + std::to_string(m_InitFrame));
}

void GameManager::StoreFirstLevelSteps() {
  // One write per key, on every start: each rewrites the whole file.
  for (int level = 0; level <= 2; ++level)
    for (int step = 0; step <= 4; ++step)
      GameDataManager::SetSerializeData(AppConst::GameGlobalFile,
                                        "L" + std::to_string(level) + "H" + std::to_string(step), "True");
}

}  // namespace game
