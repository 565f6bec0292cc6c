#pragma once
// The phone of Level 25 (item and template "L25Phone"): opening the address
// book marks step 0 and its contact (step 1, once) calls the witch. The
// emergency numbers bring the police and leave the dial pad as it is; 120,
// 666 and 360 help nothing; 618 orders the stereo. The phone never closes
// itself: each call takes the phone out of the bag, which closes it.
#include <string>

#include "engine/ui/Button.h"
#include "game/level/PhoneDialPop.h"

namespace game {

class L25Phone : public PhoneDialPop {
 public:
  static const engine::TypeInfo& StaticType();
  const engine::TypeInfo* Type() const override { return &StaticType(); }

  void Init() override;
  void Click618();

  // --- set in the template ---
  engine::Handle<engine::Button> btn_618;

 protected:
  void OnAddressBookOpening() override { MarkStep(0); }
  bool Call(const std::string& number) override;

 private:
  bool called618 = false;  // the contact answers once
};

}  // namespace game
