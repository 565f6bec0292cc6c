// The save file's bytes, its atomic replacement and the handling of damage.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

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
