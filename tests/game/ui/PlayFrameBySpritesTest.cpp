// Frame orders, delays, repeats and end actions of the sprite-frame
// animation, on game time and on real time.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/ui/Image.h"
#include "game/services/PlayFrameBySprites.h"
#include "tests/game/ui/UiTestFixture.h"

namespace game {
namespace {

// One change of the picture. The time is kept in whole frames, so expected lists compare exactly
// without a tolerance.
struct Shown {
  int at;  // frames (of 1/60 s) after the node was shown
  std::string frame;
  bool operator==(const Shown&) const = default;
};

// Lets GoogleTest print a mismatch readably, such as f1@7.
std::ostream& operator<<(std::ostream& out, const Shown& s) { return out << s.frame << "@" << s.at; }

// Builds figures from JSON and logs what they show frame by frame, so a test compares a whole run
// with a list.
class PlayFrameBySpritesTest : public uitest::UiTest {
 protected:
  // An active figure animated by the given fields, over frames f0, f1, ...
  engine::Node* Figure(const std::string& fields, int frames, bool active = true) {
    std::string list;
    // Three frames give "f0", "f1", "f2". The fields follow after a comma, so they must hold at
    // least one JSON member.
    for (int i = 0; i < frames; ++i) list += (i ? ", \"f" : "\"f") + std::to_string(i) + "\"";
    return Make(R"({"name": "Figure", "active": )" + std::string(active ? "true" : "false") +
                R"(, "components": [{"type": "Image"}, {"type": "PlayFrameBySprites", "fields": {"m_SpriteList": [)" +
                list + "], " + fields + "}}]}");
  }
  // Runs until `until` seconds after the start and notes every change of the shown frame.
  std::vector<Shown> Watch(engine::Node* figure, double until) {
    std::vector<Shown> seen;
    // A handle, not a plain pointer: an end action may destroy the figure during the watch, and
    // the handle then turns false and ends the loop.
    engine::Handle<engine::Image> image = figure->GetComponent<engine::Image>();
    const double start = RealNow();
    // The picture shown at the outset is not noted, only changes from it.
    std::string last = image->SpriteName();
    // The tiny margin keeps rounding in the summed frame times from adding one frame too many.
    // Unlike RunUntil, the limit counts from this call.
    while (RealNow() + 1e-9 < start + until && image) {
      Frames(1);
      if (image && image->SpriteName() != last) {
        last = image->SpriteName();
        // Seconds times 60, rounded, gives the frame number: 0.1167 s becomes 7.
        seen.push_back({static_cast<int>(std::lround((RealNow() - start) * 60)), last});
      }
    }
    return seen;
  }
  static std::vector<std::string> Names(const std::vector<Shown>& seen) {
    std::vector<std::string> out;
    for (const Shown& s : seen) out.push_back(s.frame);
    return out;
  }
};

TEST_F(PlayFrameBySpritesTest, ForwardCyclesWithALoopDelayThenRunsTheEndAction) {
  engine::Node* figure = Figure(R"("m_PlaySpd": 0.1, "m_LoopDelay": 0.5, "m_RepeatTime": 2, "m_EndType": 1)", 3);
  const std::vector<Shown> seen = Watch(figure, 2);
  // The start delay of 0 s lasts one frame; each frame stays 6 frames (0.1 s),
  // and the loop delay adds 30 (0.5 s) after the last frame of a cycle.
  const std::vector<Shown> expected{{1, "f0"}, {7, "f1"}, {13, "f2"}, {49, "f0"}, {55, "f1"}, {61, "f2"}};
  EXPECT_EQ(seen, expected);
  // End type 1 hides the node and does not destroy it, so the figure can still be asked.
  EXPECT_FALSE(figure->ActiveSelf());
}

TEST_F(PlayFrameBySpritesTest, TheEndComesAfterTheLastCycleAndItsLoopDelay) {
  // Two cycles of 3 * 6 + 30 = 48 frames make 96, which is 1.6 s; the one-frame start delay puts
  // the end at frame 97.
  engine::Node* figure = Figure(R"("m_PlaySpd": 0.1, "m_LoopDelay": 0.5, "m_RepeatTime": 2, "m_EndType": 1)", 3);
  // 1.6 s after the one-frame start delay.
  RunUntil(1.6);
  EXPECT_TRUE(figure->ActiveSelf());
  RunUntil(1.6 + 1.0 / 60);
  EXPECT_FALSE(figure->ActiveSelf());
}

TEST_F(PlayFrameBySpritesTest, PingPongTurnsAtBothEndsAndCountsEachTurn) {
  struct Case {
    const char* name;
    int repeat;
    std::vector<std::string> frames;
  };
  // A turn is one sweep in one direction, and the frame at which it reverses is not shown twice:
  // four frames give 4, then 3 more for each further turn.
  const Case cases[] = {
      {"one turn ends on the last frame", 1, {"f0", "f1", "f2", "f3"}},
      {"two turns end on the first frame", 2, {"f0", "f1", "f2", "f3", "f2", "f1", "f0"}},
      {"three turns go on after the loop delay", 3, {"f0", "f1", "f2", "f3", "f2", "f1", "f0", "f1", "f2", "f3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Node* figure = Figure(R"("m_PlayType": 1, "m_PlaySpd": 0.1, "m_LoopDelay": 0.3, "m_EndType": 2,
                                      "m_RepeatTime": )" +
                                      std::to_string(c.repeat),
                                  4);
    // End type 2 destroys the node, so only a handle may be asked about it afterwards.
    engine::Handle<engine::Node> handle = figure;
    // 3 s outlasts the longest case, ten frames of 0.1 s and its delays.
    const std::vector<Shown> seen = Watch(figure, 3);
    EXPECT_EQ(Names(seen), c.frames);
    EXPECT_FALSE(handle) << "destroyed at the end";
  }
}

TEST_F(PlayFrameBySpritesTest, PingPongWaitsTheLoopDelayAtTheFirstFrame) {
  engine::Node* figure = Figure(R"("m_PlayType": 1, "m_PlaySpd": 0.1, "m_LoopDelay": 0.3, "m_StartDelay": 0.5)", 3);
  // The first frame holds for its own 6 frames plus 18 of loop delay, so f1 follows at 54 + 24 =
  // 78. The watch stops at 1.55 s, before the next f0 is due at frame 96.
  const std::vector<Shown> seen = Watch(figure, 1.55);
  // 0.5 s of start delay, 0.1 s a frame; back at f0 the loop delay of 0.3 s comes first.
  const std::vector<Shown> expected{{30, "f0"}, {36, "f1"}, {42, "f2"}, {48, "f1"},
                                    {54, "f0"}, {78, "f1"}, {84, "f2"}, {90, "f1"}};
  EXPECT_EQ(seen, expected);
}

TEST_F(PlayFrameBySpritesTest, NoRepeatsShowsNoFrameAndEndsAfterTheStartDelay) {
  engine::Node* figure = Figure(R"("m_PlaySpd": 0.1, "m_StartDelay": 0.25, "m_RepeatTime": 0, "m_EndType": 1)", 3);
  // The start delay of 0.25 s is 15 frames; this stops after 14, with the end still one frame
  // away.
  const std::vector<Shown> seen = Watch(figure, 0.23);
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(figure->ActiveSelf());
  RunUntil(0.25);
  EXPECT_FALSE(figure->ActiveSelf());
  EXPECT_EQ(figure->GetComponent<engine::Image>()->SpriteName(), "");
}

TEST_F(PlayFrameBySpritesTest, GameTimeFreezesAtTimeScaleZeroWhileRealTimeRunsOn) {
  engine::Node* gameTime = Figure(R"("m_PlaySpd": 0.1)", 3);
  engine::Node* realTime = Figure(R"("m_PlaySpd": 0.1, "m_RealTime": true)", 3);
  // The first frame appears even at time scale 0, because a start delay of 0 s only waits for one
  // frame.
  engine::Clock::Instance().SetTimeScale(0);
  RunUntil(0.15);
  EXPECT_EQ(gameTime->GetComponent<engine::Image>()->SpriteName(), "f0");
  EXPECT_EQ(realTime->GetComponent<engine::Image>()->SpriteName(), "f1");
  engine::Clock::Instance().SetTimeScale(1);
  // Since 0.15 s the game clock has run for about 0.12 s, enough for one step of 0.1 s. The
  // real-time figure is one frame further on.
  RunUntil(0.27);
  EXPECT_EQ(gameTime->GetComponent<engine::Image>()->SpriteName(), "f1");
  EXPECT_EQ(realTime->GetComponent<engine::Image>()->SpriteName(), "f2");
}

TEST_F(PlayFrameBySpritesTest, ShowingTheNodeAgainRestartsFromTheFirstFrame) {
  engine::Node* figure = Figure(R"("m_PlaySpd": 0.1)", 4);
  auto* image = figure->GetComponent<engine::Image>();
  // Frame 15 lies between f2 at 13 and the next change at 19.
  RunUntil(0.25);
  EXPECT_EQ(image->SpriteName(), "f2");
  figure->SetActive(false);
  RunUntil(0.5);
  EXPECT_EQ(image->SpriteName(), "f2") << "hidden, the animation stopped";
  figure->SetActive(true);
  const std::vector<Shown> seen = Watch(figure, 0.25);
  // The same times as a fresh start. A run left over from before the hiding would add changes of
  // its own to this list.
  const std::vector<Shown> expected{{1, "f0"}, {7, "f1"}, {13, "f2"}};
  EXPECT_EQ(seen, expected) << "one fresh run, the old one gone";
}

TEST_F(PlayFrameBySpritesTest, StopKeepsTheFrameAndAnInactiveFigureWaitsForItsShowing) {
  engine::Node* figure = Figure(R"("m_PlaySpd": 0.1)", 3);
  RunUntil(0.15);
  figure->GetComponent<PlayFrameBySprites>()->Stop();
  // Long enough for several more steps, had Stop not ended the run.
  RunUntil(0.5);
  EXPECT_EQ(figure->GetComponent<engine::Image>()->SpriteName(), "f1");

  // Created inactive. An active figure would show f0 after one frame, well within the 0.2 s that
  // follow.
  engine::Node* hidden = Figure(R"("m_PlaySpd": 0.1)", 3, false);
  RunUntil(0.7);
  EXPECT_EQ(hidden->GetComponent<engine::Image>()->SpriteName(), "");
}

}  // namespace
}  // namespace game
