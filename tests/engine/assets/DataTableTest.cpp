/*
 * Checks that data tables survive formatting and parsing, and that malformed text is refused
 * whole. A valid empty table and a failure both give no rows, so the error log is what tells them
 * apart.
 */
#include <gtest/gtest.h>

#include "engine/assets/DataTable.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using testsupport::LogCapture;

TEST(DataTable, RoundTripKeepsRowsOrderAndText) {
  // The keys are out of order and the rows differ in length, so sorting or padding would show. The
  // last cell of the first row holds a backslash followed by n, not a line break, and must stay
  // two characters.
  const std::vector<TableRow> rows = {{"b", "雨伞", "with \"quotes\" and \\n"}, {"a"}, {"c", "", "x"}};
  LogCapture log;
  EXPECT_EQ(ParseDataTable(FormatDataTable(rows), "t"), rows);
  EXPECT_EQ(FormatDataTable({{"k", "v"}}), R"({"Datas":[{"Data":["k","v"]}]})");
  EXPECT_TRUE(ParseDataTable(R"({"Datas":[]})", "t").empty());
  EXPECT_TRUE(log.errors.empty());
}

TEST(DataTable, AnythingButATableGivesOneLogLineAndNoRows) {
  const char* cases[] = {
      "",
      R"({"Datas":[{"Data":["k","v"]},{"Data":["k2")",  // truncated
      "\x89PNG\x1a\x0a garbage",
      "[]",
      R"({"Rows":[]})",
      R"({"Datas":{"Data":["k"]}})",
      R"({"Datas":[{"Data":[]}]})",
      R"({"Datas":[{"Data":["k",1]}]})",
      R"({"Datas":[{"Data":["k"]},"row"]})",
  };
  // One bad row rejects the entire table: the last case starts with a good row and still yields
  // nothing.
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    LogCapture log;
    EXPECT_TRUE(ParseDataTable(text, "GameData_Items").empty());
    ASSERT_EQ(log.errors.size(), 1u);
    // The name passed to the parser must appear in the message, so that a log line points to its
    // table.
    EXPECT_NE(log.errors[0].find("GameData_Items"), std::string::npos);
  }
}
