#pragma once
// The read-only data tables and the named key/value files. A file is read
// from disk once, when first initialised; reads are served from memory and
// every change rewrites the whole file at once.
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/data/GameDatas.h"
#include "game/data/SerializationDictionary.h"

namespace game {

class GameDataManager {
 public:
  // Loads every table, then initialises the global file.
  static void Init();
  static void InitSerializeData(const std::string& fileName);
  static std::string GetSerializeData(const std::string& fileName, const std::string& key,
                                      const std::string& defaultValue);
  // Ignored for a file that was never initialised.
  static void SetSerializeData(const std::string& fileName, const std::string& key, const std::string& value);
  static void RemoveSerializeData(const std::string& fileName, const std::string& key);
  // The table's own row (element 0 is the key), or an empty row.
  static const std::vector<std::string>& GetData(DataFile fileName, const std::string& key);

  // Forgets every table and file (a fresh run inside one process: tests and tools).
  static void Reset();

 private:
  using Table = std::unordered_map<std::string, std::vector<std::string>>;
  static void InitDatas();
  static void Write(const std::string& fileName, const StringDictionary& dictionary);
  static inline std::map<DataFile, Table> m_Dataes;
  static inline std::map<std::string, StringDictionary, std::less<>> m_SerializeDataes;
};

}  // namespace game
