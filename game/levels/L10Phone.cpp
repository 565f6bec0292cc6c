/*
 * Matches a dialled number against the ones Level 10 knows and hands it to the level as one of
 * three calls. The level plays the scene; the phone marks the step, clears its pad and closes.
 */
#include "game/levels/L10Phone.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/TypeRegistry.h"
#include "game/level/LevelHost.h"
#include "game/levels/Level10.h"

namespace game {

namespace {

constexpr std::array<std::string_view, 4> kEmergencyNumbers{"112", "999", "911", "110"};
constexpr std::string_view kFriendNumber = "360";
constexpr std::string_view kToughsNumber = "666";

}  // namespace

const engine::TypeInfo& L10Phone::StaticType() {
  static const engine::TypeInfo& t =
      engine::TypeRegistry::Define<L10Phone>("L10Phone", &PhoneDialPop::StaticType()).Build();
  return t;
}

bool L10Phone::Call(const std::string& number) {
  const bool emergency = std::ranges::find(kEmergencyNumbers, number) != kEmergencyNumbers.end();
  // Numbers match in full only: "1120" is refused with false before a step is marked or the pad is
  // touched.
  if (!emergency && number != kFriendNumber && number != kToughsNumber) return false;
  Level10* level = LevelAs<Level10>();
  if (emergency) {
    if (level) level->Call110();
  } else if (number == kFriendNumber) {
    if (level) level->Call360();
  } else {
    MarkStep(1);
    if (level) level->Call666();
  }
  HideDialPad();
  if (m_Host) m_Host->ClosePop(m_PopName);
  return true;
}

}  // namespace game
