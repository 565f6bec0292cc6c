// The save file's bytes, its atomic replacement and the handling of damage.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <thread>

#include "game/data/Base64.h"
#include "game/data/FileManager.h"
#include "tests/game/support/GameFixture.h"

namespace game {
namespace {

const std::string kMark = "\xEF\xBB\xBF";

class FileManagerTest : public gametest::GameFixture {};

TEST_F(FileManagerTest, FileHoldsTheMarkThenBase64AndReadsBackWithOrWithoutTheMark) {
  const std::string text = R"({"keys":["Language"],"values":["3"]})";
  ASSERT_TRUE(FileManager::WriteFile("GameGlobal", text));
  EXPECT_EQ(ReadBytes("GameGlobal"), kMark + "eyJrZXlzIjpbIkxhbmd1YWdlIl0sInZhbHVlcyI6WyIzIl19");
  EXPECT_EQ(FileManager::ReadFile("GameGlobal"), text);
  WriteBytes("GameGlobal", EncodeBase64(text));  // no mark
  EXPECT_EQ(FileManager::ReadFile("GameGlobal"), text);
  EXPECT_EQ(DataFolderNames(), std::vector<std::string>{"GameGlobal"});  // no temp file is left
}

TEST_F(FileManagerTest, RoundTripsEmptyAndNonAsciiTextAndTruncatesOnRewrite) {
  ASSERT_TRUE(FileManager::WriteFile("GameGlobal", ""));
  EXPECT_EQ(ReadBytes("GameGlobal"), kMark);
  EXPECT_EQ(FileManager::ReadFile("GameGlobal"), "");
  const std::string mixed = "Größe 大小 크기 ✓";
  ASSERT_TRUE(FileManager::WriteFile("GameGlobal", mixed + mixed + mixed));
  ASSERT_TRUE(FileManager::WriteFile("GameGlobal", mixed));
  EXPECT_EQ(FileManager::ReadFile("GameGlobal"), mixed);
  EXPECT_TRUE(errors.empty());
}

TEST_F(FileManagerTest, MissingAndZeroByteFilesReadAsEmptyWithoutALogLine) {
  EXPECT_EQ(FileManager::ReadFile("GameGlobal"), "");
  FileManager::DeleteFile("GameGlobal");
  WriteBytes("GameGlobal", "");
  EXPECT_EQ(FileManager::ReadFile("GameGlobal"), "");
  EXPECT_TRUE(errors.empty());
  FileManager::DeleteFile("GameGlobal");
  EXPECT_TRUE(DataFolderNames().empty());
}

TEST_F(FileManagerTest, FailedWriteReturnsFalseLogsAndKeepsTheOldFile) {
  ASSERT_TRUE(FileManager::WriteFile("GameGlobal", "old"));
  std::filesystem::create_directory(DataFile("GameGlobal.tmp"));  // the temp file cannot be created
  EXPECT_FALSE(FileManager::WriteFile("GameGlobal", "new"));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("GameGlobal.tmp"), std::string::npos) << errors[0];
  EXPECT_EQ(FileManager::ReadFile("GameGlobal"), "old");
}

TEST_F(FileManagerTest, NonBase64FileIsKeptAsideUnderAFreshName) {
  WriteBytes("GameGlobal", kMark + "not base64!");
  EXPECT_EQ(FileManager::ReadFile("GameGlobal"), "");
  WriteBytes("GameGlobal", kMark + "also @ broken");
  EXPECT_EQ(FileManager::ReadFile("GameGlobal"), "");
  EXPECT_EQ(DataFolderNames(), (std::vector<std::string>{"GameGlobal.corrupt", "GameGlobal.corrupt.1"}));
  EXPECT_EQ(ReadBytes("GameGlobal.corrupt"), kMark + "not base64!");  // earlier damage is not overwritten
  EXPECT_EQ(ReadBytes("GameGlobal.corrupt.1"), kMark + "also @ broken");
  EXPECT_EQ(errors.size(), 2u);
}

// What cannot be read as a save is moved aside, with one line that names the
// file and the reason; the game reads defaults and its next write is a fresh
// file, never a write over the old thing. None of these may block or throw.
TEST_F(FileManagerTest, UnreadableSaveIsMovedAsideWithOneLineNamingItAndWhy) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> plant;
    const char* reason;
  };
  const Case cases[] = {
      {"a folder", [](const auto& p) { std::filesystem::create_directories(p / "inside"); }, "Is a directory"},
      {"a FIFO", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "not a regular file"},
      {"a link to an endless device", [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); },
       "not a regular file"},
      {"a huge file",
       [](const auto& p) {
         std::ofstream(p).put('x');
         std::filesystem::resize_file(p, 1ull << 30);  // sparse: no disk is used
       },
       "too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(m_data);
    std::filesystem::create_directories(m_data);
    errors.clear();
    c.plant(DataFile("GameGlobal"));
    EXPECT_EQ(FileManager::ReadFile("GameGlobal"), "");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(DataFile("GameGlobal").string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("kept as GameGlobal.corrupt"), std::string::npos) << errors[0];
    ASSERT_TRUE(FileManager::WriteFile("GameGlobal", "fresh"));
    EXPECT_EQ(FileManager::ReadFile("GameGlobal"), "fresh");
    EXPECT_EQ(DataFolderNames(), (std::vector<std::string>{"GameGlobal", "GameGlobal.corrupt"}));
  }
}

