/*
 * Turns a language index into a dictionary from text id to text. Init and ChangeLanguage pick the
 * index, and both go through InitLanguage, which refills the dictionary from one table column and
 * sets the matching font. Look-ups read only that dictionary, so they need a loaded language
 * first.
 */
#include "game/localisation/LanguageManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Locale.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Fonts.h"
#include "game/core/AppConst.h"
#include "game/data/Extension.h"
#include "game/data/GameDataManager.h"
#include "game/data/GameDatas.h"

namespace game {

LanguageManager& LanguageManager::Instance() {
  static LanguageManager manager;
  return manager;
}

// System languages other than Chinese, Japanese and Korean give English (2); Spanish, French and
// German are reached only by the player's choice.
int LanguageManager::GetNowLanguage() const {
  const std::string& system = engine::Platform::Instance().SystemLanguage();
  if (engine::IsChineseLanguage(system)) return 1;
  if (system == engine::kLanguageJapanese) return 3;
  if (system == engine::kLanguageKorean) return 4;
  return 2;
}

void LanguageManager::Init() {
  const std::string stored = GameDataManager::GetSerializeData(AppConst::GameGlobalFile, AppConst::KeyLanguage,
                                                               Extension::ToText(GetNowLanguage()));
  // Accepted values are 0 to 7: a stored 8 or -1 falls back to the system language.
  int language = Extension::ToInt(stored);  // not a number: language 0, the ids themselves
  if (language < 0 || language > kLanguageCount) {
    engine::Log::Warning("Stored language \"" + stored + "\" is no language; the system language is used");
    language = GetNowLanguage();
  }
  InitLanguage(language);
}

// Expects a language that is not negative and rows that hold at least their id. In language 3, a
// row with only an id and two texts has 3 cells, so it gets empty text and is counted.
void LanguageManager::InitLanguage(int language) {
  m_LanguageDic.clear();
  int shortRows = 0;
  for (const GameData& row : GameDatas::Load("Language").Datas) {
    const auto& cells = row.Data;
    const bool hasText = static_cast<size_t>(language) < cells.size();
    shortRows += hasText ? 0 : 1;
    // A repeated id keeps its first row, as every table does.
    m_LanguageDic.emplace(cells[0], hasText ? cells[static_cast<size_t>(language)] : std::string());
  }
  if (shortRows > 0)
    engine::Log::Warning("Language table: " + std::to_string(shortRows) + " rows have no text in language " +
                         std::to_string(language) + "; they show empty text");
  m_LanguageNow = language;
  // There is no glyph fallback: texts take the face of the language (the ids
  // themselves, language 0, are Latin).
  engine::Fonts::SetLanguage(language == 0 ? 2 : language);
}

// From 7 the next is 8, which wraps to 1; from 0 it is 1, so switching never returns to the bare
// ids.
void LanguageManager::ChangeLanguage() {
  int next = m_LanguageNow + 1;
  if (next > kLanguageCount) next = 1;
  m_LanguageNow = next;
  GameDataManager::SetSerializeData(AppConst::GameGlobalFile, AppConst::KeyLanguage, Extension::ToText(next));
  InitLanguage(next);
}

std::string LanguageManager::GetLanguage(const std::string& languageID) const {
  if (auto it = m_LanguageDic.find(languageID); it != m_LanguageDic.end()) return it->second;
  engine::Log::Error("ID = " + languageID + " Language Not Found");
  return {};
}

void LanguageManager::Reset() {
  m_LanguageDic.clear();
  m_LanguageNow = 0;
}

}  // namespace game
