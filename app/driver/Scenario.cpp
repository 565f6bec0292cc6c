/*
 * Drives the game from JSON steps, from random steps, or as a live session. For the first two, a
 * Runner applies the setup, creates the session and then the player, and carries out steps that
 * name their kind by their first key, which is why the JSON type keeps key order. Failed checks
 * collect in a list, while malformed input is thrown as an exception. A log subscription counts
 * errors and a LevelWatch is sampled as frames run, and both feed the checks and the final report.
 * The live session runs the frame loop directly, with a Recorder attached when there is a window
 * or a record path.
 */
#include "app/driver/Scenario.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>

#include "app/driver/GameProbe.h"
#include "app/driver/GameSession.h"
#include "app/driver/Interrupt.h"
#include "app/driver/Languages.h"
#include "app/driver/Monkey.h"
#include "app/driver/Player.h"
#include "app/driver/Recorder.h"
#include "app/driver/Selector.h"
#include "app/driver/StagePoint.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Display.h"
#include "engine/ui/Image.h"
#include "engine/ui/Raycaster.h"
#include "game/core/AppConst.h"
#include "game/data/GameDataManager.h"
#include "game/services/LogToScreen.h"
#include "game/ui/WindowManager.h"
#include "game/windows/Window_Game.h"

namespace app {

namespace {

using Json = nlohmann::ordered_json;

// Thrown when the scenario itself is malformed. A game that merely behaves differently than
// expected goes through Runner::Fail, so the two end in different exit codes.
struct Invalid {
  std::string what;
};

// Deeper than any real scenario, shallow enough that nothing recursing over
// the document (reading, printing a message) can run out of stack.
constexpr int kMaxNesting = 64;

// The deepest nesting of arrays and objects in a JSON text, strings skipped.
int NestingDepth(std::string_view text) {
  // Brackets are only counted, not matched, as the parser rejects unbalanced text later. For
  // {"a":[1,"]"]} the result is 2, since the bracket inside the string is skipped.
  int depth = 0, deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skipping the escaped character keeps \" from ending the string early.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

// {"button": "Btn_Start"} becomes kind Button with that text. An unknown key, a value that is not
// a string, or a second key beside the first throws, so a selector has a single meaning.
Selector ParseSelector(const Json& j) {
  static const std::pair<const char*, Selector::Kind> kinds[] = {
      {"node", Selector::Kind::Node},     {"path", Selector::Kind::Path},           {"field", Selector::Kind::Field},
      {"button", Selector::Kind::Button}, {"operation", Selector::Kind::Operation}, {"gives", Selector::Kind::Gives},
      {"slot", Selector::Kind::Slot},
  };
  if (j.is_object() && j.size() == 1)
    for (const auto& [key, kind] : kinds)
      if (j.contains(key) && j[key].is_string()) return {kind, j[key].get<std::string>()};
  throw Invalid{"not a selector: " + j.dump()};
}

// [x, y] in stage units, on the stage.
engine::Vec2 StagePointOf(const Json& j) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
    throw Invalid{"expected a point [x, y]: " + j.dump()};
  const engine::Vec2 p{j[0].get<float>(), j[1].get<float>()};
  // The range is half open: 0 is on the stage, a coordinate equal to the width or height is not.
  if (p.x < 0 || p.y < 0 || p.x >= kStageWidth || p.y >= kStageHeight)
    throw Invalid{"the point " + j.dump() + " lies off the 720 x 1280 stage"};
  return p;
}

std::string Text(const Json& j, const char* key) {
  // The contains() test has to come first, because operator[] on a const JSON object must not be
  // given an absent key.
  if (!j.contains(key) || !j[key].is_string()) throw Invalid{std::string("\"") + key + "\" needs a string"};
  return j[key].get<std::string>();
}

double Number(const Json& j, const char* key) {
  if (!j.contains(key) || !j[key].is_number()) throw Invalid{std::string("\"") + key + "\" needs a number"};
  return j[key].get<double>();
}

std::vector<std::string> Strings(const Json& j) {
  if (!j.is_array()) throw Invalid{"expected a list of strings: " + j.dump()};
  std::vector<std::string> out;
  for (const auto& e : j) {
    // One wrong element refuses the whole list. An empty list is fine.
    if (!e.is_string()) throw Invalid{"expected a list of strings: " + j.dump()};
    out.push_back(e.get<std::string>());
  }
  return out;
}

// What a report tells of the game at its end, a scenario's or a recorded session's.
void DescribeGame(Json& report, const LevelWatch& watch, uint64_t frames, int errors) {
  std::vector<std::string> granted;
  for (int level = 0; level <= game::Window_Game::m_LevelMax; ++level)
    for (int a = 0; a < 3; ++a) {
      // Level 3 with a = 1 gives the save key "L3A1".
      const std::string key = "L" + std::to_string(level) + "A" + std::to_string(a);
      if (Saved(key) == "True") granted.push_back(key);
    }
  bool found = false;
  const std::string levelNow = Saved(game::AppConst::KeyLevelNow, &found);
  report["result"] = ResultShown();
  report["achievements"] = granted;
  // A save without the key reports level 0, the same default that Expect uses.
  report["LevelNow"] = found ? std::atoi(levelNow.c_str()) : 0;
  report["level"] = watch.LevelName();
  report["steps"] = watch.Steps();
  report["game_time"] = watch.LevelTime();
  report["frames"] = frames;
  report["errors"] = errors;
}

// Unsubscribes on every way out, a scenario found invalid halfway included.
class LogSubscription {
 public:
  explicit LogSubscription(std::function<void(const engine::LogMessage&)> listener)
      : m_id(engine::Log::Subscribe(std::move(listener))) {}
  ~LogSubscription() { engine::Log::Unsubscribe(m_id); }
  // A copy would unsubscribe the same id a second time.
  LogSubscription(const LogSubscription&) = delete;
  LogSubscription& operator=(const LogSubscription&) = delete;

