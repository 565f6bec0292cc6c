/*
 * Converts between table JSON and rows of strings. Parsing checks the shape level by level and
 * gives up at the first fault through Fail, so an empty result can mean either a damaged table or
 * a valid one without rows; only the log tells them apart.
 */
#include "engine/assets/DataTable.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

namespace {
using Json = nlohmann::ordered_json;

std::vector<TableRow> Fail(std::string_view source, const std::string& why) {
  Log::Error("Table " + std::string(source) + " cannot be read: " + why);
  return {};
}
}  // namespace

std::vector<TableRow> ParseDataTable(std::string_view json, std::string_view source) {
  const Json j = Json::parse(json.begin(), json.end(), nullptr, false);
  if (j.is_discarded()) return Fail(source, "not JSON");
  const auto datas = j.is_object() ? j.find("Datas") : j.end();
  if (datas == j.end() || !datas->is_array()) return Fail(source, "no \"Datas\" list");
  std::vector<TableRow> rows;
  rows.reserve(datas->size());
  for (size_t i = 0; i < datas->size(); ++i) {
    const Json& row = (*datas)[i];
    const auto data = row.is_object() ? row.find("Data") : row.end();
    // Testing for an empty list here guarantees that each returned row has an element 0.
    if (data == row.end() || !data->is_array() || data->empty())
      return Fail(source, "row " + std::to_string(i) + " has no \"Data\" list");
    TableRow cells;
    cells.reserve(data->size());
    for (const Json& cell : *data) {
      // Numbers are not converted: "5" is accepted, a bare 5 rejects the whole table.
      if (!cell.is_string()) return Fail(source, "row " + std::to_string(i) + " holds a value that is not text");
      cells.push_back(cell.get<std::string>());
    }
    rows.push_back(std::move(cells));
  }
  return rows;
}

std::string FormatDataTable(const std::vector<TableRow>& rows) {
  Json datas = Json::array();
  for (const TableRow& row : rows) datas.push_back(Json{{"Data", row}});
  // An indent of -1 keeps the output on one line. The replace handler swaps invalid UTF-8 for the
  // replacement character, where the default would throw.
  return Json{{"Datas", std::move(datas)}}.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine
