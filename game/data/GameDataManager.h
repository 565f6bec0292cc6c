#pragma once
// The read-only data tables and the named key/value files. A file is read
// from disk once, when first initialised; reads are served from memory and
// every change rewrites the whole file: at once, or, once the boot has asked
// for it, at the end of the frame, so a burst of changes in one frame (the
// boot's step flags, a level's ending) costs one durable write. Those
// end-of-frame writes go to the save writer's thread: the frame only makes
// the bytes. The file on disk is always what one write per change would have
// left after some frame, never older than an earlier look at it.
#include <map>
#include <set>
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
  // Hands each changed file to the save writer now (also the end-of-frame step).
  static void Flush();
  // Flush, then waits until every file is on disk: an orderly end (quit, the
  // game going to the background) and whoever reads the files on disk.
  static void FinishWrites();
  // Changes are written once at the end of the frame in which they happen.
  static void SetWriteOncePerFrame(bool once);

  // "LevelNow" as a level index: below 0 reads as 0 with one warning (the
  // stored value stays until the next real write).
  static int GetLevelNow();

  // The table's own row (element 0 is the key), or an empty row.
  static const std::vector<std::string>& GetData(DataFile fileName, const std::string& key);

  // Writes what is pending and waits for it, then forgets every table and
  // file (a fresh run inside one process: tests and tools).
  static void Reset();

 private:
  using Table = std::unordered_map<std::string, std::vector<std::string>>;
  static void InitDatas();
  static void Write(const std::string& fileName, const StringDictionary& dictionary);
  static inline std::map<DataFile, Table> m_Dataes;
  static inline std::map<std::string, StringDictionary, std::less<>> m_SerializeDataes;
  static inline std::set<std::string, std::less<>> m_Unwritten;  // changed since the last write
  static inline bool m_WriteOncePerFrame = false;
  static inline bool m_WarnedLevelNow = false;
};

}  // namespace game
