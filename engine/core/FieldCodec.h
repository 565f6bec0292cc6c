/*
 * Picks at compile time how a field of type T is read from a Value and written back to one.
 * Outside records, FromValue returns false when the Value is of the wrong kind. References become
 * object pointers through the RefResolver, which is passed down the whole way. Vectors recurse
 * into the codec of their element type, and records go to the detail functions together with their
 * TypeInfo.
 */
#pragma once
// Converts field values between their C++ types and Value. Supported: bool,
// integers, enums (as numbers), float, double, std::string, Vec2, Vec3, Color,
// std::vector of any supported type, Handle<Node>, Handle<SomeComponent>, and
// records: structs with `static const TypeInfo& RecordType()`.
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Value.h"

namespace engine {

class Node;
class Component;
struct TypeInfo;

// Resolves references found in field values (template paths or live ids).
class RefResolver {
 public:
  virtual ~RefResolver() = default;
  virtual Node* ResolveNode(const Value::RefData& ref) const;
  // Finds the component of the referenced node whose type is or derives from typeName.
  Component* ResolveComponent(const Value::RefData& ref) const;
};

namespace detail {
bool ApplyRecord(const TypeInfo& type, void* object, const Value& v, const RefResolver& r);
Value RecordToValue(const TypeInfo& type, const void* object);
Value NodeRef(const Node* node);
Value ComponentRef(const Component* component);
// Holds only when RecordType() returns exactly a const TypeInfo&; returning it by value would not
// match.
template <class T>
concept Record = requires {
  { T::RecordType() } -> std::same_as<const TypeInfo&>;
};
template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {
  using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
  using Item = T;
};
}  // namespace detail

template <class T, class = void>
struct FieldCodec {
  static bool FromValue(const Value& v, T& out, const RefResolver& r) {
    // bool must be tested before the integer branch, because std::is_integral is true for bool as
    // well.
    if constexpr (std::is_same_v<T, bool>) {
      if (!v.IsBool() && !v.IsNumber()) return false;
      out = v.AsBool();
      return true;
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
      if (!v.IsNumber()) return false;
      // The cast to long long drops the fraction, so 2.9 becomes 2. An enum number is not checked
      // against the declared enumerators.
      out = static_cast<T>(static_cast<long long>(v.AsNumber()));
      return true;
    } else if constexpr (std::is_floating_point_v<T>) {
      if (!v.IsNumber()) return false;
      out = static_cast<T>(v.AsNumber());
      return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (!v.IsString()) return false;
      out = v.AsString();
      return true;
    } else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Color>) {
      const auto& items = v.Items();
      // Relies on these structs holding nothing but consecutive floats, since n is their size
      // divided by that of a float. A member of another kind would break both directions.
      float* f = reinterpret_cast<float*>(&out);
      constexpr size_t n = sizeof(T) / sizeof(float);
      // Vec2 takes exactly two numbers, Vec3 two or three, Color three or four. Parts left out
      // keep what out already held, so reading [1, 0, 0] into a default Color leaves its alpha at
      // 1.
      if (!v.IsArray() || items.size() < (std::is_same_v<T, Color> ? 3 : 2) || items.size() > n) return false;
      for (size_t i = 0; i < items.size(); ++i) {
        if (!items[i].IsNumber()) return false;
        f[i] = static_cast<float>(items[i].AsNumber());
      }
      return true;
    } else if constexpr (detail::IsVector<T>::value) {
      if (!v.IsArray()) return false;
      // Filled aside and moved into out at the end, so one bad element leaves the old vector
      // untouched.
      T result;
      for (const Value& item : v.Items()) {
        // A fresh element for each item, so a Vec3 given as two numbers gets z = 0 and not the z
        // of the item before.
        typename detail::IsVector<T>::Item element{};
        if (!FieldCodec<typename detail::IsVector<T>::Item>::FromValue(item, element, r)) return false;
        result.push_back(std::move(element));
      }
      out = std::move(result);
      return true;
    } else if constexpr (detail::IsHandle<T>::value) {
      using Target = typename detail::IsHandle<T>::Target;
      if (v.IsNull()) {
        // Null is a valid value that clears the handle, unlike a Value of another kind, which
        // fails.
        out = T();
        return true;
      }
      if (!v.IsRef()) return false;
      if constexpr (std::is_same_v<Target, Node>) {
        out = T(r.ResolveNode(*v.Ref()));
      } else {
        // A component that is not a Target turns into null here, and the read still counts as
        // successful.
        out = T(dynamic_cast<Target*>(r.ResolveComponent(*v.Ref())));
      }
      return true;
    } else if constexpr (detail::Record<T>) {
      return detail::ApplyRecord(T::RecordType(), &out, v, r);
    } else {
      // The condition depends on T, so it fires only when this branch is instantiated and not for
      // supported types.
      static_assert(sizeof(T) == 0, "field type has no codec");
      return false;
    }
  }

  static Value ToValue(const T& in) {
    if constexpr (std::is_same_v<T, bool>) {
      return Value(in);
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
      return Value(static_cast<double>(in));
    } else if constexpr (std::is_floating_point_v<T>) {
      return Value(static_cast<double>(in));
    } else if constexpr (std::is_same_v<T, std::string>) {
      return Value(in);
    } else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Color>) {
      Value::Array items;
      const float* f = reinterpret_cast<const float*>(&in);
      // Writes all the components, so a Vec3 that was read from two numbers comes back as three.
      for (size_t i = 0; i < sizeof(T) / sizeof(float); ++i) items.emplace_back(static_cast<double>(f[i]));
      return Value::MakeArray(std::move(items));
    } else if constexpr (detail::IsVector<T>::value) {
      Value::Array items;
      for (const auto& e : in) items.push_back(FieldCodec<typename detail::IsVector<T>::Item>::ToValue(e));
      return Value::MakeArray(std::move(items));
    } else if constexpr (detail::IsHandle<T>::value) {
      using Target = typename detail::IsHandle<T>::Target;
      if constexpr (std::is_same_v<Target, Node>)
        return detail::NodeRef(in.Get());
      else
        return detail::ComponentRef(in.Get());
    } else if constexpr (detail::Record<T>) {
      return detail::RecordToValue(T::RecordType(), &in);
    } else {
      return Value();
    }
  }
};

}  // namespace engine
