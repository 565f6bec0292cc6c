/*
 * Routes what the player does on the Level 25 phone to the level: a dialled number goes through
 * Call, the address book's contact through Click618. Both tell the level only if there is one, and
 * a known number counts as handled either way.
 */
#include "game/levels/L25Phone.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/TypeRegistry.h"
#include "game/levels/Level25.h"

namespace game {

namespace {

constexpr std::array<std::string_view, 4> kEmergencyNumbers{"112", "110", "999", "911"};
constexpr std::array<std::string_view, 3> kNoHelpNumbers{"120", "666", "360"};
constexpr std::string_view kDeliveryNumber = "618";

bool Among(const auto& numbers, const std::string& number) {
  return std::ranges::find(numbers, number) != numbers.end();
}

}  // namespace

const engine::TypeInfo& L25Phone::StaticType() {
  static const engine::TypeInfo& t = engine::TypeRegistry::Define<L25Phone>("L25Phone", &PhoneDialPop::StaticType())
                                         .Field("btn_618", &L25Phone::btn_618)
                                         .Build();
  return t;
}

void L25Phone::Init() {
  if (engine::Button* contact = btn_618.Get()) {
    // The listener keeps a handle instead of this, so each click can check that the phone still
    // exists before using it.
    const engine::Handle<L25Phone> self(this);
    contact->AddListener([self] {
      if (L25Phone* phone = self.Get()) phone->Click618();
    });
  }
  PhoneDialPop::Init();
}

void L25Phone::Click618() {
  // The button keeps its look; it only stops answering.
  if (called618) return;
  called618 = true;
  MarkStep(1);
  if (Level25* level = LevelAs<Level25>()) level->Click618();
}

bool L25Phone::Call(const std::string& number) {
  if (Among(kEmergencyNumbers, number)) {
    if (Level25* level = LevelAs<Level25>()) level->Call110();
    return true;
  }
  // 666 and 360 take the same path as 120, so these three end in Call120 and only 618 reaches
  // Call618. Another number, say "123", returns false and leaves the pad alone.
  const bool noHelp = Among(kNoHelpNumbers, number);
  if (!noHelp && number != kDeliveryNumber) return false;
  if (Level25* level = LevelAs<Level25>()) noHelp ? level->Call120() : level->Call618();
  HideDialPad();
  return true;
}

}  // namespace game
