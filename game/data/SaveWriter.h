#pragma once
// Writes the save files on a thread of its own, so a frame that saves pays
// only for making the bytes, never for the disk.
//
// Per file only the newest version handed over is written: a version still
// waiting when a newer one arrives is dropped, a version being written is
// finished first. One thread writes the versions one after another, so a file
// on disk only ever moves forward, from one complete version to a newer one.
//
// Not fork-safe: a process forks only while no writer exists (a child would
// wait forever for a thread it does not have).
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace game {

class SaveWriter {
 public:
  // Replaces the file at path with bytes, whole or not at all; false, with the reason in error, when it could not.
  using WriteFunction =
      std::function<bool(const std::filesystem::path& path, std::string_view bytes, std::string& error)>;

  struct Outcome {
    std::string name;
    bool ok = false;
    std::string error;  // why it failed
  };

  // Starts the thread; every write goes through write, called on that thread only.
  explicit SaveWriter(WriteFunction write);
  // Writes every version still waiting, then stops the thread.
  ~SaveWriter();
  SaveWriter(const SaveWriter&) = delete;
  SaveWriter& operator=(const SaveWriter&) = delete;

  // The complete new bytes of the file called name, to be written to path; returns at once.
  void HandOver(const std::string& name, std::filesystem::path path, std::string bytes);
  // The outcomes of the writes finished since the last call, in the order
  // they finished; more is true while versions handed over are still to be
  // written or being written.
  std::vector<Outcome> TakeOutcomes(bool& more);
  // Blocks until every version handed over so far is written or has failed.
  void Wait();

 private:
  struct Version {
    std::filesystem::path path;
    std::string bytes;
  };
  void Run();

  const WriteFunction m_write;
  std::mutex m_mutex;
  std::condition_variable m_wake;                         // a version arrived, or the writer is to stop
  std::condition_variable m_done;                         // a write finished
  std::deque<std::string> m_order;                        // names waiting, oldest hand-over first
  std::map<std::string, Version, std::less<>> m_waiting;  // the newest version of each waiting name
  std::vector<Outcome> m_outcomes;
  bool m_writing = false;
  bool m_stop = false;
  std::thread m_thread;  // last: it starts once everything above exists
};

}  // namespace game