// Sets or clears the immutable flag, which even root cannot write through;
// false where the file system or the capabilities do not allow it.
bool SetImmutable(const std::filesystem::path& path, bool on) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
  ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  ::close(fd);
  return ok;
}

TEST_F(FileManagerTest, SaveThatCanNeitherBeReadNorMovedIsNeverWrittenOver) {
  const auto save = DataFile("GameGlobal");
  std::filesystem::create_directories(save / "progress");
  if (!SetImmutable(save, true)) GTEST_SKIP() << "the immutable flag is not available here";
  bool saving = true;
  int told = 0;
  FileManager::SetSavingListener([&](bool s) { saving = s, ++told; });
  EXPECT_EQ(FileManager::ReadFile("GameGlobal"), "");
  EXPECT_FALSE(FileManager::WriteFile("GameGlobal", "defaults"));
  EXPECT_FALSE(FileManager::WriteFile("GameGlobal", "more"));
  SetImmutable(save, false);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("progress is not saved in this run"), std::string::npos) << errors[0];
  EXPECT_TRUE(std::filesystem::is_directory(save / "progress"));
  EXPECT_EQ(DataFolderNames(), std::vector<std::string>{"GameGlobal"});
  EXPECT_FALSE(saving);
  EXPECT_EQ(told, 1);
}

// A link or a hard link planted as the temp file must not carry the write to
// the file it points at.
TEST_F(FileManagerTest, TempFilePlantedAsALinkIsReplacedNotFollowed) {
  const auto victim = m_root / "victim";
  const std::function<void()> plants[] = {
      [&] { std::filesystem::create_symlink(victim, DataFile("GameGlobal.tmp")); },
      [&] { std::filesystem::create_hard_link(victim, DataFile("GameGlobal.tmp")); },
  };
  for (const auto& plant : plants) {
    std::ofstream(victim) << "someone else's file";
    std::filesystem::remove(DataFile("GameGlobal.tmp"));
    plant();
    ASSERT_TRUE(FileManager::WriteFile("GameGlobal", "progress"));
    EXPECT_EQ(FileManager::ReadFile("GameGlobal"), "progress");
    std::ifstream in(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "someone else's file");
    EXPECT_EQ(DataFolderNames(), std::vector<std::string>{"GameGlobal"});
    std::filesystem::remove(victim);
  }
}

TEST_F(FileManagerTest, FailingSavesLogOneLineAndOneMoreWhenSavingWorksAgain) {
  std::vector<bool> heard;
  FileManager::SetSavingListener([&](bool saving) { heard.push_back(saving); });
  std::filesystem::create_directories(DataFile("GameGlobal.tmp") / "blocker");
  for (int i = 0; i < 15; ++i) EXPECT_FALSE(FileManager::WriteFile("GameGlobal", "try " + std::to_string(i)));
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_TRUE(FileManager::SavingFails());
  std::filesystem::remove_all(DataFile("GameGlobal.tmp"));
  EXPECT_TRUE(FileManager::WriteFile("GameGlobal", "works"));
  EXPECT_TRUE(FileManager::WriteFile("GameGlobal", "still works"));
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_EQ(CountLogs("saving " + DataFile("GameGlobal").string() + " works again"), 1u);
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
  EXPECT_FALSE(FileManager::SavingFails());
}

