#include "tests/game/level/LevelFixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/time/Clock.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTypes.h"
#include "game/GameTypes.h"
#include "game/assets/AssetBundleManager.h"
#include "game/boot/AppConst.h"
#include "game/data/GameDataManager.h"
#include "game/level/Window_Bag.h"
#include "game/localisation/LanguageManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/UIRoot.h"
#include "game/ui/WindowManager.h"
#include "game/windows/Window_Game.h"
#include "game/windows/Window_Result.h"

namespace leveltest {

namespace {

std::string ReadContent(const std::string& relative) {
  const auto file = std::filesystem::path(__FILE__).parent_path() / "../../../content" / relative;
  std::ifstream in(file, std::ios::binary);
  EXPECT_TRUE(in) << "cannot read " << file;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

const char* kWindowGame = R"({
  "name": "Window_Game", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
  "components": [{"type": "Window_Game", "fields": {
    "m_PopCloseTrigger": {"$ref": "PopCatcher", "$component": "Image"},
    "m_Achievements": [{"$ref": "A0", "$component": "Image"}, {"$ref": "A1", "$component": "Image"},
                       {"$ref": "A2", "$component": "Image"}],
    "m_GameRoots": [{"$ref": "LevelRoot"}, {"$ref": "PopRoot"}],
    "m_PointerTrans": {"$ref": "Hand"}}}],
  "children": [
    {"name": "LevelRoot", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}},
    {"name": "PopCatcher", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
     "components": [{"type": "Image", "enabled": false, "fields": {"m_Color": [0, 0, 0, 0]}}]},
    {"name": "PopRoot", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}},
    {"name": "Hand", "rect": {"pos": [0, 560], "size": [10, 60]}},
    {"name": "A0", "components": [{"type": "Image", "enabled": false, "fields": {"m_RaycastTarget": false}}]},
    {"name": "A1", "components": [{"type": "Image", "enabled": false, "fields": {"m_RaycastTarget": false}}]},
    {"name": "A2", "components": [{"type": "Image", "enabled": false, "fields": {"m_RaycastTarget": false}}]}
  ]})";

const char* kWindowResult = R"({
  "name": "Window_Result", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
  "components": [{"type": "Window_Result", "fields": {
    "m_Depth": 1,
    "m_SampleText": {"$ref": "Sample", "$component": "Text"}, "m_TextRoot": {"$ref": "Row"},
    "m_FailSuccessGos": [{"$ref": "Fail"}, {"$ref": "Win"}],
    "m_AnimGos": [{"$ref": "AnimFail"}, {"$ref": "AnimWin"}], "m_NextGo": {"$ref": "Next"}}}],
  "children": [
    {"name": "Sample", "components": [{"type": "Text", "fields": {"m_RaycastTarget": false}}]},
    {"name": "Row", "active": false},
    {"name": "Fail", "active": false}, {"name": "Win", "active": false},
    {"name": "AnimFail", "active": false}, {"name": "AnimWin", "active": false}, {"name": "Next"}
  ]})";

// An area: a touchable square with an operation area on it.
std::string Area(const std::string& name, int x, int y, int size, const std::string& fields) {
  return R"({"name": ")" + name + R"(", "rect": {"pos": [)" + std::to_string(x) + ", " + std::to_string(y) +
         "], \"size\": [" + std::to_string(size) + ", " + std::to_string(size) +
         R"(]}, "components": [{"type": "Image"}, {"type": "OperationGetSet", "fields": {)" + fields + "}}]}";
}

std::string LevelTemplate(int index, const std::string& extraFields, const std::string& children) {
  return R"({"name": "L)" + std::to_string(index) +
         R"(", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
    "components": [{"type": "TestLevel", "fields": {"m_LevelName": "T)" + std::to_string(index) +
         R"(", "m_StepMax": 3)" + extraFields + "}}], \"children\": [" + children + "]}";
}

