/*
 * Parses JSON templates and checks what can be made from them: node trees, field values read
 * straight from the parsed data, clones, handlers called by name, and errors for malformed input.
 * Most tests share one level template, parse it afresh and look at the result through node paths
 * and the test components. Those component types are registered in SetUp, before a test parses
 * anything.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "tests/engine/core/TestComponents.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using enginetest::Level;
using enginetest::Recorder;

namespace {

// Brick holds both kinds of reference: m_Target names a node, and m_Peer adds $component to reach
// a component on one. Hero is listed after Street, so m_Peer points forward to a node that comes
// later in the document.
const char* kLevelTemplate = R"({
  "name": "L0",
  "components": [{"type": "Level", "fields": {
      "m_LevelName": "Level0", "m_StepMax": 3,
      "m_Rows": [{"m_Name": "a", "m_Points": [1, 2]}, {"m_Name": "b", "m_Points": []}]}}],
  "children": [
    {"name": "Street", "rect": {"pos": [10, 20], "size": [720, 1280]}, "children": [
      {"name": "Brick", "rotation": [0, 0, 45], "scale": [2, 2, 1],
       "components": [{"type": "Recorder", "fields": {"m_Tag": "brick", "m_Count": 7,
           "m_Target": {"$ref": "Street"}, "m_Peer": {"$ref": "Hero", "$component": "Recorder"}}}]}]},
    {"name": "Hero", "components": [{"type": "Recorder", "fields": {"m_Tag": "hero"}}]}
  ]})";

class TemplateTest : public ::testing::Test {
 protected:
  void SetUp() override { enginetest::RegisterTestTypes(); }
  World world;
};

TEST_F(TemplateTest, InstantiateSetsFieldsAndResolvesReferences) {
  auto tpl = Template::Parse(kLevelTemplate, "L0.json");
  // Parse reports failure with a null result, so the test has to stop here before it uses tpl.
  ASSERT_TRUE(tpl);
  Node* root = tpl->Instantiate(nullptr);
  Node* brick = root->FindPath("Street/Brick");
  ASSERT_NE(brick, nullptr);
  EXPECT_EQ(brick->LocalEuler(), (Vec3{0, 0, 45}));
  EXPECT_EQ(root->FindChild("Street")->AnchoredPosition(), (Vec2{10, 20}));
  auto* rec = brick->GetComponent<Recorder>();
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->m_Count, 7);
  EXPECT_EQ(rec->m_Target.Get(), root->FindChild("Street"));
  EXPECT_EQ(rec->m_Peer.Get(), root->FindChild("Hero")->GetComponent<Recorder>());
  auto* level = root->GetComponent<Level>();
  ASSERT_EQ(level->m_Rows.size(), 2u);
  EXPECT_EQ(level->m_Rows[0].m_Points, (std::vector<int>{1, 2}));
}

TEST_F(TemplateTest, FieldsReadWithoutInstantiating) {
  auto tpl = Template::Parse(kLevelTemplate, "L0.json");
  ASSERT_TRUE(tpl);
  // The count is taken after Parse and so covers only the field lookup. The check for empty roots
  // at the end covers the parse as well.
  const size_t before = world.ComponentCount();
  const Value* fields = tpl->FindRootComponentFields("Level");
  ASSERT_NE(fields, nullptr);
  EXPECT_EQ(fields->Find("m_LevelName")->AsString(), "Level0");
  EXPECT_EQ(fields->Find("m_StepMax")->AsNumber(), 3);
  EXPECT_EQ(world.ComponentCount(), before);
  EXPECT_TRUE(world.Roots().empty());
}

TEST_F(TemplateTest, CloneRetargetsReferencesInsideTheCopy) {
  auto tpl = Template::Parse(kLevelTemplate, "L0.json");
  Node* root = tpl->Instantiate(nullptr);
  Node* copy = root->Clone(nullptr);
  auto* rec = copy->FindPath("Street/Brick")->GetComponent<Recorder>();
  // A plain copy of the fields would leave m_Target on the original Street. The clone must point
  // at its own Street, while ordinary values such as m_Tag stay equal.
  EXPECT_EQ(rec->m_Target.Get(), copy->FindChild("Street"));
  EXPECT_EQ(rec->m_Tag, "brick");
  EXPECT_NE(rec->m_Target.Get(), root->FindChild("Street"));
}

TEST_F(TemplateTest, HandlersAreFoundByName) {
  auto tpl = Template::Parse(kLevelTemplate, "L0.json");
  Node* root = tpl->Instantiate(nullptr);
  auto* level = root->GetComponent<Level>();
  // Handlers are called with one Value whatever their signature. Btn_Go takes no argument and gets
  // an empty Value, and Btn_Pick gets 4, so m_Presses ends at 1 + 4 = 5.
  level->Type()->FindHandler("Btn_Go")->call(*level, Value());
  level->Type()->FindHandler("Btn_Pick")->call(*level, Value(4));
  EXPECT_EQ(level->m_Presses, 5);
  // An unknown name gives null, so a caller must check the result before using call.
  EXPECT_EQ(level->Type()->FindHandler("Btn_Missing"), nullptr);
}

TEST_F(TemplateTest, BrokenTemplatesLogAndYieldNothing) {
  // The cases go from broken syntax to valid JSON of the wrong shape, such as a numeric name, a
  // position with one number, a component without a type or children given as an object.
  const char* broken[] = {
      "",
      "{",
      "[1,2]",
      R"({"name": 5})",
      R"({"rect": {"pos": [1]}})",
      R"({"components": [{"fields": {}}]})",
      R"({"children": {}})",
      R"({"components": [{"type": "Level", "fields": {"m_Rows": {"$ref": 3}}}]})",
  };
  // One capture spans the whole loop and its count keeps growing, so each case compares with the
  // count taken just before its parse.
  const testsupport::LogCapture log;
  for (const char* json : broken) {
    SCOPED_TRACE(json);
    const int before = log.ErrorCount();
    EXPECT_EQ(Template::Parse(json, "broken.json"), nullptr);
    // Exactly one more error is expected: a silent failure and a failure reported twice both break
    // the test.
    EXPECT_EQ(log.ErrorCount(), before + 1);
  }
}

}  // namespace
