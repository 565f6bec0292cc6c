#include "app/driver/Scenario.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/driver/GameProbe.h"
#include "app/driver/GameSession.h"
#include "app/driver/Player.h"
#include "app/driver/Selector.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Display.h"
#include "engine/ui/Image.h"
#include "engine/ui/Raycaster.h"
#include "game/core/AppConst.h"
#include "game/data/GameDataManager.h"
#include "game/ui/WindowManager.h"
#include "game/windows/Window_Game.h"

namespace app {

namespace {

using Json = nlohmann::ordered_json;

struct Invalid {
  std::string what;
};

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

std::string Text(const Json& j, const char* key) {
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
    if (!e.is_string()) throw Invalid{"expected a list of strings: " + j.dump()};
    out.push_back(e.get<std::string>());
  }
  return out;
}

class Runner {
 public:
  Runner(const Json& scenario, const engine::RunOptions& options) : m_scenario(scenario), m_options(options) {}

  int Run(Json& report);

 private:
  void ApplySetup(engine::RunOptions& options) const;
  void WriteSave() const;
  void Validate(const Json& step) const;
  void RunStep(const Json& step);
  void Expect(const Json& expectation);
  bool Holds(const Json& condition);
  engine::Node* Need(const Json& selector, const char* action);
  void Fail(std::string what) { m_failed.push_back(std::move(what)); }

  void StartLevel(int index);
  void TapNode(const engine::Node& node, const std::string& what) {
    if (!m_player->Tap(node)) Fail(what + ": \"" + node.Name() + "\" is off the screen");
  }

