/*
 * Builds a small headless game for the level tests from templates written as JSON text, a level
 * script that logs its operation calls, and helpers that act as the player. SetUp only registers
 * types and fills the content; StartLevel then opens the stage, loads bundles and data, and
 * creates the UI root and the game window. After that OpenLevel can be called again and again in
 * the same game. The helpers look up the current level, bag and result window on each call, so
 * they stay right after a change of level, while pointers a test has kept may not.
 */
#include "tests/game/level/LevelFixture.h"

#include "engine/input/Gestures.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTypes.h"
#include "game/level/Window_Bag.h"
#include "game/services/SoundManager.h"
#include "game/ui/UIRoot.h"
#include "game/ui/WindowManager.h"
#include "game/windows/Window_Game.h"
#include "game/windows/Window_Result.h"

namespace leveltest {

namespace {

// Each "$ref" names a child further down, so a child and its references have to be renamed
// together. The children's order counts too: PopCatcher lies between the level and the pop-ups. It
// fills the screen with a transparent image that starts disabled, and so takes no touches until a
// pop-up opens. The achievement icons are not raycast targets, which keeps them out of the way of
// taps.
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

// The order in m_FailSuccessGos is what ResultPanel reports: 0 for failure, 1 for success. Both
// panels start inactive, so an active one was chosen by the game.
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
  // The fields text is pasted between the braces as it is, so it must be a list of JSON members
  // without braces around it.
  return R"({"name": ")" + name + R"(", "rect": {"pos": [)" + std::to_string(x) + ", " + std::to_string(y) +
         "], \"size\": [" + std::to_string(size) + ", " + std::to_string(size) +
         R"(]}, "components": [{"type": "Image"}, {"type": "OperationGetSet", "fields": {)" + fields + "}}]}";
}

// Both texts are pasted in unchanged. extraFields follows m_StepMax and therefore has to begin
// with a comma or be empty; children is a comma-separated list and may be empty. Level 2 passes
// m_StepMax a second time, and its 0 has to win over the 3 written here.
std::string LevelTemplate(int index, const std::string& extraFields, const std::string& children) {
  return R"({"name": "L)" + std::to_string(index) +
         R"(", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
    "components": [{"type": "TestLevel", "fields": {"m_LevelName": "T)" +
         std::to_string(index) + R"(", "m_StepMax": 3)" + extraFields + "}}], \"children\": [" + children + "]}";
}

std::string MainLevel() {
  // The product of the first rule is an ingredient of the second, so TA, TB and TD end as TE. In
  // the third rule TK is not destroyed, which lets a test tell a kept ingredient from a used one.
  const std::string rules = R"(, "m_Combinations": [
      {"m_ItemName": ["TA", "TB"], "m_Destroy": [true, true], "m_CombinationItemName": "TC"},
      {"m_ItemName": ["TC", "TD"], "m_Destroy": [true, true], "m_CombinationItemName": "TE"},
      {"m_ItemName": ["TK", "TL"], "m_Destroy": [false, true], "m_CombinationItemName": "TM"}])";
  // Several areas share a place and size on purpose: Lower with Upper, Bottom with Middle and Top,
  // ItemArea with NoItemArea. Only the order in this list separates them, so moving an entry
  // changes what a tap or a drop there meets. Each passes a different parameter, which shows which
  // area answered. Order gives an item, hides a mark and sets a step all at once, for Check to
  // look at.
  const std::string areas =
      Area("Lower", 0, 300, 200,
           R"("m_OperationName": "Plain", "m_Parameters": "lower", "m_InActive": [{"$ref": "MarkLower"}])") +
      "," +
      Area("Upper", 0, 300, 200, R"("m_OperationName": "Plain", "m_Parameters": "upper", "m_SelectItemName": "TKey")") +
      "," + Area("Bottom", 0, 0, 160, R"("m_OperationName": "Plain", "m_Parameters": "bottom")") + "," +
      Area("Middle", 0, 0, 160, R"("m_OperationName": "Plain", "m_Parameters": "middle")") + "," +
      Area("Top", 0, 0, 160, R"("m_OperationName": "Plain", "m_Parameters": "top", "m_SelectItemName": "TKey")") + "," +
      Area("ItemArea", -200, -200, 160,
           R"("m_OperationName": "Plain", "m_Parameters": "itemdrop", "m_SelectItemName": "TKey")") +
      "," + Area("NoItemArea", -200, -200, 160, R"("m_OperationName": "Plain", "m_Parameters": "noitem")") + "," +
      Area("Giver", 200, -200, 140, R"("m_GetItemNames": ["TKey"])") + "," +
      Area("Order", 200, 300, 140, R"("m_OperationName": "Check", "m_GetItemNames": ["TBall"], "m_SetpNow": 1,
          "m_InActive": [{"$ref": "MarkOrder"}])") +
      "," + Area("KeyEater", 200, 100, 140, R"("m_SelectItemName": "TKey", "m_DeleteItemNames": ["TKey"])") + "," +
      R"({"name": "MarkLower"}, {"name": "MarkOrder"}, {"name": "Prop", "rect": {"pos": [-250, 500]}})";
  return LevelTemplate(0, rules, areas);
}

}  // namespace

