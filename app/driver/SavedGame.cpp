/*
 * Turns the save file into a plain string map in stages: read with a size limit, strip a byte
 * order mark, decode base64, parse the JSON, copy the entries. A missing file or an empty payload
 * gives an empty map, while a stage that fails gives nullopt and its reason.
 */
#include "app/driver/SavedGame.h"

#include <filesystem>

#include "engine/core/FileIo.h"
#include "game/core/AppConst.h"
#include "game/data/Base64.h"
#include "game/data/FileManager.h"
#include "game/data/SerializationDictionary.h"

namespace app {

std::optional<std::map<std::string, std::string>> ReadSavedGame(const std::string& dataFolder, std::string* whyNot) {
  std::string reason;
  auto fail = [&](std::string why) -> std::optional<std::map<std::string, std::string>> {
    // The reason is optional for callers, so a null whyNot just drops it.
    if (whyNot) *whyNot = std::move(why);
    return std::nullopt;
  };
  const auto read = engine::ReadRegularFile(std::filesystem::path(dataFolder) / game::AppConst::GameGlobalFile,
                                            game::FileManager::kMaxFileBytes);
  if (read.status == engine::ReadStatus::Missing) return std::map<std::string, std::string>{};
  if (read.status != engine::ReadStatus::Ok) return fail("the save cannot be read: " + read.error);
  std::string_view text = read.bytes;
  // The three bytes of a UTF-8 byte order mark are not base64 characters.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  const auto decoded = game::DecodeBase64(text);
  if (!decoded) return fail("the save is not base64");
  std::map<std::string, std::string> out;
  if (decoded->empty()) return out;
  auto dictionary = game::FromJson(*decoded, reason);
  if (!dictionary) return fail("the save does not decode: " + reason);
  for (const auto& [k, v] : dictionary->ToDictionary()) out[k] = v;
  return out;
}

}  // namespace app
