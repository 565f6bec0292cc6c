/*
 * Checks when component hooks run as nodes are created, switched, destroyed and extended during a
 * frame. Recorder components write tag and hook name to a shared journal, which the tests clear
 * before each step so that it holds only that step's calls. Switching and destroying call hooks at
 * once, while Start and Update wait for RunFrame.
 */
#include <gtest/gtest.h>

#include "engine/core/FrameLoop.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "tests/engine/core/TestComponents.h"

using namespace engine;
using enginetest::Journal;
using enginetest::Recorder;

namespace {

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The template names its components by type, so Recorder has to be registered before it is
    // instantiated.
    enginetest::RegisterTestTypes();
    Journal().clear();
  }
  World world;
};

TEST_F(LifecycleTest, HooksRunInOrderThroughInstantiateActivateDeactivateDestroy) {
  auto tpl = Template::Parse(R"({"name":"Root","components":[{"type":"Recorder","fields":{"m_Tag":"root"}}],
      "children":[{"name":"Hidden","active":false,
                   "components":[{"type":"Recorder","fields":{"m_Tag":"hidden"}}]}]})",
                             "lifecycle");
  ASSERT_TRUE(tpl);
  Node* root = tpl->Instantiate(nullptr);
  // Fields are set before Awake; an inactive node's component wakes but is not enabled.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"root:Awake", "root:OnEnable", "hidden:Awake"}));

  Journal().clear();
  FrameLoop::Instance().RunFrame(1.0 / 60);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"root:Start", "root:Update"}));

  Journal().clear();
  root->FindChild("Hidden")->SetActive(true);
  root->SetActive(false);
  FrameLoop::Instance().RunFrame(1.0 / 60);
  // Disabling goes from parent to child. The frame adds nothing: Hidden was switched off again
  // before it could start.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"hidden:OnEnable", "root:OnDisable", "hidden:OnDisable"}));

  Journal().clear();
  root->SetActive(true);
  root->Destroy();
  // Destroying goes the other way, child before parent, and each component is disabled before its
  // OnDestroy.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"root:OnEnable", "hidden:OnEnable", "hidden:OnDisable",
                                                 "hidden:OnDestroy", "root:OnDisable", "root:OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyedNodeHandleReadsNullAndNeverUpdatesAgain) {
  Node* node = Node::Create("Doomed");
  auto* rec = node->AddComponent<Recorder>();
  rec->m_Tag = "doomed";
  // Handles notice the destruction at once, although the node stays in the world's list until a
  // frame has run.
  Handle<Node> handle(node);
  Handle<Recorder> recHandle(rec);
  FrameLoop::Instance().RunFrame(1.0 / 60);

  Journal().clear();
  node->Destroy();
  EXPECT_FALSE(handle);
  EXPECT_FALSE(recHandle);
  // Still listed until the frame ends, but inactive and skipped.
  EXPECT_EQ(world.Roots().size(), 1u);
  FrameLoop::Instance().RunFrame(1.0 / 60);
  FrameLoop::Instance().RunFrame(1.0 / 60);
  EXPECT_TRUE(world.Roots().empty());
  for (const auto& line : Journal()) EXPECT_NE(line, "doomed:Update");
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
  struct Spawner : Component {
    void Update() override {
      // The check keeps later updates from adding another Recorder.
      if (!spawned) spawned = GetNode()->AddComponent<Recorder>();
    }
    Recorder* spawned = nullptr;
  };
  Node* node = Node::Create("Spawner");
  auto* spawner = node->AddComponent<Spawner>();
  FrameLoop::Instance().RunFrame(1.0 / 60);
  ASSERT_NE(spawner->spawned, nullptr);
  // Added in the middle of the update pass, the Recorder exists but has to wait for the next frame
  // to start.
  EXPECT_FALSE(spawner->spawned->HasStarted());
  FrameLoop::Instance().RunFrame(1.0 / 60);
  EXPECT_TRUE(spawner->spawned->HasStarted());
}

}  // namespace