 private:
  int m_id;
};

// Carries out one scenario or one monkey run. Run and RunMonkey return 0 or 1 and let exceptions
// pass to the caller. The object keeps a reference to the scenario, which must therefore outlive
// it.
class Runner {
 public:
  Runner(const Json& scenario, const engine::RunOptions& options) : m_scenario(scenario), m_options(options) {}

  int Run(Json& report);
  // Random steps for wallSeconds; 0, or 1 with the failing steps as a scenario in report.
  int RunMonkey(double wallSeconds, uint64_t seed, Json& report);

 private:
  void ApplySetup(engine::RunOptions& options) const;
  void WriteSave() const;
  void Validate(const Json& step) const;
  void RunStep(const Json& step);
  void Expect(const Json& expectation);
  bool Holds(const Json& condition);
  engine::Node* Need(const Json& selector, const char* action);
  // Only notes the failure and returns. Run stops after the step that noted it, so one step can
  // report several.
  void Fail(std::string what) { m_failed.push_back(std::move(what)); }

  void StartLevel(int index);
  void TapNode(const engine::Node& node, const std::string& what) {
    if (!m_player->Tap(node)) Fail(what + ": \"" + node.Name() + "\" is off the screen");
  }

  const Json& m_scenario;
  // A copy, because ApplySetup overwrites parts of it with the scenario's setup.
  engine::RunOptions m_options;
  // Declared before the player that is built on it, so that the player is destroyed first even
  // when an exception unwinds the run.
  std::unique_ptr<GameSession> m_session;
  std::unique_ptr<Player> m_player;
  LevelWatch m_watch;
  std::vector<std::string> m_failed;
  std::vector<std::string> m_savedAchievementsAtStart;
  int m_errors = 0;
};

// Must run before the session is created from these options. Values in the setup override the
// caller's, and absent ones leave them as they were.
void Runner::ApplySetup(engine::RunOptions& o) const {
  o.headless = true;
  if (!m_scenario.contains("setup")) return;
  const Json& s = m_scenario["setup"];
  if (!s.is_object()) throw Invalid{"\"setup\" must be an object"};
  if (s.contains("lang") && !IsKnownLanguage(o.language = Text(s, "lang")))
    throw Invalid{"unknown \"lang\" \"" + o.language + "\""};
  if (s.contains("seed")) o.seed = static_cast<uint64_t>(Number(s, "seed"));
  // A value of the wrong type makes get<> throw a JSON exception, which RunScenarioFile reports as
  // an invalid scenario.
  if (s.contains("offline")) o.offline = s["offline"].get<bool>();
  if (s.contains("ads")) o.ads = Text(s, "ads");
  // Only the shape is checked here. WriteSave stores the entries once the session exists.
  if (s.contains("save") && !s["save"].is_object()) throw Invalid{"\"save\" must be an object"};
  if (s.contains("window")) {
    const Json& w = s["window"];
    // The integer tests come before the comparisons, so 90 x 160 up to 8192 x 8192 is accepted and
    // 720.5 is refused.
    if (!w.is_array() || w.size() != 2 || !w[0].is_number_integer() || !w[1].is_number_integer() || w[0] < 90 ||
        w[1] < 160 || w[0] > 8192 || w[1] > 8192)
      throw Invalid{"\"window\" needs [width, height] in pixels: " + w.dump()};
    o.windowWidth = w[0].get<int>();
    o.windowHeight = w[1].get<int>();
  }
}

void Runner::WriteSave() const {
  if (!m_scenario.contains("setup") || !m_scenario["setup"].contains("save")) return;
  const char* file = game::AppConst::GameGlobalFile;
  game::GameDataManager::InitSerializeData(file);
  // Values that are not strings are stored as their JSON text: 3 becomes "3" and true becomes
  // "true". The achievement checks compare with "True", so a granted achievement has to be written
  // as that string.
  for (const auto& [key, value] : m_scenario["setup"]["save"].items())
    game::GameDataManager::SetSerializeData(file, key, value.is_string() ? value.get<std::string>() : value.dump());
}

// Run checks the whole list before it creates a session, so a bad step found here costs no game
// time. Kinds without a branch below have their arguments converted in RunStep, where a wrong type
// throws.
void Runner::Validate(const Json& step) const {
  static const char* known[] = {"start_level", "at",         "wait",    "tap",    "use",    "drag",    "shake", "accel",
                                "background",  "wait_until", "capture", "expect", "tap_at", "drag_at", "frame"};
  if (!step.is_object() || step.empty()) throw Invalid{"a step must be an object: " + step.dump()};
  // In {"wait_until": {...}, "timeout": 5} the kind is "wait_until" and "timeout" modifies it.
  // Writing the keys the other way round makes "timeout" an unknown step. An empty object was
  // refused above, since it has no first key.
  const std::string kind = step.begin().key();
  if (std::find_if(std::begin(known), std::end(known), [&](const char* k) { return kind == k; }) == std::end(known))
    throw Invalid{"unknown step \"" + kind + "\""};
  const Json& arg = step.begin().value();
  auto seconds = [&](const Json& v, const std::string& what) {
    if (!v.is_number() || v.get<double>() < 0)
      throw Invalid{what + " needs a number of seconds, 0 or more: " + v.dump()};
  };
  if (kind == "wait" || kind == "at") seconds(arg, "\"" + kind + "\"");
  if (step.contains("timeout")) seconds(step["timeout"], "\"timeout\"");
  if (kind == "tap_at") StagePointOf(arg);
  if (kind == "frame") {
    // Refuses negative and fractional numbers, as the value is later compared with an unsigned
    // frame count.
    if (!arg.is_number_unsigned()) throw Invalid{"\"frame\" needs a frame number: " + arg.dump()};
    // Looks at each key, not just the first: {"frame": 12, "press": [100, 200]} passes, an extra
    // "tap" does not. A bare {"frame": 300} passes too, as recordings end with one.
    for (const auto& [key, value] : step.items()) {
      const bool point = (key == "press" || key == "move" || key == "release") && value.is_array() &&
                         value.size() == 2 && value[0].is_number() && value[1].is_number();
      const bool accel = key == "accel" && value.is_array() && value.size() == 3 &&
                         std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_number(); });
      if (key != "frame" && !point && !accel && !(key == "background" && value.is_boolean()))
        throw Invalid{"not a recorded input: " + step.dump()};
    }
  }
  // The comma expression calls StagePointOf only for its exception and then yields true, so an
  // off-stage point is reported with its own message.
  if (kind == "drag_at" && !(arg.is_array() && arg.size() == 2 && (StagePointOf(arg[0]), StagePointOf(arg[1]), true)))
    throw Invalid{"\"drag_at\" needs [[x, y], [x, y]]"};
  // Compared as 64-bit, so that a huge number cannot wrap into the valid range on its way to int.
  if (kind == "start_level" &&
      (!arg.is_number_integer() || arg.get<int64_t>() < 0 || arg.get<int64_t>() > game::Window_Game::m_LevelMax))
    throw Invalid{"\"start_level\" needs a level from 0 to " + std::to_string(game::Window_Game::m_LevelMax) + ": " +
                  arg.dump()};
}