// A write handed over in a frame is reported at the end of a later frame, on
// the main thread: the notice the player sees is drawn there.
TEST_F(FileManagerTest, BackgroundWriteIsReportedOnTheMainThreadAtAFramesEnd) {
  std::vector<std::pair<bool, std::thread::id>> heard;
  FileManager::SetSavingListener([&](bool saving) { heard.emplace_back(saving, std::this_thread::get_id()); });
  auto framesUntilHeard = [&](size_t count) {
    for (int frame = 0; frame < 2000 && heard.size() < count; ++frame) {
      Frames(1);
      if (heard.size() < count) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  };
  std::filesystem::create_directories(DataFile("GameGlobal.tmp") / "blocker");
  FileManager::WriteFileInBackground("GameGlobal", "lost");
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(heard.empty() && errors.empty()) << "reported before a frame ended";
  framesUntilHeard(1);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0], std::pair(false, std::this_thread::get_id()));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("GameGlobal.tmp"), std::string::npos) << errors[0];
  EXPECT_TRUE(FileManager::SavingFails());

  std::filesystem::remove_all(DataFile("GameGlobal.tmp"));
  FileManager::WriteFileInBackground("GameGlobal", "kept");
  framesUntilHeard(2);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[1], std::pair(true, std::this_thread::get_id()));
  EXPECT_EQ(CountLogs("saving " + DataFile("GameGlobal").string() + " works again"), 1u);
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_EQ(FileManager::ReadFile("GameGlobal"), "kept");
}

// Reading, deleting and moving a file aside come after every write handed
// over before them: none may see an older file, or have a write land after it.
TEST_F(FileManagerTest, FileOperationsComeAfterTheWritesHandedOverBeforeThem) {
  for (int i = 0; i < 30; ++i) {
    FileManager::WriteFileInBackground("GameGlobal", "version " + std::to_string(i));
    ASSERT_EQ(FileManager::ReadFile("GameGlobal"), "version " + std::to_string(i));
  }
  FileManager::WriteFileInBackground("GameGlobal", "deleted");
  FileManager::DeleteFile("GameGlobal");
  FileManager::FinishWrites();
  EXPECT_TRUE(DataFolderNames().empty());

  FileManager::WriteFileInBackground("GameGlobal", "kept aside");
  ASSERT_TRUE(FileManager::KeepAside("GameGlobal", "a test"));
  FileManager::FinishWrites();
  EXPECT_EQ(DataFolderNames(), std::vector<std::string>{"GameGlobal.corrupt"});
  EXPECT_EQ(ReadBytes("GameGlobal.corrupt"), kMark + EncodeBase64("kept aside"));
}

// A writer killed between writing the temp file and the rename leaves that
// temp file behind; the save itself must still be the old one.
TEST_F(FileManagerTest, KillBeforeTheRenameLeavesTheOldFileIntact) {
  ASSERT_TRUE(FileManager::WriteFile("GameGlobal", "old progress"));
  WriteBytes("GameGlobal.tmp", kMark + EncodeBase64("new prog").substr(0, 5));
  EXPECT_EQ(FileManager::ReadFile("GameGlobal"), "old progress");
  ASSERT_TRUE(FileManager::WriteFile("GameGlobal", "new progress"));
  EXPECT_EQ(FileManager::ReadFile("GameGlobal"), "new progress");
  EXPECT_EQ(DataFolderNames(), std::vector<std::string>{"GameGlobal"});
}

// The real thing: a child process rewrites the file as fast as it can and is
// killed with SIGKILL at random moments; the file is always old or new, whole.
TEST_F(FileManagerTest, WriterKilledAtRandomMomentsAlwaysLeavesACompleteFile) {
  const std::string old(600, 'o');
  std::mt19937 random(7);
  int partialStates = 0;
  for (int round = 0; round < 40; ++round) {
    ASSERT_TRUE(FileManager::WriteFile("GameGlobal", old));
    FileManager::Reset();  // no writer thread at the fork: the child starts its own
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int i = 0;; ++i) FileManager::WriteFile("GameGlobal", std::string(600, static_cast<char>('a' + i % 26)));
    }
    usleep(std::uniform_int_distribution<int>(0, 3000)(random));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    const std::string read = FileManager::ReadFile("GameGlobal");
    ASSERT_EQ(read.size(), old.size()) << "round " << round;
    EXPECT_EQ(read, std::string(read.size(), read[0])) << "round " << round;
    partialStates += std::filesystem::exists(DataFile("GameGlobal.tmp")) ? 1 : 0;
  }
  EXPECT_TRUE(errors.empty());
  RecordProperty("KillsThatLeftATempFile", partialStates);
}

}  // namespace
}  // namespace game
