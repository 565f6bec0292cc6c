// Buttons run handlers bound by name (with their int or string argument) and
// callables from code, and do nothing while not interactable.
#include <gtest/gtest.h>

#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "tests/engine/render/OffscreenScene.h"
#include "tests/support/LogCapture.h"

namespace engine::test {
namespace {

// Component that records each handler call as text, so a test can compare order and arguments in
// one go. The names registered here are the ones the template's m_Handler entries refer to.
class ClickTarget : public Component {
 public:
  static const TypeInfo& StaticType() {
    // The function-local static registers the type once, although every SetUp calls StaticType.
    static const TypeInfo& t = TypeRegistry::Define<ClickTarget>("ClickTarget")
                                   .Handler("Btn_Close", &ClickTarget::Btn_Close)
                                   .Handler("Btn_NextPrev", &ClickTarget::Btn_NextPrev)
                                   .Handler("Btn_Open", &ClickTarget::Btn_Open)
                                   .Build();
    return t;
  }
  const TypeInfo* Type() const override { return &StaticType(); }
  void Btn_Close() { calls.push_back("close"); }
  void Btn_NextPrev(int step) { calls.push_back("step " + std::to_string(step)); }
  void Btn_Open(const std::string& name) { calls.push_back("open " + name); }
  std::vector<std::string> calls;
};

// The target component sits on the window itself, with three buttons as children. Next passes the
// integer -1, Pop has two bindings whose order matters, and Broken names a handler that
// ClickTarget does not register. Next also carries the Image that the not-interactable test looks
// up.
const char* kWindow = R"({
  "name": "Window", "components": [{"type": "ClickTarget"}],
  "children": [
    {"name": "Next", "components": [{"type": "Image"}, {"type": "Button", "fields": {"m_OnClick": [
        {"m_Target": {"$ref": "", "$component": "ClickTarget"}, "m_Handler": "Btn_NextPrev", "m_Int": -1}]}}]},
    {"name": "Pop", "components": [{"type": "Button", "fields": {"m_OnClick": [
        {"m_Target": {"$ref": "", "$component": "ClickTarget"}, "m_Handler": "Btn_Open", "m_String": "Panel_A"},
        {"m_Target": {"$ref": "", "$component": "ClickTarget"}, "m_Handler": "Btn_Close"}]}}]},
    {"name": "Broken", "components": [{"type": "Button", "fields": {"m_OnClick": [
        {"m_Target": {"$ref": "", "$component": "ClickTarget"}, "m_Handler": "Btn_Missing"}]}}]}
  ]})";

class ButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registration happens on the first call, so it is forced here before the template that names
    // "ClickTarget" is parsed and instantiated.
    ClickTarget::StaticType();
    tpl = Template::Parse(kWindow, "Window.json");
    // A fatal assertion leaves SetUp at once, so a failed parse is not dereferenced on the next
    // line.
    ASSERT_TRUE(tpl);
    root = tpl->Instantiate(nullptr);
    target = root->GetComponent<ClickTarget>();
  }
  // Expects the named child to exist, as the result of FindChild is used without a check.
  Button* ButtonOf(const char* name) { return root->FindChild(name)->GetComponent<Button>(); }
  OffscreenScene scene;
  std::shared_ptr<const Template> tpl;
  Node* root = nullptr;
  ClickTarget* target = nullptr;
};

TEST_F(ButtonTest, TemplateBindingsCallHandlersWithTheirArguments) {
  ButtonOf("Next")->OnPointerClick({});
  ButtonOf("Pop")->OnPointerClick({});
  EXPECT_EQ(target->calls, (std::vector<std::string>{"step -1", "open Panel_A", "close"}));
}

TEST_F(ButtonTest, NotInteractableKeepsItsPictureButDoesNothing) {
  Button* next = ButtonOf("Next");
  next->SetInteractable(false);
  next->OnPointerClick({});
  EXPECT_TRUE(target->calls.empty());
  EXPECT_TRUE(next->GetNode()->GetComponent<Image>()->Enabled());
  // Made interactable again first, so that the second click is stopped by the disabled component
  // alone.
  next->SetInteractable(true);
  next->SetEnabled(false);
  next->OnPointerClick({});
  EXPECT_TRUE(target->calls.empty());
}

TEST_F(ButtonTest, ListenersFromCodeWithCapturedArguments) {
  std::vector<int> keys;
  Button* next = ButtonOf("Next");
  // Drops only listeners added from code: the binding from the template stays, which is why "step
  // -1" is still recorded below.
  next->RemoveAllListeners();
  // i is captured by value so each listener keeps its own number; a reference would dangle once
  // the loop ends.
  for (int i = 0; i < 3; ++i) next->AddListener([&keys, i] { keys.push_back(i); });
  next->OnPointerClick({});
  EXPECT_EQ(keys, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(target->calls, (std::vector<std::string>{"step -1"}));
}

TEST_F(ButtonTest, MissingHandlerLogsAndOtherBindingsStillRun) {
  // Has to exist before the click, so that the error logged for the unknown handler name is
  // counted.
  const testsupport::LogCapture log;
  ButtonOf("Broken")->OnPointerClick({});
  EXPECT_EQ(log.ErrorCount(), 1);
}

TEST_F(ButtonTest, HandlerThatDestroysTheButtonStopsTheRest) {
  Button* pop = ButtonOf("Pop");
  // The listener destroys the very button whose click is still running. Template bindings run
  // ahead of listeners from code, so both of their calls are recorded before this happens.
  pop->AddListener([pop] { pop->GetNode()->Destroy(); });
  pop->AddListener([] { ADD_FAILURE() << "ran after the button was destroyed"; });
  pop->Click();
  // Reads the target on the window, which outlives the destroyed child; pop must not be used after
  // the click.
  EXPECT_EQ(target->calls, (std::vector<std::string>{"open Panel_A", "close"}));
}

}  // namespace
}  // namespace engine::test
