#pragma once
// The phone of Level 10 (item and template "L5Phone"): opening the dial pad
// marks step 0; the emergency numbers bring the police, 360 rings the
// hero's friend and 666 (step 1) the street toughs. After any of these calls
// the dial pad is cleared and the phone closes.
#include <string>

#include "game/level/PhoneDialPop.h"

namespace game {

class L10Phone : public PhoneDialPop {
 public:
  static const engine::TypeInfo& StaticType();
  const engine::TypeInfo* Type() const override { return &StaticType(); }

 protected:
  void OnDialPadOpening() override { MarkStep(0); }
  bool Call(const std::string& number) override;
};

}  // namespace game
