// The save writer's thread against a disk that is slow, or stalled on purpose.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "game/data/SaveWriter.h"

namespace game {
namespace {

using Writes = std::vector<std::pair<std::string, std::string>>;  // file, bytes: in the order written

// Keeps every write in memory; can hold the first one until told to go on,
// and take a while over each.
class FakeDisk {
 public:
  std::chrono::microseconds maxDelay{0};

  SaveWriter::WriteFunction Function() {
    return [this](const std::filesystem::path& path, std::string_view bytes, std::string&) {
      if (m_holdFirst && !std::exchange(m_heldOnce, true)) {
        m_held.set_value();
        m_go.get_future().wait();
      }
      if (maxDelay.count() > 0)
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int64_t>(
            0, maxDelay.count())(m_random)));  // the writer's thread is the only user of m_random
      std::lock_guard lock(m_mutex);
      m_writes.emplace_back(path.string(), std::string(bytes));
      return true;
    };
  }
  // The first write waits inside the disk until Release.
  void HoldFirstWrite() { m_holdFirst = true; }
  void WaitUntilHeld() { m_held.get_future().wait(); }
  void Release() { m_go.set_value(); }
  Writes Taken() {
    std::lock_guard lock(m_mutex);
    return m_writes;
  }

 private:
  bool m_holdFirst = false, m_heldOnce = false;
  std::promise<void> m_held, m_go;
  std::mt19937 m_random{11};
  std::mutex m_mutex;
  Writes m_writes;
};

TEST(SaveWriterTest, StalledWriterFinishesItsVersionThenWritesOnlyTheNewestOfEachFile) {
  FakeDisk disk;
  disk.HoldFirstWrite();
  SaveWriter writer(disk.Function());
  writer.HandOver("GameGlobal", "GameGlobal", "v0");
  disk.WaitUntilHeld();
  for (int i = 1; i <= 500; ++i) {
    writer.HandOver("GameGlobal", "GameGlobal", "v" + std::to_string(i));
    writer.HandOver("Other", "Other", "o" + std::to_string(i));
  }
  bool more = false;
  EXPECT_TRUE(writer.TakeOutcomes(more).empty());
  EXPECT_TRUE(more);
  disk.Release();
  writer.Wait();
  EXPECT_EQ(disk.Taken(), (Writes{{"GameGlobal", "v0"}, {"GameGlobal", "v500"}, {"Other", "o500"}}));
  std::vector<std::string> reported;
  for (const SaveWriter::Outcome& outcome : writer.TakeOutcomes(more)) {
    reported.push_back(outcome.name);
    EXPECT_TRUE(outcome.ok);
  }
  EXPECT_FALSE(more);
  EXPECT_EQ(reported, (std::vector<std::string>{"GameGlobal", "GameGlobal", "Other"}));
}

// Many quick hand-overs, a writer that takes its time: per file the versions
// on disk only ever move forward, and the newest is the last one written.
// Waiting, and destroying the writer, both leave the newest on disk.
TEST(SaveWriterTest, VersionsOnDiskOnlyMoveForwardAndEndOnTheNewest) {
  const std::string files[] = {"GameGlobal", "LevelA", "LevelB"};
  for (const bool destroyInsteadOfWaiting : {false, true}) {
    SCOPED_TRACE(destroyInsteadOfWaiting ? "destroyed" : "waited for");
    FakeDisk disk;
    disk.maxDelay = std::chrono::microseconds(300);
    auto writer = std::make_unique<SaveWriter>(disk.Function());
    std::mt19937 random(5);
    std::map<std::string, int> newest;
    size_t outcomes = 0;
    for (int version = 0; version < 3000; ++version) {
      const std::string& file = files[random() % 3];
      writer->HandOver(file, file, std::to_string(version));
      newest[file] = version;
      if (random() % 50 == 0) {
        bool more = false;
        outcomes += writer->TakeOutcomes(more).size();
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 400));
      }
    }
    if (destroyInsteadOfWaiting) {
      writer.reset();
    } else {
      writer->Wait();
      bool more = true;
      outcomes += writer->TakeOutcomes(more).size();
      EXPECT_FALSE(more);
    }
    const Writes writes = disk.Taken();
    if (!destroyInsteadOfWaiting) {
      EXPECT_EQ(outcomes, writes.size());
    }
    std::map<std::string, int> last;
    for (const auto& [file, bytes] : writes) {
      const int version = std::stoi(bytes);
      if (last.contains(file)) {
        EXPECT_LT(last[file], version) << file << " went back";
      }
      last[file] = version;
    }
    EXPECT_EQ(last, newest);
    EXPECT_LT(writes.size(), 3000u) << "a slow disk gets fewer writes than hand-overs";
  }
}

}  // namespace
}  // namespace game
