/*
 * Gives each object a numbered slot at construction and takes it back at destruction. Freed slots
 * are reused, and the generation count tells the old tenant from the new one.
 */
#include "engine/core/Object.h"

namespace engine {

Object::Object() : m_id(ObjectTable::Register(this)) {}

Object::~Object() {
  // After MarkDestroyed the slot is already released and may belong to another object.
  if (!m_destroyed) ObjectTable::Unregister(m_id);
}

void Object::MarkDestroyed() {
  if (m_destroyed) return;
  m_destroyed = true;
  ObjectTable::Unregister(m_id);
}

std::vector<ObjectTable::Slot>& ObjectTable::Slots() {
  static std::vector<Slot> slots;
  return slots;
}

std::vector<uint32_t>& ObjectTable::FreeList() {
  static std::vector<uint32_t> freeList;
  return freeList;
}

ObjectId ObjectTable::Register(Object* object) {
  auto& slots = Slots();
  auto& freeList = FreeList();
  uint32_t index;
  if (!freeList.empty()) {
    index = freeList.back();
    freeList.pop_back();
  } else {
    index = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
  }
  slots[index].object = object;
  return {index, slots[index].generation};
}

void ObjectTable::Unregister(ObjectId id) {
  auto& slots = Slots();
  // A stale id is ignored, so a slot cannot enter the free list twice.
  if (id.index >= slots.size() || slots[id.index].generation != id.generation) return;
  slots[id.index].object = nullptr;
  // Skip generation 0 on wrap-around so that it never names a live object.
  if (++slots[id.index].generation == 0) slots[id.index].generation = 1;
  FreeList().push_back(id.index);
}

Object* ObjectTable::Resolve(ObjectId id) {
  const auto& slots = Slots();
  if (id.generation == 0 || id.index >= slots.size()) return nullptr;
  const Slot& slot = slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

size_t ObjectTable::LiveCount() { return Slots().size() - FreeList().size(); }

}  // namespace engine