// A malformed selector throws, while a well-formed one that matches nothing records a failure and
// returns null. Callers test the pointer and skip the action.
engine::Node* Runner::Need(const Json& selector, const char* action) {
  const Selector s = ParseSelector(selector);
  engine::Node* node = Resolve(s);
  if (!node) Fail(std::string(action) + ": nothing found for " + s.Describe());
  return node;
}

// Starts a level the way a player would: wait for the game window, page the card to the level,
// press the start button. Each stage that does not succeed records its own failure.
void Runner::StartLevel(int index) {
  if (!m_player->WaitUntil([] { return IsWindowOpen("Window_Game"); }, 20)) {
    Fail("start_level: the game window never opened");
    return;
  }
  m_player->Seconds(1);  // the main screen's fly-in
  auto* window = game::WindowManager::Instance()->GetWindow<game::Window_Game>(game::WindowName::Window_Game);
  // The level is read again after each tap, and 60 taps are the limit, so a card that never
  // arrives cannot loop forever. If a tap pages by one, going from level 2 to 5 takes three taps
  // on arrow 0.
  for (int guard = 0; guard < 60 && window->LevelIndex() != index; ++guard) {
    const size_t arrow = window->LevelIndex() < index ? 0 : 1;  // 0 next, 1 previous
    engine::Node* node = arrow < window->m_NextPrevs.size() && window->m_NextPrevs[arrow]
                             ? window->m_NextPrevs[arrow]->GetNode()
                             : nullptr;
    // Leaving the loop is enough here, because the level test below reports the failure.
    if (!node || !node->ActiveInHierarchy()) break;
    TapNode(*node, "start_level");
    // Gives the card frames to react before its level is read again.
    m_player->Frames(20);
  }
  if (window->LevelIndex() != index) {
    Fail("start_level: the card could not be paged to level " + std::to_string(index));
    return;
  }
  engine::Node* start = Resolve({Selector::Kind::Button, "Btn_Start"});
  if (!start) {
    Fail("start_level: no start button");
    return;
  }
  TapNode(*start, "start_level");
  // LevelRunning() can change during this wait because the player's frame observer samples
  // m_watch.
  if (!m_player->WaitUntil([this] { return m_watch.LevelRunning(); }, 5)) Fail("start_level: no level started");
}

