#pragma once
// Objects (nodes and components) are reached from elsewhere only through
// generation-checked handles: a handle to a destroyed object reads as null.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a live object
  constexpr bool operator==(const ObjectId&) const = default;
  constexpr bool IsNull() const { return generation == 0; }
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId Id() const { return m_id; }
  // True from the moment Destroy is asked for: the object takes no further part.
  bool IsDestroyed() const { return m_destroyed; }

 protected:
  // Unregisters the handle slot so every handle reads null from now on.
  void MarkDestroyed();

 private:
  ObjectId m_id;
  bool m_destroyed = false;
};

// Slot table behind handles. Main thread only.
class ObjectTable {
 public:
  static ObjectId Register(Object* object);
  static void Unregister(ObjectId id);
  static Object* Resolve(ObjectId id);
  static size_t LiveCount();

 private:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  static std::vector<Slot>& Slots();
  static std::vector<uint32_t>& FreeList();
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(const T* object) : m_id(object ? object->Id() : ObjectId{}) {}

  T* Get() const { return static_cast<T*>(ObjectTable::Resolve(m_id)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Handle& o) const { return m_id == o.m_id; }
  ObjectId Id() const { return m_id; }

  template <class U>
  Handle<U> Cast() const {
    return Handle<U>(dynamic_cast<U*>(Get()));
  }

 private:
  ObjectId m_id;
};

}  // namespace engine