  const Json& m_scenario;
  engine::RunOptions m_options;
  std::unique_ptr<GameSession> m_session;
  std::unique_ptr<Player> m_player;
  LevelWatch m_watch;
  std::vector<std::string> m_failed;
  std::vector<std::string> m_savedAchievementsAtStart;
  int m_errors = 0;
};

void Runner::ApplySetup(engine::RunOptions& o) const {
  o.headless = true;
  if (!m_scenario.contains("setup")) return;
  const Json& s = m_scenario["setup"];
  if (!s.is_object()) throw Invalid{"\"setup\" must be an object"};
  if (s.contains("lang")) o.language = Text(s, "lang");
  if (s.contains("seed")) o.seed = static_cast<uint64_t>(Number(s, "seed"));
  if (s.contains("offline")) o.offline = s["offline"].get<bool>();
  if (s.contains("ads")) o.ads = Text(s, "ads");
  if (s.contains("save") && !s["save"].is_object()) throw Invalid{"\"save\" must be an object"};
}

void Runner::WriteSave() const {
  if (!m_scenario.contains("setup") || !m_scenario["setup"].contains("save")) return;
  const char* file = game::AppConst::GameGlobalFile;
  game::GameDataManager::InitSerializeData(file);
  for (const auto& [key, value] : m_scenario["setup"]["save"].items())
    game::GameDataManager::SetSerializeData(file, key, value.is_string() ? value.get<std::string>() : value.dump());
}

void Runner::Validate(const Json& step) const {
  static const char* known[] = {"start_level", "at",    "wait",       "tap",        "use",     "drag",
                                "shake",       "accel", "background", "wait_until", "capture", "expect"};
  if (!step.is_object() || step.empty()) throw Invalid{"a step must be an object: " + step.dump()};
  const std::string kind = step.begin().key();
  for (const char* k : known)
    if (kind == k) return;
  throw Invalid{"unknown step \"" + kind + "\""};
}

engine::Node* Runner::Need(const Json& selector, const char* action) {
  const Selector s = ParseSelector(selector);
  engine::Node* node = Resolve(s);
  if (!node) Fail(std::string(action) + ": nothing found for " + s.Describe());
  return node;
}

void Runner::StartLevel(int index) {
  if (!m_player->WaitUntil([] { return IsWindowOpen("Window_Game"); }, 20)) {
    Fail("start_level: the game window never opened");
    return;
  }
  m_player->Seconds(1);  // the main screen's fly-in
  auto* window = game::WindowManager::Instance()->GetWindow<game::Window_Game>(game::WindowName::Window_Game);
  for (int guard = 0; guard < 60 && window->LevelIndex() != index; ++guard) {
    const size_t arrow = window->LevelIndex() < index ? 0 : 1;  // 0 next, 1 previous
    engine::Node* node = arrow < window->m_NextPrevs.size() && window->m_NextPrevs[arrow]
                             ? window->m_NextPrevs[arrow]->GetNode()
                             : nullptr;
    if (!node || !node->ActiveInHierarchy()) break;
    TapNode(*node, "start_level");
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
  if (!m_player->WaitUntil([this] { return m_watch.LevelRunning(); }, 5)) Fail("start_level: no level started");
}

bool Runner::Holds(const Json& c) {
  if (!c.is_object() || c.size() != 1) throw Invalid{"not a condition: " + c.dump()};
  if (c.contains("window_open")) return IsWindowOpen(Text(c, "window_open"));
  if (c.contains("in_bag")) {
    const std::string item = Text(c, "in_bag");
    for (const auto& i : BagItems())
      if (i == item) return true;
    return false;
  }
  if (c.contains("level_time")) return m_watch.LevelTime() >= Number(c, "level_time");
  if (c.contains("hittable")) {
    engine::Node* node = Resolve(ParseSelector(c["hittable"]));
    if (!node || !Player::OnScreen(*node)) return false;
    // A tap reaches it when the topmost element under its centre is it or lies inside it.
    const auto hits = engine::RaycastAll(Player::ScreenPointOf(*node));
    return !hits.empty() && hits.front()->IsDescendantOf(node);
  }
  throw Invalid{"not a condition: " + c.dump()};
}

void Runner::Expect(const Json& e) {
  if (!e.is_object()) throw Invalid{"\"expect\" must be an object"};
  auto listOf = [](const std::vector<std::string>& v) { return Json(v).dump(); };
  for (const auto& [key, want] : e.items()) {
    if (key == "result") {
      const std::string shown = ResultShown();
      if (shown != want.get<std::string>()) Fail("result: expected " + want.dump() + ", shown \"" + shown + "\"");
    } else if (key == "achievements" || key == "no_achievements") {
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
      if (wantSteps != m_watch.Steps())
        Fail("steps: expected " + want.dump() + ", marked " + Json(m_watch.Steps()).dump());
    } else if (key == "bag") {
      if (Strings(want) != BagItems()) Fail("bag: expected " + want.dump() + ", holds " + listOf(BagItems()));
    } else if (key == "window_open") {
      for (const auto& w : Strings(want))
        if (!IsWindowOpen(w)) Fail("window_open: " + w + " is not open (open: " + listOf(OpenWindows()) + ")");
    } else if (key == "saved") {
      for (const auto& [k, v] : want.items()) {
        bool found = false;
        const std::string value = Saved(k, &found);
        if (v.is_null() ? found : (!found || value != v.get<std::string>()))
          Fail("saved " + k + ": expected " + v.dump() + ", " + (found ? "\"" + value + "\"" : "missing"));
      }
    } else if (key == "errors") {
      if (m_errors != want.get<int>()) Fail("errors: expected " + want.dump() + ", logged " + std::to_string(m_errors));
    } else {
      throw Invalid{"unknown expectation \"" + key + "\""};
    }
  }
}

void Runner::RunStep(const Json& step) {
  const std::string kind = step.begin().key();
  const Json& arg = step.begin().value();
  if (kind == "start_level") {
    StartLevel(arg.get<int>());
  } else if (kind == "at") {
    const double t = arg.get<double>();
    if (!m_player->WaitUntil([&] { return m_watch.LevelTime() >= t - 1e-6; }, t + 600))
      Fail("at " + arg.dump() + ": the level time never got there");
  } else if (kind == "wait") {
    m_player->Seconds(arg.get<double>());
  } else if (kind == "tap") {
    if (engine::Node* node = Need(arg, "tap")) TapNode(*node, "tap");
  } else if (kind == "use") {
    engine::Node* slot = Need(Json{{"slot", arg.get<std::string>()}}, "use");
    if (slot) TapNode(*slot, "use");
    if (engine::Node* target = slot ? Need(step["on"], "use ... on") : nullptr) TapNode(*target, "use ... on");
  } else if (kind == "drag") {
    engine::Node* slot = Need(Json{{"slot", arg.get<std::string>()}}, "drag");
    engine::Node* target = slot ? Need(step["to"], "drag ... to") : nullptr;
    if (slot && target && !m_player->Drag(*slot, *target)) Fail("drag: the slot or its target is off the screen");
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
    m_player->Frames(1);
  } else if (kind == "expect") {
    Expect(arg);
  }
}

int Runner::Run(Json& report) {
  if (!m_scenario.is_object()) throw Invalid{"a scenario must be an object"};
  if (!m_scenario.contains("steps") || !m_scenario["steps"].is_array()) throw Invalid{"\"steps\" must be a list"};
  for (const auto& step : m_scenario["steps"]) Validate(step);
  ApplySetup(m_options);

  const int subscription = engine::Log::Subscribe([this](const engine::LogMessage& m) {
    if (m.type == engine::LogType::Error || m.type == engine::LogType::Exception || m.type == engine::LogType::Assert)
      ++m_errors;
  });
  m_session = std::make_unique<GameSession>(m_options);
  WriteSave();
  m_player = std::make_unique<Player>(*m_session);
  m_player->SetFrameObserver([this] { m_watch.Sample(); });

  for (const auto& step : m_scenario["steps"]) {
    RunStep(step);
    if (!m_failed.empty()) break;  // later steps would act on a game gone astray
  }
  if (m_failed.empty() && m_scenario.contains("expect")) Expect(m_scenario["expect"]);

  std::vector<std::string> granted;
  for (int level = 0; level <= game::Window_Game::m_LevelMax; ++level)
    for (int a = 0; a < 3; ++a) {
      const std::string key = "L" + std::to_string(level) + "A" + std::to_string(a);
      if (Saved(key) == "True") granted.push_back(key);
    }
  bool found = false;
  const std::string levelNow = Saved(game::AppConst::KeyLevelNow, &found);
  report["passed"] = m_failed.empty();
  report["failed"] = m_failed;
  report["result"] = ResultShown();
  report["achievements"] = granted;
  report["LevelNow"] = found ? std::atoi(levelNow.c_str()) : 0;
  report["level"] = m_watch.LevelName();
  report["steps"] = m_watch.Steps();
  report["game_time"] = m_watch.LevelTime();
  report["frames"] = m_session->FrameCount();
  report["errors"] = m_errors;
  m_player.reset();
  m_session.reset();
  engine::Log::Unsubscribe(subscription);
  return m_failed.empty() ? 0 : 1;
}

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

int RunScenarioFile(const AppOptions& options) {
  Json report;
  report["scenario"] = options.scenarioPath;
  int code = 2;
  try {
    std::ifstream in(options.scenarioPath, std::ios::binary);
    if (!in) throw Invalid{"cannot read " + options.scenarioPath};
    std::stringstream text;
    text << in.rdbuf();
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
  }
  Emit(report, options.reportPath);
  return code;
}

}  // namespace app
