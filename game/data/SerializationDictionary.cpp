/*
 * Converts a string dictionary to JSON and back. FromJson checks the text, the record and then
 * each list, stopping with a reason at the first mismatch, and pairs the lists only once both have
 * been read.
 */
#include "game/data/SerializationDictionary.h"

#include <nlohmann/json.hpp>

namespace game {

namespace {
using Json = nlohmann::ordered_json;

bool ReadStrings(const Json& object, const char* member, std::vector<std::string>& out, std::string& whyNot) {
  const auto it = object.find(member);
  if (it == object.end() || it->is_null()) return true;  // a missing list counts as empty
  if (!it->is_array()) {
    whyNot = std::string("\"") + member + "\" is not a list";
    return false;
  }
  out.reserve(it->size());
  for (const Json& item : *it) {
    if (!item.is_string()) {
      whyNot = std::string("\"") + member + "\" holds a value that is not text";
      return false;
    }
    out.push_back(item.get<std::string>());
  }
  return true;
}
}  // namespace

std::string ToJson(StringSerializationDictionary& dictionary) {
  dictionary.OnBeforeSerialize();
  Json j = Json::object();
  j["keys"] = dictionary.keys;
  j["values"] = dictionary.values;
  // The replace handler puts a substitute character in place of invalid UTF-8, where the default
  // would throw.
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<StringSerializationDictionary> FromJson(std::string_view json, std::string& whyNot) {
  // With exceptions switched off, bad text comes back as a discarded value, tested next.
  const Json j = Json::parse(json.begin(), json.end(), nullptr, false);
  if (j.is_discarded()) {
    whyNot = "it is not JSON";
    return std::nullopt;
  }
  if (!j.is_object()) {
    whyNot = "it is not a {\"keys\":[...],\"values\":[...]} record";
    return std::nullopt;
  }
  StringSerializationDictionary dictionary;
  if (!ReadStrings(j, "keys", dictionary.keys, whyNot) || !ReadStrings(j, "values", dictionary.values, whyNot))
    return std::nullopt;
  // Keys a, b, c with values 1, 2 give a=1 and b=2; c has no partner and is dropped.
  dictionary.OnAfterDeserialize();
  return dictionary;
}

}  // namespace game