// Evaluates a single condition at this moment, and wait_until polls it. A false result is not a
// failure, but a malformed condition throws and ends the wait.
bool Runner::Holds(const Json& c) {
  if (!c.is_object() || c.size() != 1) throw Invalid{"not a condition: " + c.dump()};
  if (c.contains("window_open")) return IsWindowOpen(Text(c, "window_open"));
  if (c.contains("in_bag")) {
    const std::string item = Text(c, "in_bag");
    for (const auto& i : BagItems())
      if (i == item) return true;
    return false;
  }
  // Means at least this time, so a poll that lands past the exact moment still succeeds.
  if (c.contains("level_time")) return m_watch.LevelTime() >= Number(c, "level_time");
  if (c.contains("hittable")) {
    engine::Node* node = Resolve(ParseSelector(c["hittable"]));
    // A node that does not exist yet counts as not hittable, which lets a scenario wait for it to
    // appear.
    if (!node || !Player::OnScreen(*node)) return false;
    // A tap reaches it when the topmost element under its centre is it or lies inside it.
    const auto hits = engine::RaycastAll(Player::ScreenPointOf(*node));
    return !hits.empty() && hits.front()->IsDescendantOf(node);
  }
  throw Invalid{"not a condition: " + c.dump()};
}

// Checks each key and goes on after a mismatch, so one report lists all that differ. It serves
// both the "expect" step and the scenario's final "expect".
void Runner::Expect(const Json& e) {
  if (!e.is_object()) throw Invalid{"\"expect\" must be an object"};
  auto listOf = [](const std::vector<std::string>& v) { return Json(v).dump(); };
  for (const auto& [key, want] : e.items()) {
    if (key == "result") {
      const std::string shown = ResultShown();
      if (shown != want.get<std::string>()) Fail("result: expected " + want.dump() + ", shown \"" + shown + "\"");
    } else if (key == "achievements" || key == "no_achievements") {
      // One comparison serves both keys. With "no_achievements": ["L3A1"], wanted is false, and a
      // saved "True" differs from it and fails.
      const bool wanted = key == "achievements";
      for (const auto& a : Strings(want))
        if ((Saved(a) == "True") != wanted) Fail(key + ": " + a + (wanted ? " not granted" : " granted"));
    } else if (key == "LevelNow") {
      bool found = false;
      const std::string v = Saved(game::AppConst::KeyLevelNow, &found);
      const int now = found ? std::atoi(v.c_str()) : 0;
      if (now != want.get<int>()) Fail("LevelNow: expected " + want.dump() + ", saved " + std::to_string(now));
    } else if (key == "steps") {
      std::vector<int> wantSteps = want.get<std::vector<int>>();
      // Compares the whole list, so order and extra entries count.
      if (wantSteps != m_watch.Steps())
        Fail("steps: expected " + want.dump() + ", marked " + Json(m_watch.Steps()).dump());
    } else if (key == "bag") {
      // Also an exact match: the same items in the same order, with duplicates.
      if (Strings(want) != BagItems()) Fail("bag: expected " + want.dump() + ", holds " + listOf(BagItems()));
    } else if (key == "window_open") {
      // The listed windows must be open, but others may be open as well.
      for (const auto& w : Strings(want))
        if (!IsWindowOpen(w)) Fail("window_open: " + w + " is not open (open: " + listOf(OpenWindows()) + ")");
    } else if (key == "saved") {
      for (const auto& [k, v] : want.items()) {
        bool found = false;
        const std::string value = Saved(k, &found);
        // null asks for the key to be absent. Other values need the key to exist and its text to
        // be equal, so an absent key does not match "".
        if (v.is_null() ? found : (!found || value != v.get<std::string>()))
          Fail("saved " + k + ": expected " + v.dump() + ", " + (found ? "\"" + value + "\"" : "missing"));
      }
    } else if (key == "errors") {
      // An exact count, so "errors": 0 demands a run without logged errors, exceptions or asserts.
      if (m_errors != want.get<int>()) Fail("errors: expected " + want.dump() + ", logged " + std::to_string(m_errors));
    } else {
      throw Invalid{"unknown expectation \"" + key + "\""};
    }
  }
}

