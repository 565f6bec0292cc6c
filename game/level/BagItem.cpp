/*
 * Fills, empties and highlights one bag slot and passes taps and drags on to its bag. Init must
 * run first, as it binds the bag and the icon; after that Refresh and Clear take turns as the slot
 * is used and freed. The handles are looked up at each use, so a step whose bag or icon is gone is
 * skipped.
 */
#include "game/level/BagItem.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "game/level/Window_Bag.h"
#include "game/services/SoundManager.h"

namespace game {

const engine::TypeInfo& BagItem::StaticType() {
  static const engine::TypeInfo& t = engine::TypeRegistry::Define<BagItem>("BagItem").Build();
  return t;
}

void BagItem::Init(Window_Bag* bag) {
  m_WindowBag = bag;
  engine::Node* icon = GetNode()->Child(0);
  m_IconTrans = icon;
  m_Icon = icon ? icon->GetComponent<engine::Image>() : nullptr;
}

void BagItem::Refresh(const ItemInfo& info) {
  m_Info = info;
  ++m_Refill;
  if (engine::Image* icon = m_Icon.Get()) icon->SetSprite(info.m_Sprite);
  GetNode()->SetActive(true);
  if (Window_Bag* bag = m_WindowBag.Get()) bag->m_BusyItems.push_back(this);
}

void BagItem::Clear() {
  m_Info.reset();
  ++m_Refill;
  if (engine::Image* icon = m_Icon.Get()) icon->ClearSprite();
  if (engine::Node* icon = m_IconTrans.Get()) icon->SetActive(false);
  GetNode()->SetActive(false);
  // Last, so the bag gets back a slot that is already empty and hidden.
  if (Window_Bag* bag = m_WindowBag.Get()) bag->ReturnSlot(this);
}

void BagItem::Select() {
  if (engine::Node* icon = m_IconTrans.Get()) icon->SetLocalScale({kSelectedScale, kSelectedScale, kSelectedScale});
}

void BagItem::UnSelect() {
  if (engine::Node* icon = m_IconTrans.Get()) icon->SetLocalScale({1, 1, 1});
}

void BagItem::OnPointerClick(const engine::PointerEventData&) {
  if (Window_Bag* bag = m_WindowBag.Get()) bag->SelectItem(this);
  SoundManager::Instance()->PlayEffect(SoundName::effect_uiclick, 1, false);
}

void BagItem::OnDrag(const engine::PointerEventData&) {
  Window_Bag* bag = m_WindowBag.Get();
  // m_Info is tested before its type is read, since a free slot has none. BagPop items, and a bag
  // already marked as dragging, stop here too.
  if (!bag || !m_Info || m_Info->m_ItemType != ItemType::Normal || bag->m_IsDraged) return;
  SoundManager::Instance()->PlayEffect(SoundName::effect_uiclick, 1, false);
  bag->DragStart(this);
}

}  // namespace game
