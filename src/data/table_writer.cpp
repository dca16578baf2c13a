/*
 * Writes series as lines of text, one line for each observation, with an optional first line of
 * quoted names. The opening, the writing and the closing all run inside one trap, so that each
 * failure leaves with the same code. An empty list writes no line, but the file is still opened
 * and closed.
 */
#include "data/table_writer.h"

#include <span>

#include "data/data_access.h"
#include "platform/checked_arithmetic.h"
#include "platform/display_pattern.h"
#include "platform/number_text.h"
#include "platform/text_file.h"
#include "platform/traps.h"

namespace morvane::internal {
namespace {

struct Column {
  std::span<const double> values;
  std::string pattern;  // empty for the plain form
};

void WriteNames(const std::vector<const DataSeries*>& series, TextFileWriter& file) {
  std::string line;
  for (const DataSeries* one : series) line.append("\"").append(one->Name()).append("\",");
  // Drops the comma after the last name. There must be at least one series, which WriteTable
  // checks first.
  line.pop_back();
  file.WriteLine(line);
}

void WriteRows(const std::vector<const DataSeries*>& series, bool formatted, TextFileWriter& file) {
  std::vector<Column> columns;
  for (const DataSeries* one : series) {
    const bool plain = !formatted || IsGeneralPattern(one->NumberDisplayFormat());
    columns.push_back({DataAccess::Observations(*one), plain ? "" : one->NumberDisplayFormat()});
  }

  const CheckedArithmetic arithmetic;
  const UserLocale& locale = CurrentLocale();
  std::string line;
  for (std::size_t row = 0; row < columns.front().values.size(); ++row) {
    line.clear();
    for (const Column& column : columns) {
      if (column.pattern.empty()) {
        line.append(FormatPlain(column.values[row])).push_back(',');
      } else {
        // The separator follows from the column before it: a plain 1.5 and then a formatted 2.50
        // give "1.5,2.50", and in the other order "2.50 1.5".
        line.append(FormatWithPattern(column.values[row], column.pattern, locale)).push_back(' ');
      }
    }
    line.pop_back();
    file.WriteLine(line);
  }
}

}  // namespace

void WriteTable(const std::string& path, const std::vector<const DataSeries*>& series,
                const TableOptions& options) {
  ReportFailuresAs(mrvErrorFileWrite, [&] {
    TextFileWriter file(path, options.append);
    if (!series.empty()) {
      if (options.names) WriteNames(series, file);
      WriteRows(series, options.formatted, file);
    }
    file.Close();
  });
}

}  // namespace morvane::internal