// Expects a step that passed Validate. Trouble in the game is recorded through Fail, and an
// argument of the wrong type throws.
void Runner::RunStep(const Json& step) {
  const std::string kind = step.begin().key();
  const Json& arg = step.begin().value();
  if (kind == "start_level") {
    StartLevel(arg.get<int>());
  } else if (kind == "at") {
    const double t = arg.get<double>();
    // The small tolerance absorbs rounding in the summed level time. For "at": 12.5 the wait gives
    // up after 612.5 s.
    if (!m_player->WaitUntil([&] { return m_watch.LevelTime() >= t - 1e-6; }, t + 600))
      Fail("at " + arg.dump() + ": the level time never got there");
  } else if (kind == "wait") {
    m_player->Seconds(arg.get<double>());
  } else if (kind == "tap") {
    if (engine::Node* node = Need(arg, "tap")) TapNode(*node, "tap");
  } else if (kind == "use") {
    engine::Node* slot = Need(Json{{"slot", arg.get<std::string>()}}, "use");
    if (slot) TapNode(*slot, "use");
    // The target is looked up after the slot was tapped, so it is found in the state that tap
    // leaves. A drag is one gesture and needs both nodes beforehand.
    if (engine::Node* target = slot ? Need(step["on"], "use ... on") : nullptr) TapNode(*target, "use ... on");
  } else if (kind == "drag") {
    engine::Node* slot = Need(Json{{"slot", arg.get<std::string>()}}, "drag");
    engine::Node* target = slot ? Need(step["to"], "drag ... to") : nullptr;
    if (slot && target && !m_player->Drag(*slot, *target)) Fail("drag: the slot or its target is off the screen");
  } else if (kind == "frame") {
    const uint64_t frame = arg.get<uint64_t>();
    // Being exactly at the frame is fine: several inputs recorded on one frame become several
    // steps with the same number.
    if (m_session->FrameCount() > frame) Fail("frame " + arg.dump() + ": the replay is past it");
    // Compared by address, so the step must be a reference into the scenario's own list. A copy
    // would not be recognised as the last one.
    const bool last = &step == &m_scenario["steps"].back();
    // With 9 frames done and "frame": 12, three frames run and the capture is requested before the
    // third. The input below is then fed with 12 frames done, the count the recorder noted.
    while (m_session->FrameCount() < frame) {
      // A replay's last frame is captured as the recorded one was.
      if (last && m_session->FrameCount() + 1 == frame && !m_options.screenshotPath.empty())
        engine::Display::RequestCapture(m_options.screenshotPath);
      m_player->Frames(1);
    }
    auto at = [](const Json& p) { return engine::Vec2{p[0].get<float>(), p[1].get<float>()}; };
    if (step.contains("press")) engine::Input::Press(at(step["press"]));
    if (step.contains("move")) engine::Input::Move(at(step["move"]));
    if (step.contains("release")) engine::Input::Release(at(step["release"]));
    if (step.contains("accel")) {
      const Json& g = step["accel"];
      engine::Input::SetAcceleration({g[0].get<float>(), g[1].get<float>(), g[2].get<float>()});
    }
    if (step.contains("background")) engine::Platform::Instance().SetInBackground(step["background"].get<bool>());
  } else if (kind == "tap_at") {
    // Scenario points are in stage units, so they are converted to this window's screen
    // coordinates first.
    m_player->TapAt(StageToScreen(StagePointOf(arg)));
  } else if (kind == "drag_at") {
    m_player->DragAt(StageToScreen(StagePointOf(arg[0])), StageToScreen(StagePointOf(arg[1])));
  } else if (kind == "shake") {
    m_player->Shake(arg.get<int>());
  } else if (kind == "accel") {
    const auto g = arg.get<std::vector<float>>();
    if (g.size() != 3) throw Invalid{"\"accel\" needs [x, y, z]"};
    m_player->Tilt({g[0], g[1], g[2]}, step.contains("frames") ? step["frames"].get<int>() : 1);
  } else if (kind == "background") {
    m_player->Background(arg.get<bool>());
  } else if (kind == "wait_until") {
    const double timeout = step.contains("timeout") ? step["timeout"].get<double>() : 30;
    if (!m_player->WaitUntil([&] { return Holds(arg); }, timeout))
      Fail("wait_until " + arg.dump() + ": not within " + std::to_string(timeout) + " s");
  } else if (kind == "capture") {
    engine::Display::RequestCapture(arg.get<std::string>());
    // Runs a frame so that the requested capture has one to take.
    m_player->Frames(1);
  } else if (kind == "expect") {
    Expect(arg);
  }
}

