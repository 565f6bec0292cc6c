/*
 * Animates an image by swapping its sprites from a coroutine. Play starts Run, which waits out the
 * start delay, steps through the frames forward or back and forth, and then applies the end
 * action. All pauses go through Wait, so one flag moves the whole animation between game time and
 * real time.
 */
#include "game/services/PlayFrameBySprites.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"

namespace game {

const engine::TypeInfo& PlayFrameBySprites::StaticType() {
  static const engine::TypeInfo& t = engine::TypeRegistry::Define<PlayFrameBySprites>("PlayFrameBySprites")
                                         .Field("m_SpriteList", &PlayFrameBySprites::m_SpriteList)
                                         .Field("m_PlayType", &PlayFrameBySprites::m_PlayType)
                                         .Field("m_EndType", &PlayFrameBySprites::m_EndType)
                                         .Field("m_PlaySpd", &PlayFrameBySprites::m_PlaySpd)
                                         .Field("m_PlayOnShow", &PlayFrameBySprites::m_PlayOnShow)
                                         .Field("m_StartDelay", &PlayFrameBySprites::m_StartDelay)
                                         .Field("m_LoopDelay", &PlayFrameBySprites::m_LoopDelay)
                                         .Field("m_RepeatTime", &PlayFrameBySprites::m_RepeatTime)
                                         .Field("m_RealTime", &PlayFrameBySprites::m_RealTime)
                                         .Build();
  return t;
}

void PlayFrameBySprites::Awake() {
  m_MyImage = GetNode()->GetComponent<engine::Image>();
  if (!m_MyImage) engine::Log::Error("PlayFrameBySprites: " + GetNode()->Name() + " has no image to animate");
}

void PlayFrameBySprites::OnEnable() {
  if (m_PlayOnShow) Play();
}

void PlayFrameBySprites::Play() { engine::StartTask(*this, Run()); }

// The end action stands at the tail of Run, so stopping early does not bring it about.
void PlayFrameBySprites::Stop() { engine::StopTasks(*this); }

engine::WaitAwaiter PlayFrameBySprites::Wait(double seconds) const {
  return m_RealTime ? engine::RealSeconds(seconds) : engine::Seconds(seconds);
}

// A missing image or an index outside the list leaves the picture as it is, so Run can go on
// without checks of its own.
void PlayFrameBySprites::ShowFrame(int index) {
  if (m_MyImage && index >= 0 && index < static_cast<int>(m_SpriteList.size()))
    m_MyImage->SetSprite(m_SpriteList[index]);
}

void PlayFrameBySprites::ApplyEndAction() {
  switch (m_EndType) {
    case PlayFrameEndType::None: break;
    case PlayFrameEndType::Disable: GetNode()->SetActive(false); break;
    case PlayFrameEndType::Destroy: GetNode()->Destroy(); break;
  }
}

// m_PlaySpd is the time each frame stays, so a larger value plays more slowly. A repeat count of 0
// shows no frame in a playable list and goes straight to the end action.
engine::Task PlayFrameBySprites::Run() {
  co_await Wait(m_StartDelay);
  const int frames = static_cast<int>(m_SpriteList.size());
  if (m_PlayType == PlayFrameType::Forward) {
    // A negative count never reaches 0: the cycles go on until stopped.
    for (int n = m_RepeatTime; n != 0; n = n > 0 ? n - 1 : n) {
      for (int j = 0; j < frames; ++j) {
        ShowFrame(j);
        co_await Wait(m_PlaySpd);
      }
      // Also waited after the last cycle: 3 frames of 0.1 s and a loop delay of 0.5 s make 0.8 s
      // before the end action.
      co_await Wait(m_LoopDelay);
    }
  } else if (m_PlayType == PlayFrameType::PingPong && frames < 2) {
    // Turning needs two frames; with fewer, show what there is and end.
    engine::Log::Warning("PlayFrameBySprites: " + GetNode()->Name() + " plays back and forth with fewer than 2 frames");
    ShowFrame(0);
  } else if (m_PlayType == PlayFrameType::PingPong) {
    // A turn is counted at either end, not per round trip. With 3 frames and a count of 2 the
    // order is 0, 1, 2, 1, 0.
    int direction = 1, index = 0, turns = m_RepeatTime;
    while (turns != 0) {
      ShowFrame(index);
      index += direction;
      if (index > frames - 1) {
        direction = -direction;
        // Index 3 of 3 frames becomes 1, so the end frame is not shown twice; the other end turns
        // -1 into 1 in the same way.
        index -= 2;
        if (turns > 0) --turns;
        co_await Wait(m_PlaySpd);
      } else if (index < 0) {
        direction = -direction;
        index += 2;
        if (turns > 0) --turns;
        // The loop delay applies only at the first frame, once per round trip.
        co_await Wait(m_LoopDelay);
        co_await Wait(m_PlaySpd);
      } else {
        co_await Wait(m_PlaySpd);
      }
    }
  }
  // Must stay last, since it may destroy the node this component sits on.
  ApplyEndAction();
}

}  // namespace game
