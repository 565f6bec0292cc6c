// Pointer events of a drag and drop onto a target: the
// release's exit reaches the element under the finger and its ancestors in
// the release frame, before component updates, with touch 0 reading Ended.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

struct Entry {
  uint64_t frame;
  std::string what;
  bool operator==(const Entry&) const = default;
};
std::vector<Entry> g_log;

void Note(const std::string& what) { g_log.push_back({Clock::Instance().FrameCount(), what}); }

// Records every pointer event it gets, with the touch state at that moment.
class Recorder : public Component,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public PointerEnterHandler,
                 public PointerExitHandler {
 public:
  void OnPointerDown(const PointerEventData&) override { Note("down " + GetNode()->Name()); }
  void OnPointerUp(const PointerEventData&) override { Note("up " + GetNode()->Name()); }
  void OnPointerClick(const PointerEventData&) override { Note("click " + GetNode()->Name()); }
  void OnPointerEnter(const PointerEventData&) override { Note("enter " + GetNode()->Name()); }
  void OnPointerExit(const PointerEventData&) override {
    const bool released = Input::TouchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Ended;
    Note("exit " + GetNode()->Name() + (released ? " released" : " moving"));
  }
};

// A drag source that hides itself when its drag starts.
class DragSource : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
 public:
  void OnBeginDrag(const PointerEventData&) override { Note("begin-drag"); }
  void OnDrag(const PointerEventData&) override {
    Note("drag");
    GetNode()->SetActive(false);
  }
  void OnEndDrag(const PointerEventData&) override { Note("end-drag"); }
};

class UpdateProbe : public Component {
 public:
  void Update() override { Note("update"); }
};

struct Box {
  Node* node;
  Vec2 min, max;
};

class EventSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallInput();
    Input::Reset();
    EventSystem::Instance().Reset();
    g_log.clear();
    root = Node::Create("root");
    root->AddComponent<Recorder>();
    root->AddComponent<UpdateProbe>();
    panel = Node::Create("panel", root);
    panel->AddComponent<Recorder>();
    a = Node::Create("A", panel);
    a->AddComponent<Recorder>();
    b = Node::Create("B", panel);
    b->AddComponent<Recorder>();
    // Later boxes lie on top.
    boxes = {{root, {0, 0}, {400, 400}}, {a, {0, 0}, {100, 100}}, {b, {200, 200}, {300, 300}}};
    EventSystem::Instance().SetRaycaster([this](Vec2 p) {
      std::vector<Node*> hits;
      for (auto it = boxes.rbegin(); it != boxes.rend(); ++it)
        if (it->node->ActiveInHierarchy() && p.x >= it->min.x && p.x <= it->max.x && p.y >= it->min.y &&
            p.y <= it->max.y)
          hits.push_back(it->node);
      return hits;
    });
  }
  void TearDown() override {
    EventSystem::Instance().SetRaycaster(nullptr);
    EventSystem::Instance().Reset();
    Input::Reset();
  }

  void Frame() { FrameLoop::Instance().RunFrame(Clock::kFixedStep); }
  // The log of one frame without the probe's update line.
  std::vector<std::string> EventsOfFrame(uint64_t frame) const {
    std::vector<std::string> events;
    for (const Entry& e : g_log)
      if (e.frame == frame && e.what != "update") events.push_back(e.what);
    return events;
  }
  bool Logged(const std::string& what) const {
    for (const Entry& e : g_log)
      if (e.what == what) return true;
    return false;
  }

  World world;
  Node *root = nullptr, *panel = nullptr, *a = nullptr, *b = nullptr;
  std::vector<Box> boxes;
};

TEST_F(EventSystemTest, DragReleasedOverAnotherElementExitsItAndItsAncestorsBeforeUpdates) {
  a->AddComponent<DragSource>();
  Input::Press({50, 50});
  Frame();
  Input::Move({150, 150});  // past the threshold: the drag begins and the slot hides
  Frame();
  Input::Move({250, 250});
  Frame();
  Input::Release({250, 250});
  Frame();
  const uint64_t releaseFrame = Clock::Instance().FrameCount();

  EXPECT_EQ(EventsOfFrame(releaseFrame),
            (std::vector<std::string>{"exit B released", "exit panel released", "exit root released"}));
  // The exits come before the frame's first component update.
  std::vector<Entry> releaseEntries;
  for (const Entry& e : g_log)
    if (e.frame == releaseFrame) releaseEntries.push_back(e);
  ASSERT_FALSE(releaseEntries.empty());
  EXPECT_EQ(releaseEntries.back(), (Entry{releaseFrame, "update"}));
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), Entry{releaseFrame, "update"}), 1);

  // The hidden slot got one drag and nothing after; the drag made every click impossible.
  EXPECT_EQ(std::count_if(g_log.begin(), g_log.end(), [](const Entry& e) { return e.what == "drag"; }), 1);
  EXPECT_FALSE(Logged("end-drag"));
  EXPECT_FALSE(Logged("click A"));
  EXPECT_FALSE(Logged("click B"));
  // While the finger was still down, crossing into B exited A only as a move.
  EXPECT_TRUE(Logged("exit A moving"));
  EXPECT_TRUE(Logged("enter B"));
}

TEST_F(EventSystemTest, TapClicksThePressedElementAndExitsOnRelease) {
  Input::Press({50, 50});
  Frame();
  EXPECT_EQ(EventsOfFrame(Clock::Instance().FrameCount()),
            (std::vector<std::string>{"enter A", "enter panel", "enter root", "down A"}));
  Input::Move({55, 52});  // under the threshold
  Frame();
  Input::Release({55, 52});
  Frame();
  EXPECT_EQ(
      EventsOfFrame(Clock::Instance().FrameCount()),
      (std::vector<std::string>{"up A", "click A", "exit A released", "exit panel released", "exit root released"}));
}

TEST_F(EventSystemTest, NoClickWhenTheFingerMovedTooFarOrLeftTheElement) {
  struct Case {
    const char* name;
    Vec2 move, release;
  };
  const float far = EventSystem::DragThreshold() + 1;
  for (const Case& c : {Case{"past the threshold and back", {50 + far, 50}, {50, 50}},
                        Case{"released over another element", {250, 250}, {250, 250}}}) {
    SCOPED_TRACE(c.name);
    g_log.clear();
    Input::Press({50, 50});
    Frame();
    Input::Move(c.move);
    Frame();
    Input::Release(c.release);
    Frame();
    EXPECT_TRUE(Logged("up A"));
    EXPECT_FALSE(Logged("click A"));
    EXPECT_FALSE(Logged("click B"));
  }
}

TEST_F(EventSystemTest, HandlersAreFoundOnAncestorsOfAHitWithoutThem) {
  Node* label = Node::Create("label", a);  // hit, but handles nothing
  boxes.push_back({label, {10, 10}, {40, 40}});
  Input::Press({20, 20});
  Frame();
  Input::Release({20, 20});
  Frame();
  EXPECT_TRUE(Logged("down A"));
  EXPECT_TRUE(Logged("click A"));
  EXPECT_FALSE(Logged("down panel"));
}

TEST_F(EventSystemTest, ExitDuringAPressIsNotAReleaseAndCancelGivesNoClick) {
  Input::Press({50, 50});
  Frame();
  Input::Cancel();
  Frame();
  EXPECT_TRUE(Logged("up A"));
  EXPECT_TRUE(Logged("exit A moving"));  // touch 0 reads Canceled, not Ended
  EXPECT_FALSE(Logged("click A"));
}

}  // namespace
}  // namespace engine