// The order matters: check the steps, settle the options, start counting errors, create the
// session, then install the deltas and the save before the player runs the first frame.
int Runner::Run(Json& report) {
  if (!m_scenario.is_object()) throw Invalid{"a scenario must be an object"};
  if (!m_scenario.contains("steps") || !m_scenario["steps"].is_array()) throw Invalid{"\"steps\" must be a list"};
  for (const auto& step : m_scenario["steps"]) Validate(step);
  ApplySetup(m_options);

  // Subscribed before the session is created, so errors logged during its start count too.
  const LogSubscription errors([this](const engine::LogMessage& m) {
    if (m.type == engine::LogType::Error || m.type == engine::LogType::Exception || m.type == engine::LogType::Assert)
      ++m_errors;
  });
  m_session = std::make_unique<GameSession>(m_options);
  if (m_scenario.contains("deltas")) {
    // A recorded session: its frames take the recorded deltas, then 1/60 s.
    const Json& deltas = m_scenario["deltas"];
    if (!deltas.is_array() ||
        !std::all_of(deltas.begin(), deltas.end(), [](const Json& d) { return d.is_number_integer(); }))
      throw Invalid{"\"deltas\" must be a list of microseconds"};
    m_session->SetDeltaSource([this, &deltas](double natural) {
      // The count of finished frames is the index of the coming frame's delta. With 300 deltas,
      // indexes 0 to 299 come from the list and later frames keep the natural delta.
      const uint64_t i = m_session->FrameCount();
      return i < deltas.size() ? RecordedDelta(deltas[i].get<int64_t>()) : natural;
    });
  }
  WriteSave();
  m_player = std::make_unique<Player>(*m_session);
  // Level time, steps and level name in the report and the checks come from these samples.
  m_player->SetFrameObserver([this] { m_watch.Sample(); });

  for (const auto& step : m_scenario["steps"]) {
    RunStep(step);
    if (!m_failed.empty()) break;  // later steps would act on a game gone astray
  }
  // Skipped after a failed step, whose own message would otherwise drown in follow-up mismatches.
  if (m_failed.empty() && m_scenario.contains("expect")) Expect(m_scenario["expect"]);

  report["passed"] = m_failed.empty();
  report["failed"] = m_failed;
  // Reads the running game, so it has to come before the session is released.
  DescribeGame(report, m_watch, m_session->FrameCount(), m_errors);
  m_player.reset();
  m_session.reset();
  return m_failed.empty() ? 0 : 1;
}

// A sanitizer that stops the process still gets the monkey's steps out.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));
// Globals, because the death callback takes no arguments. The pointer is null except while a
// monkey run is recording steps.
const Json* g_monkeySteps = nullptr;
Json g_monkeySetup;
uint64_t g_monkeySeed = 0;
extern "C" void PrintMonkeySteps() {
  if (!g_monkeySteps) return;
  const Json scenario = {{"name", "monkey seed " + std::to_string(g_monkeySeed) + ": stopped by a sanitizer"},
                         {"setup", g_monkeySetup},
                         {"steps", *g_monkeySteps}};
  std::fprintf(stderr, "monkey: the steps so far, as a scenario:\n%s\n", scenario.dump().c_str());
}

// The result window's "next" leads past the levels built so far (and the hint
// window then finds no template for them); that is a gap in the content, not
// a fault the monkey is after. A template asked for past the last level is.
bool IsUnbuiltLevel(const std::string& message) {
  // "Window_Game: level L12 ..." is cut after the lead and atoi reads 12. That is unbuilt if it
  // lies within 0 to m_LevelMax. A higher number returns false and counts as an error.
  for (const char* lead : {"Window_Game: level L", "Window_Hint: no level template L"}) {
    if (!message.starts_with(lead)) continue;
    const int level = std::atoi(message.c_str() + std::strlen(lead));
    return level >= 0 && level <= game::Window_Game::m_LevelMax;
  }
  return false;
}