// --- the test script ---

const engine::TypeInfo& TestLevel::StaticType() {
  // The static runs the registration once, on the first call, and later calls return the same
  // type. "Plain_Two" leads to the same handler as "Plain"; its underscore is there for an area
  // whose operation name must not be split like the parameter of Operation.
  static const engine::TypeInfo& t = engine::TypeRegistry::Define<TestLevel>("TestLevel", &LevelBase::StaticType())
                                         .Field("m_EarlyTween", &TestLevel::m_EarlyTween)
                                         .Handler("SetBed", &TestLevel::SetBed)
                                         .Handler("Plain", &TestLevel::Plain)
                                         .Handler("NoArg", &TestLevel::NoArg)
                                         .Handler("Plain_Two", &TestLevel::Plain)
                                         .Handler("Check", &TestLevel::Check)
                                         .Build();
  return t;
}

// Only the level 1 template sets m_EarlyTween, and it brings the Prop node that this tween moves.
// At 100 s the tween outlasts the test unless it is stopped.
void TestLevel::Init() {
  // Levels may start their scene before the base Init; those tweens are the level's too.
  if (m_EarlyTween) earlyTween = engine::DoLocalMoveX(GetNode()->FindChild("Prop"), 300, 100);
  LevelBase::Init();
}

// Asks for the record from inside the handler, so the log line shows whether the name was stored
// before the call: "SetBed(L4Raincoat) recorded".
void TestLevel::SetBed(const std::string& argument) {
  calls.push_back("SetBed(" + argument + ")" + (Recorded("SetBed") ? " recorded" : " unrecorded"));
}

// Takes a picture of the area's other effects at the moment the operation runs. With the item
// given, the mark hidden and the step set beforehand, the line reads "Check bag:yes hidden:yes
// step:yes". A missing mark counts as not hidden.
void TestLevel::Check(const std::string&) {
  const engine::Node* mark = GetNode()->FindChild("MarkOrder");
  calls.push_back(std::string("Check bag:") + (m_WindowBag->HasItem("TBall") ? "yes" : "no") + " hidden:" +
                  (mark && !mark->ActiveSelf() ? "yes" : "no") + " step:" + (IsStepDone(1) ? "yes" : "no"));
}

// --- the fixture ---

void LevelTest::SetUp() {
  UiGameFixture::SetUp();
  // Called for its side effect: the type has to be registered before a template that names
  // "TestLevel" is opened.
  TestLevel::StaticType();
  engine::InstallUi();

  // The last value sets the kind of item: "0" for plain ones that can be dragged and combined, "1"
  // for TPhone, which opens the pop-up template of the same name.
  m_Content.items = {{"TKey", "", "0"}, {"TBall", "", "0"}, {"TA", "", "0"},    {"TB", "", "0"},
                     {"TC", "", "0"},   {"TD", "", "0"},    {"TE", "", "0"},    {"TK", "", "0"},
                     {"TL", "", "0"},   {"TM", "", "0"},    {"TPhone", "", "1"}};
  for (const char* id : {"T0Target", "T1Target", "T2Target", "T3Target", "TKey", "TBall", "TPhone"})
    m_Content.AddText(id);
  for (const char* clip : {"effect_gameclick", "effect_defen", "effect_timeOver", "effect_failed", "effect_success"})
    m_Content.AddSound(clip, 0.05);
  // The UI root and the bag use the shipped layouts, so the tests meet the real slots and
  // slide-in; the other two windows come from the short texts above.
  m_Content.AddShippedTemplate("UIRoot");
  m_Content.AddShippedTemplate("Window_Bag");
  m_Content.AddTemplate("Window_Game", kWindowGame);
  m_Content.AddTemplate("Window_Result", kWindowResult);
  m_Content.AddTemplate(
      "TPhone", R"({"name": "TPhone", "components": [{"type": "PopBase", "fields": {"m_PopName": "TPhone"}}]})");
  m_Content.AddTemplate("L0", MainLevel());
  m_Content.AddTemplate("L1", LevelTemplate(1, R"(, "m_EarlyTween": true)", R"({"name": "Prop"})"));
  // An operation name and an argument with "_" in them, on an area deeper in the scene.
  m_Content.AddTemplate(
      "L2",
      LevelTemplate(2, R"(, "m_StepMax": 0)",
                    R"({"name": "Room", "children": [)" +
                        Area("Split", 0, 0, 200, R"("m_OperationName": "Plain_Two", "m_Parameters": "a_b")") + "]}"));
  // The only template with its own m_Timer. Level 0 keeps the default, which the countdown test
  // reckons as 45 s.
  m_Content.AddTemplate("L3", LevelTemplate(3, R"(, "m_Timer": 4)", ""));
}

