#pragma once
// The phone a bag item opens over the scene: a small screen with a dial pad,
// an address book and a home button. Numbers of exactly three digits can be
// dialled. Each level's phone is a small subclass that says which panel marks
// a step and what the numbers it knows do; any other number goes unanswered.
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "game/level/PopBase.h"
#include "game/level/SceneVerbs.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class PhoneDialPop : public PopBase, protected SceneVerbs {
 public:
  static const engine::TypeInfo& StaticType();
  const engine::TypeInfo* Type() const override { return &StaticType(); }

  // Wires the phone's buttons, then binds the windows and the level.
  void Init() override;

  void OpenDialBG();
  void OpenAddressBookBG();
  // Closes the open panels; closing the dial pad forgets the typed digits.
  void OnClickHome();
  void InputNumber(int number);
  void DeleteNumber();
  void Dial();

  // --- set in the template ---
  engine::Handle<engine::Text> txt_InputNumber;
  engine::Handle<engine::Button> btn_OpenDialBG;
  engine::Handle<engine::Button> btn_OpenAddressBookBG;
  engine::Handle<engine::Button> btn_Home;
  std::vector<engine::Handle<engine::Button>> btn_Key;  // the key at i types the digit i
  engine::Handle<engine::Button> btn_Dial;
  engine::Handle<engine::Button> btn_Delete;
  engine::Handle<engine::Node> dialBG;
  engine::Handle<engine::Node> addressBookBG;
  engine::Handle<engine::Node> notice1;  // the number does not have three digits
  engine::Handle<engine::Node> notice2;  // nobody answers

  static constexpr size_t kNumberLength = 3;
  static constexpr int kDigitKeys = 10;
  static constexpr float kNoticeSeconds = 1;
  static constexpr float kNoticeScaleSeconds = 0.1f;

 protected:
  // Hooks run first when a panel opens: a level's phone may mark a step there.
  virtual void OnDialPadOpening() {}
  virtual void OnAddressBookOpening() {}
  // A three-digit number was dialled: runs its action and returns true, or
  // returns false when nobody answers. A phone that knows no number answers none.
  virtual bool Call(const std::string& number);

  // Marks step n of the level the phone belongs to.
  void MarkStep(int n) const;
  void ClearNumber();
  void HideDialPad();
  // The level the phone belongs to, as the type its phone expects; null (and
  // logged) when that level has gone or is of another type.
  template <class L>
  L* LevelAs() const {
    L* level = dynamic_cast<L*>(m_LevelNow.Get());
    if (!level) LogMissingLevel();
    return level;
  }

 private:
  void WireButtons();
  // Shows a notice for a second; dialling is impossible meanwhile.
  void FlashNotice(engine::Node* notice);
  engine::Image* DialImage() const;
  std::string Number() const;
  void LogMissingLevel() const;
};

}  // namespace game