std::string MainLevel() {
  const std::string rules = R"(, "m_Combinations": [
      {"m_ItemName": ["TA", "TB"], "m_Destroy": [true, true], "m_CombinationItemName": "TC"},
      {"m_ItemName": ["TC", "TD"], "m_Destroy": [true, true], "m_CombinationItemName": "TE"},
      {"m_ItemName": ["TK", "TL"], "m_Destroy": [false, true], "m_CombinationItemName": "TM"}])";
  const std::string areas =
      Area("Lower", 0, 300, 200, R"("m_OperationName": "Plain", "m_Parameters": "lower", "m_InActive": [{"$ref": "MarkLower"}])") + "," +
      Area("Upper", 0, 300, 200, R"("m_OperationName": "Plain", "m_Parameters": "upper", "m_SelectItemName": "TKey")") + "," +
      Area("Bottom", 0, 0, 160, R"("m_OperationName": "Plain", "m_Parameters": "bottom")") + "," +
      Area("Middle", 0, 0, 160, R"("m_OperationName": "Plain", "m_Parameters": "middle")") + "," +
      Area("Top", 0, 0, 160, R"("m_OperationName": "Plain", "m_Parameters": "top", "m_SelectItemName": "TKey")") + "," +
      Area("ItemArea", -200, -200, 160, R"("m_OperationName": "Plain", "m_Parameters": "itemdrop", "m_SelectItemName": "TKey")") + "," +
      Area("NoItemArea", -200, -200, 160, R"("m_OperationName": "Plain", "m_Parameters": "noitem")") + "," +
      Area("Giver", 200, -200, 140, R"("m_GetItemNames": ["TKey"])") + "," +
      Area("Order", 200, 300, 140, R"("m_OperationName": "Check", "m_GetItemNames": ["TBall"], "m_SetpNow": 1,
          "m_InActive": [{"$ref": "MarkOrder"}])") + "," +
      Area("KeyEater", 200, 100, 140, R"("m_SelectItemName": "TKey", "m_DeleteItemNames": ["TKey"])") + "," +
      R"({"name": "MarkLower"}, {"name": "MarkOrder"}, {"name": "Prop", "rect": {"pos": [-250, 500]}})";
  return LevelTemplate(0, rules, areas);
}

}  // namespace

// --- the test script ---

const engine::TypeInfo& TestLevel::StaticType() {
  static const engine::TypeInfo& t = engine::TypeRegistry::Define<TestLevel>("TestLevel", &LevelBase::StaticType())
                                         .Field("m_EarlyTween", &TestLevel::m_EarlyTween)
                                         .Handler("SetBed", &TestLevel::SetBed)
                                         .Handler("Plain", &TestLevel::Plain)
                                         .Handler("NoArg", &TestLevel::NoArg)
                                         .Handler("Check", &TestLevel::Check)
                                         .Build();
  return t;
}

void TestLevel::Init() {
  // Levels may start their scene before the base Init; those tweens are the level's too.
  if (m_EarlyTween) earlyTween = engine::DoLocalMoveX(GetNode()->FindChild("Prop"), 300, 100);
  LevelBase::Init();
}

void TestLevel::SetBed(const std::string& argument) {
  calls.push_back("SetBed(" + argument + ")" + (Recorded("SetBed") ? " recorded" : " unrecorded"));
}

void TestLevel::Check(const std::string&) {
  const engine::Node* mark = GetNode()->FindChild("MarkOrder");
  calls.push_back(std::string("Check bag:") + (m_WindowBag->HasItem("TBall") ? "yes" : "no") +
                  " hidden:" + (mark && !mark->ActiveSelf() ? "yes" : "no") + " step:" + (IsStepDone(1) ? "yes" : "no"));
}

// --- the fixture ---

void LevelTest::SetUp() {
  GameFixture::SetUp();
  game::RegisterGameTypes();
  TestLevel::StaticType();
  engine::InstallUi();
  engine::TweenManager::Install();
  engine::InstallInput();
  engine::Input::Reset();
  engine::TweenManager::Instance().KillAll();

  m_Content = gametest::TestContent::Default();
  m_Content.items = {{"TKey", "", "0"}, {"TBall", "", "0"}, {"TA", "", "0"}, {"TB", "", "0"}, {"TC", "", "0"},
                     {"TD", "", "0"}, {"TE", "", "0"}, {"TK", "", "0"}, {"TL", "", "0"}, {"TM", "", "0"},
                     {"TPhone", "", "1"}};
  for (const char* id : {"T0Target", "T1Target", "T2Target", "T3Target", "TKey", "TBall", "TPhone"}) {
    std::vector<std::string> row{id};
    for (int language = 1; language <= 7; ++language) row.push_back(std::string(id) + "-" + std::to_string(language));
    m_Content.language.push_back(std::move(row));
  }
  for (const char* clip : {"effect_gameclick", "effect_defen", "effect_timeOver", "effect_failed", "effect_success"})
    m_Content.sounds.push_back({std::string("audio/") + clip + ".wav", gametest::SilentWav(0.05)});
  m_Content.prefabs = {
      {"templates/UIRoot.json", ReadContent("shared/templates/UIRoot.json")},
      {"templates/Window_Bag.json", ReadContent("shared/templates/Window_Bag.json")},
      {"templates/Window_Game.json", kWindowGame},
      {"templates/Window_Result.json", kWindowResult},
      {"templates/TPhone.json", R"({"name": "TPhone", "components": [{"type": "PopBase", "fields": {"m_PopName": "TPhone"}}]})"},
      {"templates/L0.json", MainLevel()},
      {"templates/L1.json", LevelTemplate(1, R"(, "m_EarlyTween": true)", R"({"name": "Prop"})")},
      {"templates/L2.json", LevelTemplate(2, R"(, "m_StepMax": 0)", "")},
      {"templates/L3.json", LevelTemplate(3, R"(, "m_Timer": 4)", "")},
  };
}

