#pragma once
// Ids of the fixed UI texts; the decimal form of a value is its text id.
#include <string>

namespace game {

enum class LanguageID {
  BtnLanguage = 100,
  BtnOK = 101,
  BtnCancel = 102,
  TxtLackAD = 205,
  TxtLackNet = 206,
  TxtNoSave = 207,  // progress cannot be saved
  GamePause = 300,
  GameFailed = 301,
  GameTarget = 302,
  GameRestart = 303,
  GameOther = 304,
  GameMoreGame = 305,
  GameLevelName = 306,  // "[num]" stands for the level number
  GameLackAchieve = 307,
  GameNext = 308,
  GameAchieve = 309,
  GameGuide = 310,
  GameSuccess = 311,
  GameFinish = 312,
};

inline constexpr LanguageID kAllLanguageIDs[] = {
    LanguageID::BtnLanguage,   LanguageID::BtnOK,           LanguageID::BtnCancel, LanguageID::TxtLackAD,
    LanguageID::TxtLackNet,    LanguageID::TxtNoSave,       LanguageID::GamePause, LanguageID::GameFailed,
    LanguageID::GameTarget,    LanguageID::GameRestart,     LanguageID::GameOther, LanguageID::GameMoreGame,
    LanguageID::GameLevelName, LanguageID::GameLackAchieve, LanguageID::GameNext,  LanguageID::GameAchieve,
    LanguageID::GameGuide,     LanguageID::GameSuccess,     LanguageID::GameFinish};

inline std::string TextId(LanguageID id) { return std::to_string(static_cast<int>(id)); }

}  // namespace game
