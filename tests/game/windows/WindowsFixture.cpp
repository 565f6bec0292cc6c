/*
 * Before each test, fills a headless game's content with shipped templates, small generated ones,
 * texts and short sounds, so that the windows can run without real levels. The generated JSON, the
 * text ids and the template names are built from the same level indices and have to agree. A test
 * then starts the game itself and reads the results back through the helpers, which look at the
 * live window nodes and so need their window to be open.
 */
#include "tests/game/windows/WindowsFixture.h"

#include "engine/input/Input.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "game/windows/Window_Game.h"
#include "game/windows/Window_Result.h"

namespace windowstest {

namespace {

// Level index as a plain level: name "T<index>", one button opening pop-up PopA.
std::string LevelTemplate(int index) {
  // Index 25 gives a root node L25 with the level name T25 and two steps; SetUp registers it under
  // the same name, L25.
  const std::string n = std::to_string(index);
  return R"({"name": "L)" + n + R"(", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
    "components": [{"type": "LevelBase", "fields": {"m_LevelName": "T)" +
         n + R"(", "m_StepMax": 2}}],
    "children": [{"name": "OpenA", "rect": {"pos": [-200, -200], "size": [120, 120]},
      "components": [{"type": "Image"}, {"type": "Button", "fields": {"m_OnClick": [
        {"m_Target": {"$ref": "", "$component": "LevelBase"}, "m_Handler": "Btn_OpenPop", "m_String": "PopA"}]}}]}]})";
}

std::string PopTemplate(const std::string& name) {
  return R"({"name": ")" + name + R"(", "rect": {"pos": [0, 250], "size": [300, 200]},
    "components": [{"type": "Image"}, {"type": "PopBase", "fields": {"m_PopName": ")" +
         name + R"("}}]})";
}

// A window that only records that it opened; the later windows replace these.
std::string StandInWindow(const std::string& name) {
  return R"({"name": ")" + name + R"(", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
    "components": [{"type": "WindowBase", "fields": {"m_Depth": 2}}]})";
}

}  // namespace

void WindowsTest::SetUp() {
  UiGameFixture::SetUp();
  engine::InstallUi();

  m_Content.SetText("306", "Level [num]");  // the card's title pattern, so that the level number shows
  // Each id is the level name plus "Target", such as T25Target, and its text is the id itself, so
  // a test can tell which one is displayed. The indices match those of the templates below.
  for (int index : {0, 1, 2, 25}) {
    const std::string target = "T" + std::to_string(index) + "Target";
    m_Content.SetText(target, target);
  }
  for (const char* clip : {"effect_gameclick", "effect_defen", "effect_failed", "effect_success"})
    m_Content.AddSound(clip, 0.05);
  for (const char* name : {"UIRoot", "Window_Game", "Window_Result", "Window_Bag", "Window_Achievement"})
    m_Content.AddShippedTemplate(name);
  m_Content.AddTemplate("Window_Hint", StandInWindow("Window_Hint"));
  m_Content.AddTemplate("Window_Setting", StandInWindow("Window_Setting"));
  m_Content.AddTemplate("PopA", PopTemplate("PopA"));
  m_Content.AddTemplate("PopB", PopTemplate("PopB"));
  for (int index : {0, 1, 2, 25}) m_Content.AddTemplate("L" + std::to_string(index), LevelTemplate(index));
}

void WindowsTest::Reboot() {
  // Tweens and input are held globally and would outlive the old run, so they are cleared before
  // the restart; otherwise an old animation or touch could reach the new game.
  engine::TweenManager::Instance().KillAll();
  engine::Input::Reset();
  Restart();
}

game::Window_Result* WindowsTest::Result() const {
  return Window<game::Window_Result>(game::WindowName::Window_Result);
}

std::string WindowsTest::CardTitle() const { return Game()->m_LevelNameText->GetText(); }

std::string WindowsTest::Headline(int textType) const {
  // Rows are made in textType order, after the template's own children.
  const engine::Node* window = Result()->GetNode();
  // The three headline rows are taken to be the window's last children: with eight children the
  // first row is child 5, and textType 1 reads child 6.
  const size_t firstRow = window->ChildCount() - 3;
  const engine::Node* row = window->Child(firstRow + textType);
  std::string text;
  // A row is split over several text nodes, joined here in child order; a null row gives an empty
  // string.
  for (size_t i = 0; row && i < row->ChildCount(); ++i) text += row->Child(i)->GetComponent<engine::Text>()->GetText();
  return text;
}

}  // namespace windowstest