// Call once per test, before any helper that needs a game. A negative index stops with the game
// window open but no level, and returns null; the bag does not exist yet then, because the first
// level makes it. Failed checks are reported without ending the function, as gtest's fatal checks
// cannot be used where a value is returned.
TestLevel* LevelTest::StartLevel(int levelIndex) {
  OpenStage();
  OpenBundles(m_Content);
  LoadData();
  EXPECT_NE(game::CreateUIRoot(), nullptr);
  game::SoundManager::Instance()->Init();
  EXPECT_NE(game::WindowManager::Instance()->OpenWindow<game::Window_Game>(game::WindowName::Window_Game), nullptr);
  Frames(1);
  return levelIndex < 0 ? nullptr : OpenLevel(levelIndex);
}

TestLevel* LevelTest::OpenLevel(int levelIndex, bool settle) {
  auto* level = dynamic_cast<TestLevel*>(Game()->OpenLevel(levelIndex));
  EXPECT_NE(level, nullptr);
  if (settle) Seconds(game::Window_Bag::kSlideInSeconds + 0.05);
  return level;
}

TestLevel* LevelTest::Level() const { return dynamic_cast<TestLevel*>(UiGameFixture::Level()); }

// Without a level, or with a path that leads nowhere, the test is marked as failed and null comes
// back, so the caller must not use the result blindly.
engine::Node* LevelTest::Find(const std::string& path) const {
  engine::Node* node = Level() ? Level()->GetNode()->FindPath(path) : nullptr;
  EXPECT_NE(node, nullptr) << path;
  return node;
}

// The count drops only on a matching name, since nth-- is the last condition. With nth = 1 the
// first match sees 1 and is passed over, and the second sees 0 and is returned. Too few matches
// give null.
game::BagItem* LevelTest::Slot(const std::string& itemName, int nth) const {
  for (const auto& slot : Bag()->m_BusyItems)
    if (slot && slot->m_Info && slot->m_Info->m_ItemName == itemName && nth-- == 0) return slot.Get();
  return nullptr;
}

// The frame comes first so that nodes added or moved by the test are in place before the screen
// point is worked out.
void LevelTest::Tap(const engine::Node* node) {
  Frames(1);
  UiGameFixture::Tap(node);
}

// The callback runs a frame while the gesture is under way, so the game follows the finger along
// its path and not just its two ends.
void LevelTest::Drag(const engine::Node* from, const engine::Node* to) {
  Frames(1);
  engine::DragGesture(ScreenPoint(from), ScreenPoint(to), 6, [this] { Frames(1); });
}

bool LevelTest::ResultOpen() const { return IsOpen(game::WindowName::Window_Result); }

// Gives -1 both when the window is closed and when it is open with neither panel showing. The open
// check is needed besides the null check, because a panel's active flag alone does not say that
// the window is on screen.
int LevelTest::ResultPanel() const {
  const auto* result = Window<game::Window_Result>(game::WindowName::Window_Result);
  if (!result || !ResultOpen()) return -1;
  for (int panel = 0; panel < 2; ++panel)
    if (result->m_FailSuccessGos[panel]->ActiveSelf()) return panel;
  return -1;
}

}  // namespace leveltest
