#pragma once
// Reads the state of the running game for scenarios and tests: the running
// level, the bag, the open windows, what the result window shows, the save.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace app {

engine::Node* RunningLevelNode();                      // nullptr on the main screen
engine::Node* PopUpRoot();                             // the parent of the running level's pop-ups
engine::Node* BagSlotOf(const std::string& itemName);  // the first busy slot holding the item
std::vector<std::string> BagItems();                   // in the order they came
std::vector<std::string> OpenWindows();                // by window name
bool IsWindowOpen(const std::string& windowName);
// "success" or "failure" while the result window shows one, else "none".
std::string ResultShown();
// The saved value, or nullptr-like empty with found = false.
std::string Saved(const std::string& key, bool* found = nullptr);

// Follows the running level from frame to frame: when it opened (in game
// time), which of its steps are marked, its name. Call once per frame.
class LevelWatch {
 public:
  void Sample();
  bool LevelRunning() const { return m_running; }
  double LevelTime() const;  // game seconds since the running (or last) level opened
  const std::string& LevelName() const { return m_name; }
  const std::vector<int>& Steps() const { return m_steps; }  // of the running (or last) level

 private:
  uint64_t m_levelSerial = 0;  // creation serial of the level component
  bool m_running = false;
  double m_openedAt = 0;
  std::string m_name;
  std::vector<int> m_steps;
};

}  // namespace app