// The seed fixes the random draws, but the wall clock decides how many steps are made. The step
// list is kept in scenario form from the first step on, so a failure can be replayed without the
// random generator.
int Runner::RunMonkey(double wallSeconds, uint64_t seed, Json& report) {
  ApplySetup(m_options);
  std::set<std::string> unbuilt;
  const LogSubscription errors([&](const engine::LogMessage& m) {
    if (m.type != engine::LogType::Error && m.type != engine::LogType::Exception && m.type != engine::LogType::Assert)
      return;
    if (IsUnbuiltLevel(m.message))
      unbuilt.insert(m.message);
    else
      ++m_errors;
  });
  m_session = std::make_unique<GameSession>(m_options);
  m_player = std::make_unique<Player>(*m_session);
  m_player->SetFrameObserver([this] { m_watch.Sample(); });
  std::mt19937_64 random(seed);
  MonkeyWatch watch;
  Json steps = Json::array();
  g_monkeySteps = &steps;
  g_monkeySeed = seed;
  g_monkeySetup = m_scenario.contains("setup") ? m_scenario["setup"] : Json::object();
  // The session's own seed is stored as well, since replaying the steps needs the same game
  // randomness.
  g_monkeySetup["seed"] = m_options.seed;
  // The weak symbol is null when no sanitizer runtime is linked in, hence the test before the
  // call.
  if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(PrintMonkeySteps);
  std::string broken;
  const auto start = std::chrono::steady_clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  const Json first = {{"wait_until", {{"window_open", "Window_Game"}}}, {"timeout", 20}};
  // The opening wait belongs to the list too, so a replay also starts once the game window is
  // open.
  steps.push_back(first);
  RunStep(first);
  while (broken.empty() && elapsed() < wallSeconds) {
    Json step = NextMonkeyStep(random);
    Validate(step);
    // Stored before it runs, so a step that kills the process is already in the list the callback
    // prints.
    steps.push_back(step);
    RunStep(step);
    m_failed.clear();  // a tap that misses is no fault of the game
    // The text is empty while the game is healthy. Otherwise it ends the loop and becomes the
    // failure reason.
    broken = watch.Check(m_errors);
  }
  // The list is local to this function, so the global must let go of it before it is destroyed.
  g_monkeySteps = nullptr;
  report["seed"] = seed;
  report["steps"] = steps.size();
  report["frames"] = m_session->FrameCount();
  report["seconds"] = elapsed();
  report["unbuilt_levels_reached"] = unbuilt;
  if (!broken.empty()) {
    // The failing run as a complete scenario. Its "errors": 0 expectation makes the replay fail if
    // a logged error comes back.
    Json setup = m_scenario.contains("setup") ? m_scenario["setup"] : Json::object();
    setup["seed"] = m_options.seed;
    report["failed"] = broken;
    report["scenario"] = {{"name", "monkey seed " + std::to_string(seed) + ": " + broken},
                          {"setup", setup},
                          {"steps", steps},
                          {"expect", {{"errors", 0}}}};
  }
  m_player.reset();
  m_session.reset();
  return broken.empty() ? 0 : 1;
}

// An empty path sends the report to standard output. The stream is tested after writing, so a file
// that could not be opened is reported by the same check.
void Emit(const Json& report, const std::string& path) {
  const std::string text = report.dump(2) + "\n";
  if (path.empty()) {
    std::fputs(text.c_str(), stdout);
    return;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) engine::Log::Error("Cannot write the scenario report to " + path);
}

}  // namespace

// Builds a scenario holding just a language, "en" unless the options name one, and lets the Runner
// act on it. When the monkey finds a fault, only the scenario part of the report is emitted, in
// the form RunScenarioFile reads.
int RunMonkey(const AppOptions& options, double wallSeconds) {
  Json report;
  const Json scenario = {{"setup", {{"lang", options.language.empty() ? "en" : options.language}}}};
  Runner runner(scenario, options);
  int code = 1;
  try {
    code = runner.RunMonkey(wallSeconds, options.seed, report);
  } catch (const InterruptedRun&) {
    code = 0;  // stopped by hand: what ran, ran clean
  } catch (const Invalid& e) {
    report["failed"] = "the monkey made a step the runner refuses: " + e.what;
    report["scenario"] = {{"name", "monkey seed " + std::to_string(options.seed)}, {"invalid", e.what}};
    code = 1;
  }
  if (code == 0)
    std::printf(
        "monkey: seed %llu, %zu steps, %llu frames in %.1f s, 0 failures (%zu kinds of message about levels not built "
        "yet)\n",
        static_cast<unsigned long long>(options.seed), report["steps"].get<size_t>(),
        static_cast<unsigned long long>(report["frames"].get<uint64_t>()), report["seconds"].get<double>(),
        report["unbuilt_levels_reached"].size());
  else
    Emit(report["scenario"], options.reportPath),
        std::fprintf(stderr, "monkey: seed %llu failed: %s\n", static_cast<unsigned long long>(options.seed),
                     report["failed"].get<std::string>().c_str());
  return code;
}

