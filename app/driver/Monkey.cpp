/*
 * Makes up random scenario steps and checks the game's health between them. NextMonkeyStep draws
 * from the caller's generator and looks at the live screen and bag to choose targets, but only
 * returns the step as JSON and plays nothing. MonkeyWatch::Check is then called after the step has
 * run; it remembers since when input has been veiled or time has stood still.
 */
#include "app/driver/Monkey.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>

#include "app/driver/GameProbe.h"
#include "app/driver/Player.h"
#include "app/driver/SavedGame.h"
#include "app/driver/StagePoint.h"
#include "engine/core/Clock.h"
#include "engine/core/FileIo.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/render/Display.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Raycaster.h"
#include "game/core/AppConst.h"
#include "game/data/Base64.h"
#include "game/data/FileManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/SerializationDictionary.h"
#include "game/ui/UIRoot.h"

namespace app {

namespace {

using Json = nlohmann::ordered_json;

constexpr uint64_t kVeilFrames = 60 * 60;  // a veil up for a minute of frames has stuck
// 120 frames, two seconds at 60 frames a second.
constexpr uint64_t kStillFrames = 60 * 2;  // stopped game time needs a window to explain it

// Elements a tap would reach now: active graphics taking hits, topmost at their centre.
std::vector<engine::Vec2> HittablePoints() {
  std::vector<engine::Vec2> points;
  std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
    // An inactive node ends the walk for its whole subtree.
    if (!n->ActiveInHierarchy()) return;
    auto* graphic = n->GetComponent<engine::Graphic>();
    if (graphic && graphic->IsActiveAndEnabled() && graphic->RaycastTarget() && Player::OnScreen(*n)) {
      const engine::Vec2 p = Player::ScreenPointOf(*n);
      const auto hits = engine::RaycastAll(p);
      // A node whose centre is covered by something outside its own subtree is left out.
      if (!hits.empty() && hits.front()->IsDescendantOf(n)) points.push_back(p);
    }
    for (size_t i = 0; i < n->ChildCount(); ++i) walk(n->Child(i));
  };
  for (const auto& root : engine::World::Current().Roots()) walk(root.get());
  return points;
}

// Whole stage units, on the stage (a point at the screen's very edge rounds onto it).
Json Point(engine::Vec2 stage) {
  return Json::array(
      {std::clamp(std::round(stage.x), 0.f, kStageWidth - 1), std::clamp(std::round(stage.y), 0.f, kStageHeight - 1)});
}

// The distribution includes both ends, hence the - 1. Braces evaluate left to right, so x is drawn
// before y and a seed gives the same point each time.
engine::Vec2 RandomStagePoint(std::mt19937_64& random) {
  return {float(std::uniform_int_distribution<int>(0, int(kStageWidth) - 1)(random)),
          float(std::uniform_int_distribution<int>(0, int(kStageHeight) - 1)(random))};
}

// The windows that excuse a time scale of 0. Each name must match an entry of kWindows in
// GameProbe.cpp, or it reads as closed.
bool WindowStopsTime() {
  for (const char* name : {"Window_Hint", "Window_Pause", "Window_Setting", "Window_CW", "Window_Achievement"})
    if (IsWindowOpen(name)) return true;
  return false;
}

std::string SaveProblem() {
  std::string whyNot;
  return ReadSavedGame(engine::Platform::Instance().PersistentDataPath(), &whyNot) ? std::string() : whyNot;
}

}  // namespace

// The roll runs from 0 to 99 and each bound closes a band: 30% random taps, 32% taps on elements,
// 10% bag drags, 4% shakes, 4% tilts, 6% background switches, 14% waits. How many numbers are
// drawn depends on the game's state, so a seed repeats its steps only if the game repeats too.
Json NextMonkeyStep(std::mt19937_64& random) {
  const int roll = std::uniform_int_distribution<int>(0, 99)(random);
  if (roll < 30) return {{"tap_at", Point(RandomStagePoint(random))}};
  if (roll < 62) {
    const auto points = HittablePoints();
    if (points.empty()) return {{"wait", 0.5}};
    const engine::Vec2 p = points[std::uniform_int_distribution<size_t>(0, points.size() - 1)(random)];
    return {{"tap_at", Point(ScreenToStage(p))}};
  }
  if (roll < 72) {
    const auto items = BagItems();
    engine::Node* slot = items.empty() ? nullptr : BagSlotOf(items[random() % items.size()]);
    // An empty bag, an inactive slot or one off the screen turns the drag into a random tap.
    if (!slot || !Player::OnScreen(*slot)) return {{"tap_at", Point(RandomStagePoint(random))}};
    return {{"drag_at",
             Json::array({Point(ScreenToStage(Player::ScreenPointOf(*slot))), Point(RandomStagePoint(random))})}};
  }
  if (roll < 76) return {{"shake", std::uniform_int_distribution<int>(1, 4)(random)}};
  if (roll < 80) {
    std::uniform_real_distribution<float> g(-1.5f, 1.5f);
    // Rounded to tenths: a draw of 1.234 becomes 1.2.
    return {{"accel", Json::array({std::round(g(random) * 10) / 10, std::round(g(random) * 10) / 10, 0})},
            {"frames", std::uniform_int_distribution<int>(1, 30)(random)}};
  }
  if (roll < 86) return {{"background", !engine::Platform::Instance().IsInBackground()}};
  // From 0.1 to 4.0 in tenths; a draw of 7 gives 0.7.
  return {{"wait", std::uniform_int_distribution<int>(1, 40)(random) / 10.0}};
}

// Reports the first problem in this order; an early return leaves the two timers below as they
// were.
std::string MonkeyWatch::Check(int errorsLogged) {
  if (errorsLogged > 0) return "an error was logged";
  if (std::string problem = SaveProblem(); !problem.empty()) return problem;
  const uint64_t frame = engine::Clock::Instance().FrameCount();
  game::UIRoot* root = game::UIRoot::Instance();
  const bool veil = root && root->m_LoadingBG && root->m_LoadingBG->RaycastTarget() &&
                    root->m_LoadingBG->IsActiveAndEnabled() && root->m_LoadingBG->GetNode()->ActiveInHierarchy();
  // Keeps the first frame the veil was seen and drops back to 0 once a check finds it down. Seen
  // first at frame 100, it still passes at 3700 and is reported from 3701. A veil that falls and
  // rises again between two checks counts as one.
  m_veilSince = veil ? (m_veilSince ? m_veilSince : frame) : 0;
  if (m_veilSince && frame - m_veilSince > kVeilFrames) return "the loading veil has blocked input for a minute";
  // Being in the background excuses stopped time, as the listed windows do.
  const bool still = engine::Clock::Instance().TimeScale() == 0 && !engine::Platform::Instance().IsInBackground() &&
                     !WindowStopsTime();
  m_stillSince = still ? (m_stillSince ? m_stillSince : frame) : 0;
  if (m_stillSince && frame - m_stillSince > kStillFrames) return "game time stands still with no window open";
  return {};
}

}  // namespace app
