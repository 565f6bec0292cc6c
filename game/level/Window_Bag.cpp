/*
 * Keeps the player's items in slots cloned from a template, and recycles both the slots and the
 * loose pictures used for flights and drags. GetItem fills a slot, lets a picture fly to it if
 * asked, then runs Combination, which may delete ingredients and call GetItem again for the
 * product. Taps and drags share m_SelectedItem: a dragged item is also the selected one, and it
 * stays selected when the drag ends. Update moves the dragged picture and ends the drag when the
 * button is released.
 */
#include "game/level/Window_Bag.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/level/LevelBase.h"
#include "game/level/LevelHost.h"
#include "game/localisation/LanguageManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/UIRoot.h"
#include "game/ui/WindowManager.h"

namespace game {

const engine::TypeInfo& Window_Bag::StaticType() {
  static const engine::TypeInfo& t = engine::TypeRegistry::Define<Window_Bag>("Window_Bag", &WindowBase::StaticType())
                                         .Field("m_BagText", &Window_Bag::m_BagText)
                                         .Field("m_ContentTrans", &Window_Bag::m_ContentTrans)
                                         .Field("m_BagItemTemplate", &Window_Bag::m_BagItemTemplate)
                                         .Build();
  return t;
}

void Window_Bag::Init() {
  GameBase::Init();
  engine::Node* panel = m_FullScreenSizeTrans.empty() ? nullptr : m_FullScreenSizeTrans[0].Get();
  if (!panel) {
    engine::Log::Error("Window_Bag: the template names no panel to slide in");
  } else {
    const UIRoot* root = UIRoot::Instance();
    // The shift comes before the tween is made, because From slides the panel in towards the
    // position it has at that moment.
    panel->SetAnchoredPosition({0, panel->AnchoredPosition().y + (root ? root->m_UpPos : 0)});
    // Kept alive after finishing and left paused, so that OnOpen can replay it with Restart.
    m_OpenTweener = engine::DoAnchorPosY(panel, kSlideInFromY, kSlideInSeconds)
                        .From()
                        .SetEase(engine::Ease::OutBack)
                        .SetAutoKill(false)
                        .Pause();
  }
}

void Window_Bag::OnOpen() {
  GameBase::OnOpen();
  ClearBag();
  m_OpenTweener.Restart();
}

void Window_Bag::ClearBag() {
  // The drag and the selection end before the slots empty, so that no free
  // slot is left shown or enlarged.
  if (m_DragFloating) DragEnd();
  // Has to follow DragEnd, which selects the dragged item again.
  if (BagItem* selected = m_SelectedItem.Get()) selected->UnSelect();
  // Relies on Clear to take the item out of m_BusyItems, as ReturnSlot does; otherwise the front
  // would never change and the loop would not end. Dead handles are dropped here instead.
  while (!m_BusyItems.empty()) {
    if (BagItem* item = m_BusyItems.front().Get())
      item->Clear();
    else
      m_BusyItems.erase(m_BusyItems.begin());
  }
  m_SelectedItem = nullptr;
  SetCaption("");
}

void Window_Bag::SetCaption(const std::string& text) {
  if (engine::Text* caption = m_BagText.Get()) caption->SetText(text);
}

// Reuses the slot freed last, skipping those destroyed meanwhile, and clones the template only
// when none is left. SetAsLastSibling puts a reused slot after the others, where a new item
// belongs.
BagItem* Window_Bag::TakeSlot() {
  while (!m_FreeItems.empty()) {
    BagItem* item = m_FreeItems.back().Get();
    m_FreeItems.pop_back();
    if (!item) continue;
    item->GetNode()->SetAsLastSibling();
    return item;
  }
  engine::Node* templateNode = m_BagItemTemplate.Get();
  engine::Node* content = m_ContentTrans.Get();
  engine::Node* slot = templateNode && content ? templateNode->Clone(content) : nullptr;
  BagItem* item = slot ? slot->GetComponent<BagItem>() : nullptr;
  if (!item) {
    engine::Log::Error("Window_Bag: the slot template is missing or has no BagItem");
    if (slot) slot->Destroy();
    return nullptr;
  }
  item->Init(this);
  return item;
}

// Call it once for each emptied slot: listed twice in m_FreeItems, one slot would be handed out
// for two items.
void Window_Bag::ReturnSlot(BagItem* item) {
  std::erase(m_BusyItems, engine::Handle<BagItem>(item));
  m_FreeItems.push_back(item);
}

void Window_Bag::GetItem(const std::string& itemName, bool isFloat, engine::Vec3 itemPos) {
  BagItem* item = TakeSlot();
  if (!item) return;
  item->Refresh(ItemInfo::FromTable(itemName));
  // A flying item combines only when it lands, so ingredients do not vanish while the picture is
  // still on its way.
  if (isFloat) return Floating(item, itemPos);
  if (engine::Node* icon = item->m_IconTrans.Get()) icon->SetActive(true);
  Combination(itemName);
}

void Window_Bag::Floating(BagItem* item, engine::Vec3 itemPos) {
  engine::Node* icon = item->m_IconTrans.Get();
  if (icon) icon->SetActive(false);
  engine::Image* picture = AddFloating(*item->m_Info);
  engine::Node* pictureNode = picture->GetNode();
  // A zero vector stands for no position given, and the flight then starts at the pointer.
  pictureNode->SetWorldPosition(itemPos == engine::Vec3{} ? PointerWorldPosition() : itemPos);
  // The layout is rebuilt at once so that the slot's world position, read below as the target of
  // the flight, is already up to date.
  if (engine::Node* content = m_ContentTrans.Get())
    if (auto* layout = content->GetComponent<engine::LayoutGroup>()) layout->Rebuild();
  const std::string itemName = item->m_Info->m_ItemName;
  const unsigned refill = item->m_Refill;
  engine::DoMove(pictureNode, item->GetNode()->WorldPosition(), kFlightSeconds)
      .OnComplete([bag = engine::Handle<Window_Bag>(this), slot = engine::Handle<BagItem>(item), itemName, refill] {
        BagItem* landed = slot.Get();
        // The slot may have lost its item (deleted, or the bag cleared) while the picture flew.
        if (!bag || !landed || landed->m_Refill != refill) return;
        bag->Combination(itemName);
        // Combination may just have used the item up, so m_Refill is compared again before the
        // icon is shown.
        if (landed->m_Refill == refill)
          if (engine::Node* landedIcon = landed->m_IconTrans.Get()) landedIcon->SetActive(true);
      })
      .OnKill([bag = engine::Handle<Window_Bag>(this), picture = engine::Handle<engine::Image>(picture)] {
        // Hung on the kill, which also covers a flight cut short, so the picture goes back to the
        // pool either way.
        if (Window_Bag* owner = bag.Get()) owner->ReturnFloating(picture.Get());
      });
}

engine::Image* Window_Bag::AddFloating(const ItemInfo& info) {
  engine::Image* picture = nullptr;
  while (!picture && !m_Floating.empty()) {
    picture = m_Floating.back().Get();
    m_Floating.pop_back();
  }
  if (!picture) {
    engine::Node* node = engine::Node::Create("Floating", GetNode());
    node->SetSize({kFloatingSize, kFloatingSize});
    picture = node->AddComponent<engine::Image>();
    picture->SetPreserveAspect(true);
    // The picture follows the pointer in a drag and would otherwise catch the touches meant for
    // what lies below it.
    picture->SetRaycastTarget(false);
  }
  picture->SetSprite(info.m_Sprite);
  picture->GetNode()->SetAsLastSibling();
  picture->GetNode()->SetActive(true);
  return picture;
}

void Window_Bag::ReturnFloating(engine::Image* picture) {
  if (!picture) return;
  picture->GetNode()->SetActive(false);
  m_Floating.push_back(picture);
}

engine::Vec3 Window_Bag::PointerWorldPosition() { return engine::ScreenToWorld(engine::Input::PointerPosition()); }

// Removes the first item of that name; duplicates stay. Everything that reads m_Info or the
// selection comes before Clear, which empties the slot.
void Window_Bag::DeleteItem(const std::string& itemName) {
  auto found = std::find_if(m_BusyItems.begin(), m_BusyItems.end(), [&](const engine::Handle<BagItem>& h) {
    return h && h->m_Info && h->m_Info->m_ItemName == itemName;
  });
  if (found == m_BusyItems.end()) return;
  BagItem* item = found->Get();
  if (item->m_Info->m_ItemType == ItemType::BagPop) CloseBagPop(*item->m_Info);
  if (m_SelectedItem.Get() == item) {
    // DragEnd needs m_SelectedItem still set and selects the item again, so UnSelect and Deselect
    // come after it.
    if (m_IsDragItemNow) DragEnd();
    item->UnSelect();
    Deselect();
  }
  item->Clear();
}

// Tells presence, not number: a rule that lists one name twice is met by a single such item.
bool Window_Bag::HasItem(const std::string& itemName) const {
  return std::any_of(m_BusyItems.begin(), m_BusyItems.end(), [&](const engine::Handle<BagItem>& h) {
    return h && h->m_Info && h->m_Info->m_ItemName == itemName;
  });
}

bool Window_Bag::IsSelect(const std::string& itemName) const {
  const BagItem* selected = m_SelectedItem.Get();
  return selected && selected->m_Info && selected->m_Info->m_ItemName == itemName;
}

void Window_Bag::SelectItem(BagItem* item) {
  if (!item || !item->m_Info) return;
  const ItemInfo& info = *item->m_Info;
  if (BagItem* selected = m_SelectedItem.Get()) {
    selected->UnSelect();
    if (selected == item) {  // a second tap deselects
      if (info.m_ItemType == ItemType::BagPop) CloseBagPop(info);
      if (m_Host) m_Host->HidePopCatcher();
      Deselect();
      return;
    }
  }
  // Opening a pop-up closes any other; a Normal item leaves an open one as it is.
  if (info.m_ItemType == ItemType::BagPop) OpenBagPop(info);
  m_SelectedItem = item;
  item->Select();
  SetCaption(LanguageManager::Instance().GetLanguage(info.m_ItemName));
}

// Leaves an open bag pop-up alone, unlike the second tap in SelectItem.
void Window_Bag::UnSelectItem() {
  BagItem* selected = m_SelectedItem.Get();
  if (!selected) return;
  selected->UnSelect();
  Deselect();
}

// Resets the record and the caption only; callers first call UnSelect on the item itself.
void Window_Bag::Deselect() {
  m_SelectedItem = nullptr;
  SetCaption("");
}

void Window_Bag::OpenBagPop(const ItemInfo& info) {
  if (m_Host) m_Host->OpenPop(info.m_ItemName);
}

void Window_Bag::CloseBagPop(const ItemInfo& info) {
  if (m_Host) m_Host->ClosePop(info.m_ItemName);
}

void Window_Bag::DragStart(BagItem* item) {
  if (!item || !item->m_Info) return;
  m_IsDraged = true;
  // Ends the old drag while m_SelectedItem still names its item; after the reassignment below,
  // that slot would stay hidden.
  if (m_IsDragItemNow) DragEnd();
  if (BagItem* selected = m_SelectedItem.Get()) selected->UnSelect();
  m_SelectedItem = item;
  item->GetNode()->SetActive(false);
  m_DragFloating = AddFloating(*item->m_Info);
  m_IsDragItemNow = true;
  SetCaption(LanguageManager::Instance().GetLanguage(item->m_Info->m_ItemName));
}

void Window_Bag::DragEnd() {
  BagItem* selected = m_SelectedItem.Get();
  if (!selected || !m_IsDragItemNow) return;
  if (UIRoot* root = UIRoot::Instance()) root->ShowClickEffect();
  selected->GetNode()->SetActive(true);
  selected->Select();
  ReturnFloating(m_DragFloating.Get());
  m_DragFloating = nullptr;
  m_IsDragItemNow = false;
}

void Window_Bag::Update() {
  if (engine::Input::GetMouseButtonUp(0)) {
    m_IsDraged = false;
    if (m_IsDragItemNow) return DragEnd();
  }
  if (!m_IsDragItemNow) return;
  if (engine::Node* picture = m_DragFloating ? m_DragFloating->GetNode() : nullptr) {
    picture->SetWorldPosition(PointerWorldPosition());
    // The offset is added after the world position is set, which would overwrite it in the other
    // order.
    picture->SetAnchoredPosition(picture->AnchoredPosition() + kDragOffset);
  }
}

void Window_Bag::Combination(const std::string& itemName) {
  const LevelBase* level = m_Host ? m_Host->LevelNow() : nullptr;
  if (!level) return;
  const std::vector<CombinationInfo>& rules = level->m_Combinations;
  // With rules A+B to C and C+D to E, and B and D held, gaining A makes C and, through GetItem, E
  // at once. Later rules are checked against the bag as it then is, so an ingredient just
  // destroyed completes nothing more unless another is held.
  for (const CombinationInfo& rule : rules) {
    for (size_t j = 0; j < rule.m_ItemName.size(); ++j) {
      if (rule.m_ItemName[j] != itemName) continue;
      const bool complete = std::all_of(rule.m_ItemName.begin(), rule.m_ItemName.end(),
                                        [this](const std::string& ingredient) { return HasItem(ingredient); });
      if (!complete) break;
      for (size_t k = 0; k < rule.m_ItemName.size(); ++k)
        if (rule.Destroys(k)) DeleteItem(rule.m_ItemName[k]);
      GetItem(rule.m_CombinationItemName, false);  // the product may combine in turn
      SoundManager::Instance()->PlayEffect(SoundName::effect_uiclick, 1, false);
    }
  }
}

}  // namespace game