// Runs until a quit request, an interrupt or the optional frame limit. It returns 0 in each case,
// as logged errors are only counted for the report.
int RunSession(const AppOptions& options) {
  const std::string& recordPath = options.recordPath;
  int errors = 0;
  const LogSubscription counting([&](const engine::LogMessage& m) {
    if (m.type == engine::LogType::Error || m.type == engine::LogType::Exception || m.type == engine::LogType::Assert)
      ++errors;
  });
  GameSession session(options);
  // A window's session is always recorded (the console's "Save replay" saves it).
  std::unique_ptr<Recorder> recorder;
  // A headless session is recorded only when a path to save to was given.
  if (!options.headless || !recordPath.empty()) recorder = std::make_unique<Recorder>(session);
  if (recorder) {
    // The saver refers to locals of this function, so it is taken out again once the loop ends.
    game::LogToScreen::SetReplaySaver([&recorder, &session] {
      const auto ticks = std::chrono::system_clock::now().time_since_epoch().count() / 100;
      recorder->Save(session.Options().dataDir.empty()
                         ? engine::Platform::Instance().PersistentDataPath() + "/replay-" + std::to_string(ticks) +
                               ".json"
                         : session.Options().dataDir + "/replay-" + std::to_string(ticks) + ".json");
    });
  }
  LevelWatch watch;
  auto& loop = engine::FrameLoop::Instance();
  while (!loop.QuitRequested() && !Interrupted()) {
    // With a limit of 100, the frame that starts with 99 done is the last. A limit of 0 still runs
    // one frame. Without a limit this stays false.
    const bool last = options.frames && session.FrameCount() + 1 >= *options.frames;
    // Requested before the frame runs, so that it is this last frame that gets captured.
    if (last && !options.screenshotPath.empty()) engine::Display::RequestCapture(options.screenshotPath);
    session.Frame();
    watch.Sample();
    if (last) break;
  }
  game::LogToScreen::SetReplaySaver(nullptr);
  // Saved before the report is built, so an error logged by a failed save is included in its
  // count.
  if (recorder && !recordPath.empty()) recorder->Save(recordPath);
  if (!options.reportPath.empty()) {
    Json report;
    report["scenario"] = "recorded session";
    // A live session has no expectations that could fail.
    report["passed"] = true;
    report["failed"] = Json::array();
    DescribeGame(report, watch, session.FrameCount(), errors);
    Emit(report, options.reportPath);
  }
  return 0;
}

// Returns 0 when the scenario passed, 1 when it failed or was interrupted, and 2 when it could not
// be read or is invalid. A report is emitted in all of these cases.
int RunScenarioFile(const AppOptions& options) {
  Json report;
  report["scenario"] = options.scenarioPath;
  // Stays 2 unless Run returns or an interrupt sets it, which covers both kinds of invalid input
  // below.
  int code = 2;
  try {
    std::ifstream in(options.scenarioPath, std::ios::binary);
    if (!in) throw Invalid{"cannot read " + options.scenarioPath};
    std::stringstream text;
    text << in.rdbuf();
    // Has to come before the parse, which is itself one of the steps the nesting limit protects.
    if (NestingDepth(text.str()) > kMaxNesting)
      throw Invalid{"nested deeper than " + std::to_string(kMaxNesting) + " levels"};
    const Json scenario = Json::parse(text.str());
    if (scenario.contains("name") && scenario["name"].is_string()) report["scenario"] = scenario["name"];
    Runner runner(scenario, options);
    code = runner.Run(report);
  } catch (const Invalid& e) {
    report["passed"] = false;
    report["invalid"] = e.what;
  } catch (const nlohmann::json::exception& e) {
    report["passed"] = false;
    report["invalid"] = std::string("not a valid scenario: ") + e.what();
  } catch (const InterruptedRun&) {
    report["passed"] = false;
    report["failed"] = Json::array({"interrupted"});
    code = 1;
  }
  Emit(report, options.reportPath);
  return code;
}

}  // namespace app
