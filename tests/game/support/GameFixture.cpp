/*
 * Runs the game headless for a test, in a temporary folder with a content half for bundles and a
 * data half for saved files. SetUp prepares folders, platform and audio, and ForgetGame then
 * builds the empty world that a test starts from. Restart repeats only that last part, so files on
 * disk live on as they would between two runs of the game. Time moves only when a test asks for
 * frames, each one fixed step long, and all the waiting helpers come down to Frames.
 */
#include "tests/game/support/GameFixture.h"

#include <zip.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Platform.h"
#include "game/boot/Boot.h"
#include "game/boot/GameManager.h"
#include "game/core/AppConst.h"
#include "game/data/FileManager.h"
#include "game/data/GameDataManager.h"
#include "game/localisation/LanguageManager.h"

namespace gametest {
namespace fs = std::filesystem;

namespace {

// An ASSERT in here leaves only this function, so the caller goes on after a failure.
void WriteZip(const fs::path& file, const Files& files) {
  int error = 0;
  zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(archive, nullptr) << "cannot create " << file;
  static const Files placeholder = {{"notes/empty", ""}};  // libzip writes no file for an empty archive
  // Both sides are the same const type, so the loop walks the original and makes no copy. That
  // matters because libzip keeps pointers to the bytes until zip_close, where the archive is
  // really written.
  for (const auto& [name, bytes] : files.empty() ? placeholder : files) {
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
  }
  ASSERT_EQ(zip_close(archive), 0) << "cannot write " << file;
}

}  // namespace

void GameFixture::SetUp() {
  engine::Log::SetQuiet(true);
  // Errors go into both lists, so logs holds the full sequence and errors can be checked for being
  // empty on its own.
  m_logId = engine::Log::Subscribe([this](const engine::LogMessage& m) {
    if (m.type == engine::LogType::Error) errors.push_back(m.message);
    logs.push_back(m.message);
  });
  m_root = engine::MakeTempFolder("closecall-game-test-");
  ASSERT_FALSE(m_root.empty());
  m_content = m_root / "content";
  m_data = m_root / "data";
  fs::create_directories(m_content / "AssetBundles" / "Linux");
  fs::create_directories(m_data);
  // Hands on the two folder paths, so it must come after they are set.
  UsePlatform();
  engine::RunOptions headless;
  headless.headless = true;
  engine::InstallAudio(headless);  // steps the audio backend once a frame
  ForgetGame();
}

void GameFixture::TearDown() {
  // The game is taken down while the log is still subscribed, so messages from its end are
  // recorded too.
  ForgetGame();
  engine::AudioSystem::Instance().SetBackend(nullptr);
  engine::Log::Unsubscribe(m_logId);
  engine::Log::SetQuiet(false);
  std::error_code ec;
  // The error code form does not throw, so a folder that cannot be removed does not break the
  // clean-up.
  fs::remove_all(m_root, ec);
}

void GameFixture::ForgetGame() {
  // The old world goes first, while the clock, the data and the audio it ran on are still in
  // place; the new one comes last, when all of them are fresh.
  m_world.reset();
  engine::TaskScheduler::Instance().Clear();
  engine::Clock::Instance().Reset();
  game::GameDataManager::Reset();
  game::LanguageManager::Instance().Reset();
  game::FileManager::SetFolder(m_data);
  // The fixture's own recording backend replaces InstallAudio's pick.
  auto audio = std::make_unique<engine::NullAudioBackend>();
  // The audio system owns the backend and m_audio only looks at it. Calls recorded before a
  // Restart are gone with the old backend, whereas logs and errors are kept.
  m_audio = audio.get();
  engine::AudioSystem::Instance().SetBackend(std::move(audio));
  m_world = std::make_unique<engine::World>();
}

void GameFixture::Restart() { ForgetGame(); }

void GameFixture::UsePlatform(const std::string& systemLanguage) {
  engine::RunOptions options;
  options.headless = true;
  options.dataDir = m_data.string();
  options.contentDir = m_content.string();
  options.language = systemLanguage;
  engine::Platform::Instance().Init(options);
}

void GameFixture::WriteBundle(const std::string& name, const Files& files) {
  WriteZip(m_content / "AssetBundles" / "Linux" / (name + ".bundle"), files);
}

void GameFixture::WriteBundles(const TestContent& content) {
  WriteBundle("gamedatas", {{"text/GameData_Language.json", TableText(content.language)},
                            {"text/GameData_Items.json", TableText(content.items)}});
  WriteBundle("textures", content.textures);
  WriteBundle("prefabs", content.prefabs);
  WriteBundle("sounds", content.sounds);
  // An empty bundle still has to exist as a file, which is what the placeholder entry in WriteZip
  // is for.
  WriteBundle("others", {});
  WriteZip(m_content / "AssetBundles" / "Linux" / "Linux", {{"manifest.json", R"({"bundles":[]})"}});
}

void GameFixture::Frames(int n) {
  for (int i = 0; i < n; ++i) engine::FrameLoop::Instance().RunFrame(engine::Clock::kFixedStep);
}

void GameFixture::RunFor(double s, double (*now)()) {
  // The small margin keeps rounding in the summed steps from adding a frame: 0.5 s is 30 frames,
  // not 31. At least one frame runs, even for 0 s.
  const double end = now() + s - 1e-6;
  do Frames(1);
  while (now() < end);
}

// Counts game time, so the time scale must be above 0 or the wait does not end; RealSeconds is the
// one to use while the game is stopped.
void GameFixture::Seconds(double s) { RunFor(s, &GameFixture::Now); }
void GameFixture::RealSeconds(double s) { RunFor(s, &GameFixture::RealNow); }

// Takes a point on the real clock, not a length, and runs no frame when that point has been
// reached already.
void GameFixture::RunUntil(double t) {
  while (RealNow() + 1e-9 < t) Frames(1);
}

double GameFixture::Now() { return engine::Clock::Instance().Time(); }
double GameFixture::RealNow() { return engine::Clock::Instance().UnscaledTime(); }
float GameFixture::TimeScale() { return engine::Clock::Instance().TimeScale(); }

void GameFixture::RunUntilBooted(int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (game::GameManager::Instance()->GetState() == game::GameManager::State::Running) return;
    Frames(1);
    // Bundles open on worker threads; give them a moment instead of spinning.
    if (game::GameManager::Instance()->GetState() != game::GameManager::State::Running)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  FAIL() << "the boot did not finish in " << maxFrames << " frames";
}

size_t GameFixture::CountLogs(const std::string& text) const {
  // Counts lines that contain the text, so a line with it twice counts once.
  return std::count_if(logs.begin(), logs.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// Counts plays at volume 0 as well, and only those since the last Restart.
int GameFixture::Played(const std::string& clip) const {
  int count = 0;
  for (const auto& call : m_audio->Calls())
    if (call.kind == engine::NullAudioBackend::Call::Kind::Play && call.clip == clip) ++count;
  return count;
}

std::string GameFixture::Global(const std::string& key) const {
  return game::GameDataManager::GetSerializeData(game::AppConst::GameGlobalFile, key, "<absent>");
}

std::string GameFixture::ReadBytes(const std::string& name) const {
  // Binary mode keeps the bytes as they are; a file that cannot be opened reads as an empty
  // string.
  std::ifstream in(DataFile(name), std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void GameFixture::WriteBytes(const std::string& name, const std::string& bytes) const {
  // The stream is a temporary, so the file is written out and closed by the end of this statement
  // and can be read at once.
  std::ofstream(DataFile(name), std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<std::string> GameFixture::DataFolderNames() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(m_data)) names.push_back(entry.path().filename().string());
  // A directory is listed in no fixed order, so the names are sorted to compare the same
  // everywhere.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace gametest
