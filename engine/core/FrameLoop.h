#pragma once
// One frame, in one fixed order. Engine modules hook their work into a phase;
// hooks within a phase run in the order they were added.
#include <functional>
#include <vector>

namespace engine {

enum class Phase {
  PollEvents,        // platform events: touch/mouse, keys, focus, accelerometer
  PlatformMessages,  // queued bridge messages, delivered on the main thread
  UIEvents,          // pointer down, up, click, drag, exit
  Update,            // component Update, creation order
  Tasks,             // task resumption
  Tweens,            // tween step
  LateUpdate,
  Layout,      // pending layout rebuilds
  Render,      // skipped headless unless a capture is pending
  EndOfFrame,  // capture written synchronously
  Destroy,     // deferred destruction
  Count
};

class FrameLoop {
 public:
  static FrameLoop& Instance();

  using Hook = std::function<void()>;
  int Add(Phase phase, Hook hook);
  void Remove(int id);

  // Runs one frame of rawDelta seconds: clock, then every phase in order.
  void RunFrame(double rawDelta);
  // Only phases that do not need a display: used by tests.
  void RunPhase(Phase phase);

  // Asks the loop owner to stop after this frame.
  void RequestQuit() { m_quit = true; }
  bool QuitRequested() const { return m_quit; }
  void ClearQuit() { m_quit = false; }

  // Work to run once at the end of the current frame (after rendering).
  void AtEndOfFrame(Hook hook) { m_endOfFrame.push_back(std::move(hook)); }

 private:
  struct Entry {
    int id;
    Phase phase;
    Hook hook;
  };
  std::vector<Entry> m_entries;
  std::vector<Hook> m_endOfFrame;
  int m_nextId = 1;
  bool m_quit = false;
};

}  // namespace engine