void LevelTest::TearDown() {
  engine::TweenManager::Instance().KillAll();
  engine::Input::Reset();
  engine::Display::Close();
  GameFixture::TearDown();
}

TestLevel* LevelTest::StartLevel(int levelIndex) {
  engine::RunOptions options;
  options.headless = true;
  options.windowWidth = 720;
  options.windowHeight = 1280;
  engine::Display::Open(options);
  WriteBundles(m_Content);
  game::AssetBundleManager* bundles = game::AssetBundleManager::Instance();
  bundles->Init();
  for (auto bundle : game::kAllAssetBundleNames) bundles->LoadAssetBundle(bundle);
  game::GameDataManager::Init();
  game::LanguageManager::Instance().Init();
  EXPECT_NE(game::CreateUIRoot(), nullptr);
  game::SoundManager::Instance()->Init();
  EXPECT_NE(game::WindowManager::Instance()->OpenWindow<game::Window_Game>(game::WindowName::Window_Game), nullptr);
  Frames(1);
  return levelIndex < 0 ? nullptr : OpenLevel(levelIndex);
}

TestLevel* LevelTest::OpenLevel(int levelIndex, bool settle) {
  auto* level = dynamic_cast<TestLevel*>(Game()->OpenLevel(levelIndex));
  EXPECT_NE(level, nullptr);
  if (settle)
    Seconds(game::Window_Bag::kSlideInSeconds + 0.05);
  return level;
}

game::Window_Bag* LevelTest::Bag() const {
  return game::WindowManager::Instance()->GetWindow<game::Window_Bag>(game::WindowName::Window_Bag);
}
game::Window_Game* LevelTest::Game() const {
  return game::WindowManager::Instance()->GetWindow<game::Window_Game>(game::WindowName::Window_Game);
}
TestLevel* LevelTest::Level() const { return dynamic_cast<TestLevel*>(Game()->LevelNow()); }

engine::Node* LevelTest::Find(const std::string& path) const {
  engine::Node* node = Level() ? Level()->GetNode()->FindPath(path) : nullptr;
  EXPECT_NE(node, nullptr) << path;
  return node;
}

game::BagItem* LevelTest::Slot(const std::string& itemName, int nth) const {
  for (const auto& slot : Bag()->m_BusyItems)
    if (slot && slot->m_Info && slot->m_Info->m_ItemName == itemName && nth-- == 0) return slot.Get();
  return nullptr;
}

engine::Vec2 LevelTest::ScreenPoint(const engine::Node* node) { return engine::WorldToScreen(node->WorldPosition()); }

void LevelTest::Tap(const engine::Node* node) {
  Frames(1);  // pending layouts settle, as they have long before a finger lands
  const engine::Vec2 at = ScreenPoint(node);
  engine::Input::Press(at);
  Frames(1);
  engine::Input::Release(at);
  Frames(1);
}

void LevelTest::Drag(const engine::Node* from, const engine::Node* to) {
  Frames(1);
  const engine::Vec2 a = ScreenPoint(from), b = ScreenPoint(to);
  engine::Input::Press(a);
  Frames(1);
  for (int i = 1; i <= 6; ++i) {
    engine::Input::Move(engine::Lerp(a, b, i / 6.0f));
    Frames(1);
  }
  engine::Input::Release(b);
  Frames(1);
}

void LevelTest::Seconds(double s) {
  const double end = engine::Clock::Instance().Time() + s - 1e-6;
  do Frames(1);
  while (engine::Clock::Instance().Time() < end);
}

int LevelTest::Played(const std::string& clip) const {
  int count = 0;
  for (const auto& call : m_audio->Calls())
    if (call.kind == engine::NullAudioBackend::Call::Kind::Play && call.clip == clip) ++count;
  return count;
}

std::string LevelTest::Global(const std::string& key) const {
  return game::GameDataManager::GetSerializeData(game::AppConst::GameGlobalFile, key, "<absent>");
}

bool LevelTest::ResultOpen() const {
  auto* result = game::WindowManager::Instance()->GetWindow<game::Window_Result>(game::WindowName::Window_Result);
  return result && result->GetNode()->ActiveInHierarchy();
}

int LevelTest::ResultPanel() const {
  auto* result = game::WindowManager::Instance()->GetWindow<game::Window_Result>(game::WindowName::Window_Result);
  if (!result || !result->GetNode()->ActiveInHierarchy()) return -1;
  for (int panel = 0; panel < 2; ++panel)
    if (result->m_FailSuccessGos[panel]->ActiveSelf()) return panel;
  return -1;
}

}  // namespace leveltest
