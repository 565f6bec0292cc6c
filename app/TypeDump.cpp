/*
 * Turns the type registry into one JSON document and writes it to a file. It lists what is
 * registered at the moment of the call.
 */
#include "app/TypeDump.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace app {

bool DumpTypes(const std::string& path) {
  nlohmann::ordered_json types = nlohmann::ordered_json::array();
  for (const engine::TypeInfo* t : engine::TypeRegistry::Instance().All()) {
    nlohmann::ordered_json fields = nlohmann::ordered_json::array(), handlers = nlohmann::ordered_json::array();
    // A required field's name goes into both lists, so this one is a subset of fields.
    nlohmann::ordered_json required = nlohmann::ordered_json::array();
    for (const auto& f : t->fields) {
      fields.push_back(f.name);
      if (f.required) required.push_back(f.name);
    }
    for (const auto& h : t->handlers) handlers.push_back(h.name);
    types.push_back({{"name", t->name},
                     {"base", t->base ? t->base->name : ""},
                     {"fields", fields},
                     {"handlers", handlers},
                     {"required", required}});
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << nlohmann::ordered_json{{"types", types}}.dump(1) << "\n";
  // This covers a failed open too, since writing to a stream that never opened leaves it in a
  // failed state.
  if (!out) {
    engine::Log::Error("Cannot write the type list to " + path);
    return false;
  }
  return true;
}

}  // namespace app
