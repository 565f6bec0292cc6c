/*
 * Holds the data tables and the key/value save files in static maps, so reads never touch the
 * disk. Init fills both maps. A change edits the dictionary in memory and goes through Write,
 * which either writes the whole file before returning or notes its name in m_Unwritten for Flush
 * at the end of the frame. Flush makes the JSON from the dictionary as it stands then, so earlier
 * values from the same frame are never written. A save file must pass through InitSerializeData
 * first; until then reads give the default and changes are dropped.
 */
#include "game/data/GameDataManager.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "game/core/AppConst.h"
#include "game/data/Extension.h"
#include "game/data/FileManager.h"

namespace game {

void GameDataManager::Init() {
  InitDatas();
  InitSerializeData(AppConst::GameGlobalFile);
}

void GameDataManager::InitDatas() {
  for (DataFile file : kAllDataFiles) {
    const std::string_view name = DataFileName(file);
    Table table;
    for (GameData& row : GameDatas::Load(name).Datas) {
      // A copy, because the row's strings may be moved away by the emplace below while the warning
      // still needs the key.
      const std::string key = row.Data[0];
      if (!table.emplace(key, std::move(row.Data)).second)
        engine::Log::Warning("Table " + std::string(name) + " repeats the key \"" + key + "\"; the first row is kept");
    }
    m_Dataes[file] = std::move(table);
  }
}

void GameDataManager::InitSerializeData(const std::string& fileName) {
  // A second read could bring back old values: the dictionary in memory may hold changes that are
  // not on disk yet.
  if (m_SerializeDataes.contains(fileName)) return;
  const std::string text = FileManager::ReadFile(fileName);
  StringDictionary dictionary;
  if (!text.empty()) {
    std::string whyNot;
    if (auto read = FromJson(text, whyNot)) {
      dictionary = read->ToDictionary();
    } else {
      // Reading it as empty would let the next write destroy the progress in it.
      FileManager::KeepAside(fileName, whyNot);
    }
  }
  // Entered even when the file was missing or damaged: an empty dictionary is what lets later
  // changes to this file be accepted.
  m_SerializeDataes.emplace(fileName, std::move(dictionary));
}

std::string GameDataManager::GetSerializeData(const std::string& fileName, const std::string& key,
                                              const std::string& defaultValue) {
  auto file = m_SerializeDataes.find(fileName);
  if (file == m_SerializeDataes.end()) return defaultValue;
  auto entry = file->second.find(key);
  return entry == file->second.end() ? defaultValue : entry->second;
}

void GameDataManager::SetSerializeData(const std::string& fileName, const std::string& key, const std::string& value) {
  auto file = m_SerializeDataes.find(fileName);
  if (file == m_SerializeDataes.end()) return;
  file->second[key] = value;
  Write(fileName, file->second);
}

// The file is written again even when the key was not in it.
void GameDataManager::RemoveSerializeData(const std::string& fileName, const std::string& key) {
  auto file = m_SerializeDataes.find(fileName);
  if (file == m_SerializeDataes.end()) return;
  if (auto entry = file->second.find(key); entry != file->second.end()) file->second.erase(entry);
  Write(fileName, file->second);
}

void GameDataManager::Write(const std::string& fileName, const StringDictionary& dictionary) {
  if (m_WriteOncePerFrame) {
    // Every change asks: a flush finds nothing left after the first one.
    engine::FrameLoop::Instance().AtEndOfFrame(&GameDataManager::Flush);
    // A set, so a file changed five times in one frame is listed, and written, once.
    m_Unwritten.insert(fileName);
    return;
  }
  StringSerializationDictionary record(dictionary);
  // A failed write is logged by FileManager; the value stays changed in memory.
  FileManager::WriteFile(fileName, ToJson(record));
}

void GameDataManager::Flush() {
  const auto names = std::move(m_Unwritten);
  // A moved-from set is only promised to be valid, not empty, so it is cleared explicitly.
  m_Unwritten.clear();
  for (const std::string& name : names)
    if (auto file = m_SerializeDataes.find(name); file != m_SerializeDataes.end()) {
      StringSerializationDictionary record(file->second);
      FileManager::WriteFileInBackground(name, ToJson(record));
    }
}

void GameDataManager::FinishWrites() {
  Flush();
  FileManager::FinishWrites();
}

void GameDataManager::SetWriteOncePerFrame(bool once) {
  if (!once) FinishWrites();  // from now on a change is on disk when its call returns
  m_WriteOncePerFrame = once;
}

int GameDataManager::GetLevelNow() {
  const std::string stored = GetSerializeData(AppConst::GameGlobalFile, AppConst::KeyLevelNow, "0");
  const int levelNow = Extension::ToInt(stored);
  // A stored "-2" gives 0, and the warning appears once until Reset clears the flag.
  if (levelNow >= 0) return levelNow;
  if (!m_WarnedLevelNow)
    engine::Log::Warning(std::string("The saved ") + AppConst::KeyLevelNow + " \"" + stored +
                         "\" is below 0; reading it as 0");
  m_WarnedLevelNow = true;
  return 0;
}

// The reference points into m_Dataes or at one shared empty row; it stays good until the tables
// are loaded again or Reset clears them.
const std::vector<std::string>& GameDataManager::GetData(DataFile fileName, const std::string& key) {
  static const std::vector<std::string> none;
  auto table = m_Dataes.find(fileName);
  if (table == m_Dataes.end()) return none;
  auto row = table->second.find(key);
  return row == table->second.end() ? none : row->second;
}

void GameDataManager::Reset() {
  FinishWrites();  // an orderly end of a run keeps what its last frame changed
  // Only after the flush, which looks up each pending name in m_SerializeDataes and skips those it
  // cannot find.
  m_Dataes.clear();
  m_SerializeDataes.clear();
  m_Unwritten.clear();
  m_WriteOncePerFrame = false;
  m_WarnedLevelNow = false;
  FileManager::Reset();
}

}  // namespace game
