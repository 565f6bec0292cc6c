/*
 * Runs a small phone in which the text of txt_InputNumber is the only store of the typed digits.
 * Init attaches the handlers; the digit keys then append to that text, the delete button shortens
 * it, and Dial reads it back. A text of the right length goes to the virtual Call, and a refusal
 * there or a wrong length ends in FlashNotice, which blocks the dial button for a moment. The two
 * panels open independently, and home closes whichever is showing.
 */
#include "game/level/PhoneDialPop.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/LevelBase.h"

namespace game {

namespace {

// Buttons call back through a handle: the phone may be gone before its buttons.
void Wire(const engine::Handle<engine::Button>& button, engine::Handle<PhoneDialPop> phone,
          void (PhoneDialPop::*action)()) {
  if (engine::Button* b = button.Get())
    b->AddListener([phone, action] {
      if (PhoneDialPop* p = phone.Get()) (p->*action)();
    });
}

}  // namespace

const engine::TypeInfo& PhoneDialPop::StaticType() {
  static const engine::TypeInfo& t = engine::TypeRegistry::Define<PhoneDialPop>("PhoneDialPop", &PopBase::StaticType())
                                         .Field("txt_InputNumber", &PhoneDialPop::txt_InputNumber)
                                         .Field("btn_OpenDialBG", &PhoneDialPop::btn_OpenDialBG)
                                         .Field("btn_OpenAddressBookBG", &PhoneDialPop::btn_OpenAddressBookBG)
                                         .Field("btn_Home", &PhoneDialPop::btn_Home)
                                         .Field("btn_Key", &PhoneDialPop::btn_Key)
                                         .Field("btn_Dial", &PhoneDialPop::btn_Dial)
                                         .Field("btn_Delete", &PhoneDialPop::btn_Delete)
                                         .Field("dialBG", &PhoneDialPop::dialBG)
                                         .Field("addressBookBG", &PhoneDialPop::addressBookBG)
                                         .Field("notice1", &PhoneDialPop::notice1)
                                         .Field("notice2", &PhoneDialPop::notice2)
                                         .Build();
  return t;
}

void PhoneDialPop::Init() {
  WireButtons();
  PopBase::Init();
}

void PhoneDialPop::WireButtons() {
  const engine::Handle<PhoneDialPop> self(this);
  Wire(btn_OpenDialBG, self, &PhoneDialPop::OpenDialBG);
  Wire(btn_OpenAddressBookBG, self, &PhoneDialPop::OpenAddressBookBG);
  Wire(btn_Home, self, &PhoneDialPop::OnClickHome);
  Wire(btn_Dial, self, &PhoneDialPop::Dial);
  Wire(btn_Delete, self, &PhoneDialPop::DeleteNumber);
  // Only the ten digit keys: an eleventh would type "10".
  if (btn_Key.size() > kDigitKeys)
    engine::Log::Warning("PhoneDialPop: " + m_PopName + " lists " + std::to_string(btn_Key.size()) +
                         " keys; only the digits 0 to 9 are wired");
  // The index is the digit, so the order of btn_Key matters: btn_Key[7] types 7. A shorter list
  // wires what it has (four keys give 0 to 3), and an empty entry leaves that digit without a key.
  for (int digit = 0; digit < kDigitKeys && digit < static_cast<int>(btn_Key.size()); ++digit)
    if (engine::Button* key = btn_Key[size_t(digit)].Get())
      key->AddListener([self, digit] {
        if (PhoneDialPop* phone = self.Get()) phone->InputNumber(digit);
      });
}

void PhoneDialPop::OpenDialBG() {
  OnDialPadOpening();
  PlayEffect(SoundName::effect_clickbutton);
  Show(dialBG, true);
}

void PhoneDialPop::OpenAddressBookBG() {
  OnAddressBookOpening();
  PlayEffect(SoundName::effect_clickbutton);
  Show(addressBookBG, true);
}

// Each panel is tested by itself, since opening one does not close the other and both may be
// showing.
void PhoneDialPop::OnClickHome() {
  if (IsShown(dialBG)) HideDialPad();
  if (IsShown(addressBookBG)) Show(addressBookBG, false);
}

// Expects a single digit, because the length is checked before appending: at "12" a 5 gives "125",
// while 10 would give "1210". Once three characters are in, further keys do nothing and make no
// sound.
void PhoneDialPop::InputNumber(int number) {
  engine::Text* label = txt_InputNumber.Get();
  if (!label || label->GetText().size() >= kNumberLength) return;
  PlayEffect(SoundName::effect_clickkey);
  label->SetText(label->GetText() + std::to_string(number));
}

void PhoneDialPop::DeleteNumber() {
  PlayEffect(SoundName::effect_clickkey);
  engine::Text* label = txt_InputNumber.Get();
  // Calling pop_back on an empty string is undefined, hence the early return; the key sound has
  // already played by then.
  if (!label || label->GetText().empty()) return;
  std::string digits = label->GetText();
  digits.pop_back();
  label->SetText(std::move(digits));
}

void PhoneDialPop::Dial() {
  PlayEffect(SoundName::effect_clickkey);
  // This is a copy, so an override of Call may clear the label and still read its argument. With
  // "12" notice1 flashes; "123" reaches Call, and notice2 flashes if that returns false.
  const std::string number = Number();
  if (number.size() != kNumberLength)
    FlashNotice(notice1.Get());
  else if (!Call(number))
    FlashNotice(notice2.Get());
}

bool PhoneDialPop::Call(const std::string&) { return false; }

void PhoneDialPop::MarkStep(int n) const {
  if (LevelBase* level = m_LevelNow.Get()) level->SetStepNow(n);
}

void PhoneDialPop::ClearNumber() {
  if (engine::Text* label = txt_InputNumber.Get()) label->SetText("");
}

void PhoneDialPop::HideDialPad() {
  ClearNumber();
  Show(dialBG, false);
}

// The notice grows from 0 to 0.1 s, the dial button is touchable again at 1 s, and the notice has
// shrunk by 1.1 s. A missing notice still blocks the dial for that second.
void PhoneDialPop::FlashNotice(engine::Node* notice) {
  engine::Image* dial = DialImage();
  if (dial) dial->SetRaycastTarget(false);
  const engine::Handle<engine::Image> dialHandle(dial);
  const engine::Sequence flash = engine::NewSequence();
  if (notice) flash.Insert(0, engine::DoScale(notice, 1, kNoticeScaleSeconds));
  flash.InsertCallback(kNoticeSeconds, [dialHandle] {
    if (engine::Image* image = dialHandle.Get()) image->SetRaycastTarget(true);
  });
  if (notice) flash.Insert(kNoticeSeconds, engine::DoScale(notice, 0, kNoticeScaleSeconds));
}

engine::Image* PhoneDialPop::DialImage() const {
  return btn_Dial ? btn_Dial->GetNode()->GetComponent<engine::Image>() : nullptr;
}

// A missing label reads as an empty number, which Dial answers with notice1.
std::string PhoneDialPop::Number() const { return txt_InputNumber ? txt_InputNumber->GetText() : std::string(); }

void PhoneDialPop::LogMissingLevel() const {
  engine::Log::Error("PhoneDialPop: " + m_PopName + " has no level of its own to call; the call goes nowhere");
}

}  // namespace game
