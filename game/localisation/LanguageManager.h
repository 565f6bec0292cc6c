#pragma once
// Picks the language at start-up (the stored choice, else one derived from the
// system language), keeps that language's column of the language table and
// answers look-ups by text id.
//
// Language indices are the table's columns: 1 Chinese, 2 English, 3 Japanese,
// 4 Korean, 5 Spanish, 6 French, 7 German; 0 shows every text as its own id.
#include <string>
#include <unordered_map>

#include "game/localisation/LanguageID.h"

namespace game {

class LanguageManager {
 public:
  static constexpr int kLanguageCount = 7;

  static LanguageManager& Instance();

  // Chooses the start language and loads it; stores nothing.
  void Init();
  // The text of an id in the current language; empty text and one error line
  // when the id is missing.
  std::string GetLanguage(const std::string& languageID) const;
  std::string GetLanguage(LanguageID languageID) const { return GetLanguage(TextId(languageID)); }
  bool ContainsKey(const std::string& languageID) const { return m_LanguageDic.contains(languageID); }
  // The language index of the device's system language.
  int GetNowLanguage() const;
  // The next language (1, 2, ..., 7, 1, ...), stored as the player's choice.
  void ChangeLanguage();

  // The current language index.
  int LanguageNow() const { return m_LanguageNow; }

  // Forgets the loaded language (a fresh run inside one process: tests and tools).
  void Reset();

 private:
  LanguageManager() = default;
  void InitLanguage(int language);

  std::unordered_map<std::string, std::string> m_LanguageDic;
  int m_LanguageNow = 0;
};

}  // namespace game
