#pragma once
// Script components declare their fields (so templates can set them) and
// their handlers by name (so templates can bind buttons and levels can publish
// operations). Nested records (plain structs) declare fields the same way.
//
//   const TypeInfo& Image::StaticType() {
//     static const TypeInfo& t = TypeRegistry::Define<Image>("Image", &Graphic::StaticType())
//         .Field("m_Color", &Image::m_Color)
//         .Handler("Btn_Close", &Image::Btn_Close)
//         .Build();
//     return t;
//   }
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Value.h"

namespace engine {

struct FieldInfo {
  std::string name;
  std::function<bool(void* object, const Value& value, const RefResolver& refs)> set;
  std::function<Value(const void* object)> get;
  // A reference the template must set (the content linter checks it).
  bool required = false;
};

struct HandlerInfo {
  enum class Arg { None, Int, String };
  std::string name;
  Arg arg = Arg::None;
  std::function<void(Component& target, const Value& arg)> call;

  // Calls the handler on target with the argument its signature takes: none,
  // the number or the text.
  void Invoke(Component& target, int number, const std::string& text) const {
    switch (arg) {
      case Arg::None: call(target, Value()); break;
      case Arg::Int: call(target, Value(number)); break;
      case Arg::String: call(target, Value(text)); break;
    }
  }
};

struct TypeInfo {
  std::string name;
  const TypeInfo* base = nullptr;
  std::function<std::unique_ptr<Component>()> create;  // null for records
  std::vector<FieldInfo> fields;
  std::vector<HandlerInfo> handlers;

  bool IsA(const TypeInfo* other) const;
  const FieldInfo* FindField(std::string_view fieldName) const;        // searches bases
  const HandlerInfo* FindHandler(std::string_view handlerName) const;  // searches bases
  // Applies every member of an object value to the matching fields; returns
  // the names that matched no field.
  std::vector<std::string> Apply(void* object, const Value& fieldsObject, const RefResolver& refs) const;
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo* info) : m_info(info) {}

  template <class M>
  TypeBuilder& Field(std::string name, M T::*member) {
    m_info->fields.push_back(
        FieldInfo{std::move(name),
                  [member](void* o, const Value& v, const RefResolver& r) {
                    return FieldCodec<M>::FromValue(v, static_cast<T*>(o)->*member, r);
                  },
                  [member](const void* o) { return FieldCodec<M>::ToValue(static_cast<const T*>(o)->*member); }});
    return *this;
  }

  // A reference field every template of the type must set.
  template <class M>
  TypeBuilder& RequiredField(std::string name, M T::*member) {
    Field(std::move(name), member);
    m_info->fields.back().required = true;
    return *this;
  }
  // Lets a list of fields declared elsewhere register itself.
  TypeBuilder& With(void (*add)(TypeBuilder&)) {
    add(*this);
    return *this;
  }

  TypeBuilder& Handler(std::string name, void (T::*fn)()) {
    return AddHandler(std::move(name), HandlerInfo::Arg::None,
                      [fn](Component& c, const Value&) { (static_cast<T&>(c).*fn)(); });
  }
  TypeBuilder& Handler(std::string name, void (T::*fn)(int)) {
    return AddHandler(std::move(name), HandlerInfo::Arg::Int,
                      [fn](Component& c, const Value& a) { (static_cast<T&>(c).*fn)(static_cast<int>(a.AsNumber())); });
  }
  TypeBuilder& Handler(std::string name, void (T::*fn)(const std::string&)) {
    return AddHandler(std::move(name), HandlerInfo::Arg::String,
                      [fn](Component& c, const Value& a) { (static_cast<T&>(c).*fn)(a.AsString()); });
  }
  // Handlers that are plain callables (for operations published by scripts).
  TypeBuilder& Handler(std::string name, std::function<void(T&)> fn) {
    return AddHandler(std::move(name), HandlerInfo::Arg::None,
                      [fn](Component& c, const Value&) { fn(static_cast<T&>(c)); });
  }

  const TypeInfo& Build() { return *m_info; }

 private:
  TypeBuilder& AddHandler(std::string name, HandlerInfo::Arg arg, std::function<void(Component&, const Value&)> call) {
    m_info->handlers.push_back(HandlerInfo{std::move(name), arg, std::move(call)});
    return *this;
  }
  TypeInfo* m_info;
};

class TypeRegistry {
 public:
  static TypeRegistry& Instance();

  template <class T>
  static TypeBuilder<T> Define(std::string name, const TypeInfo* base = nullptr) {
    TypeInfo* info = Instance().Add(std::move(name), base);
    if constexpr (std::is_base_of_v<Component, T> && std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      info->create = [] { return std::unique_ptr<Component>(new T()); };
    return TypeBuilder<T>(info);
  }

  const TypeInfo* Find(std::string_view name) const;
  std::vector<const TypeInfo*> All() const;

 private:
  TypeInfo* Add(std::string name, const TypeInfo* base);
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> m_types;
};

}  // namespace engine
