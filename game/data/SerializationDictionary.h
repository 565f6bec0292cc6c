#pragma once
// The saved form of a dictionary: two aligned lists, keys[i] -> values[i].
// JSON: {"keys":[...],"values":[...]} (members in that order, compact).
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

using StringDictionary = std::map<std::string, std::string, std::less<>>;

template <class TKey, class TValue>
class SerializationDictionary {
 public:
  using Dictionary = std::map<TKey, TValue, std::less<>>;

  SerializationDictionary() = default;
  explicit SerializationDictionary(Dictionary dictionary) : target(std::move(dictionary)) {}

  const Dictionary& ToDictionary() const { return target; }

  // keys and values become the dictionary's entries in its own order.
  void OnBeforeSerialize() {
    keys.clear();
    values.clear();
    for (const auto& [k, v] : target) {
      keys.push_back(k);
      values.push_back(v);
    }
  }
  // The dictionary becomes the first min(|keys|, |values|) pairs; a key listed
  // twice keeps its later value.
  void OnAfterDeserialize() {
    target.clear();
    const size_t n = std::min(keys.size(), values.size());
    for (size_t i = 0; i < n; ++i) target[keys[i]] = values[i];
  }

  std::vector<TKey> keys;
  std::vector<TValue> values;

 private:
  Dictionary target;
};

using StringSerializationDictionary = SerializationDictionary<std::string, std::string>;

// Compact JSON of the whole dictionary (runs OnBeforeSerialize).
std::string ToJson(StringSerializationDictionary& dictionary);
// Reads the JSON form (a missing list counts as empty) and runs
// OnAfterDeserialize; nullopt with the reason when the text is not that shape.
std::optional<StringSerializationDictionary> FromJson(std::string_view json, std::string& whyNot);

}  // namespace game
