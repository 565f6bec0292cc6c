#include "tests/game/support/GameFixture.h"

#include <zip.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/assets/DataTable.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Platform.h"
#include "engine/time/Clock.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Task.h"
#include "game/boot/Boot.h"
#include "game/boot/GameManager.h"
#include "game/data/FileManager.h"
#include "game/data/GameDataManager.h"
#include "game/localisation/LanguageID.h"
#include "game/localisation/LanguageManager.h"

namespace gametest {
namespace fs = std::filesystem;

namespace {

void WriteZip(const fs::path& file, const Files& files) {
  int error = 0;
  zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(archive, nullptr) << "cannot create " << file;
  static const Files placeholder = {{"notes/empty", ""}};  // libzip writes no file for an empty archive
  for (const auto& [name, bytes] : files.empty() ? placeholder : files) {
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
  }
  ASSERT_EQ(zip_close(archive), 0) << "cannot write " << file;
}

}  // namespace

std::string TableText(const Rows& rows) { return engine::FormatDataTable(rows); }

std::string SilentWav(double seconds) {
  const uint32_t rate = 8000, dataBytes = static_cast<uint32_t>(seconds * rate) * 2;
  std::string b;
  auto text = [&](const char* s) { b.append(s, 4); };
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) b += static_cast<char>(v >> (8 * i));
  };
  auto u16 = [&](uint16_t v) {
    b += static_cast<char>(v);
    b += static_cast<char>(v >> 8);
  };
  text("RIFF"), u32(36 + dataBytes), text("WAVE");
  text("fmt "), u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
  text("data"), u32(dataBytes);
  b.append(dataBytes, '\0');
  return b;
}

TestContent TestContent::Default() {
  TestContent content;
  for (game::LanguageID id : game::kAllLanguageIDs) {
    std::vector<std::string> row{game::TextId(id)};
    for (int language = 1; language <= 7; ++language) row.push_back(row[0] + "-" + std::to_string(language));
    content.language.push_back(std::move(row));
  }
  content.items = {{"L0Ball", "0", "ball"}, {"L0Rope", "1", "rope"}};
  content.sounds = {{"audio/bgm_main.wav", SilentWav(2.0)},
                    {"audio/bgm_guiyi.wav", SilentWav(2.0)},
                    {"audio/effect_uiclick.wav", SilentWav(0.1)}};
  return content;
}

void GameFixture::SetUp() {
  engine::Log::SetQuiet(true);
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
  UsePlatform();
  engine::RunOptions headless;
  headless.headless = true;
  engine::InstallAudio(headless);  // steps the audio backend once a frame
  ForgetGame();
}

void GameFixture::TearDown() {
  ForgetGame();
  engine::AudioSystem::Instance().SetBackend(nullptr);
  engine::Log::Unsubscribe(m_logId);
  engine::Log::SetQuiet(false);
  std::error_code ec;
  fs::remove_all(m_root, ec);
}

void GameFixture::ForgetGame() {
  m_world.reset();
  engine::TaskScheduler::Instance().Clear();
  engine::Clock::Instance().Reset();
  game::GameDataManager::Reset();
  game::LanguageManager::Instance().Reset();
  game::FileManager::SetFolder(m_data);
  // The fixture's own recording backend replaces InstallAudio's pick.
  auto audio = std::make_unique<engine::NullAudioBackend>();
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
  WriteBundle("textures", {});
  WriteBundle("prefabs", content.prefabs);
  WriteBundle("sounds", content.sounds);
  WriteBundle("others", {});
  WriteZip(m_content / "AssetBundles" / "Linux" / "Linux", {{"manifest.json", R"({"bundles":[]})"}});
}

void GameFixture::Frames(int n) {
  for (int i = 0; i < n; ++i) engine::FrameLoop::Instance().RunFrame(engine::Clock::kFixedStep);
}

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
  return std::count_if(logs.begin(), logs.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

std::string GameFixture::ReadBytes(const std::string& name) const {
  std::ifstream in(DataFile(name), std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void GameFixture::WriteBytes(const std::string& name, const std::string& bytes) const {
  std::ofstream(DataFile(name), std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<std::string> GameFixture::DataFolderNames() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(m_data)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace gametest
