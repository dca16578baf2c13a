/*
 * Turns a delimited text file into series, one per column, or a file of one value per line into a
 * plain vector. A table's names come from the caller or from the first line that is not empty, and
 * names from the file are checked for duplicates before any series is made. Each later line is cut
 * into fields and read into a row buffer, and only a complete row reaches the series, which keeps
 * them equally long.
 */
#include "data/table_reader.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <utility>

#include "platform/checked_arithmetic.h"
#include "platform/text.h"
#include "platform/text_file.h"

namespace morvane::internal {
namespace {

// Cuts a line at every delimiter, quoted or not.
class FieldCutter {
 public:
  FieldCutter(std::string_view line, char delimiter) : line_(line), delimiter_(delimiter) {}

  // Strictly greater, so that a delimiter at the end of a line leaves one more, empty field. In
  // "a," the first Next() sets start_ to 2, which equals the size, and the second returns an empty
  // field and sets it to 3.
  bool AtEnd() const { return start_ > line_.size(); }

  std::string_view Next() {
    const std::size_t end = std::min(line_.find(delimiter_, start_), line_.size());
    const std::string_view field = line_.substr(start_, end - start_);
    start_ = end + 1;
    return field;
  }

 private:
  std::string_view line_;
  char delimiter_;
  std::size_t start_ = 0;
};

std::vector<std::string> ReadTitle(TextFileReader& file, char delimiter) {
  std::string line;
  do {
    if (!file.ReadLine(line)) return {};
  } while (line.empty());
  std::erase(line, '"');

  std::vector<std::string> names;
  for (FieldCutter fields(line, delimiter); !fields.AtEnd();) {
    names.emplace_back(TrimSpaces(fields.Next()));
  }
  return names;
}

// False unless the leading fields fill the whole of `row`.
bool ReadRow(FieldCutter fields, FieldReader& reader, std::span<double> row) {
  // Fields beyond the last cell are ignored. On false, the cells before the failing one have
  // already been overwritten.
  for (double& cell : row) {
    if (fields.AtEnd()) return false;
    const std::optional<double> value = reader.Read(fields.Next());
    if (!value) return false;
    cell = *value;
  }
  return true;
}

}  // namespace

void SeriesKeys::Add(std::string_view name) {
  if (!keys_.insert(FoldCase(name)).second) throw Error(mrvErrorDuplicateName);
}

bool SeriesKeys::Contains(std::string_view name) const { return keys_.contains(FoldCase(name)); }

char DelimiterCharacter(DelimiterTypeEnum delimiter) {
  switch (delimiter) {
    case mrvDelimiterComma:
      return ',';
    case mrvDelimiterTab:
      return '\t';
    case mrvDelimiterSpace:
      return ' ';
    case mrvDelimiterSemicolon:
      return ';';
  }
  throw Error(mrvErrorInvalidArgument);
}

std::vector<double> ReadValueLines(const std::string& path, const FieldNotation& notation) {
  const CheckedArithmetic arithmetic;
  TextFileReader file(path);
  FieldReader reader(notation);
  std::vector<double> values;
  for (std::string line; file.ReadLine(line);) {
    if (const std::optional<double> value = reader.Read(line)) values.push_back(*value);
  }
  return values;
}

SeriesList ReadTable(const std::string& path, std::optional<std::vector<std::string>> names,
                     char delimiter, const FieldNotation& notation) {
  const CheckedArithmetic arithmetic;
  TextFileReader file(path);
  if (!names) {
    names = ReadTitle(file, delimiter);
    SeriesKeys keys;
    for (const std::string& name : *names) keys.Add(name);
  }
  FieldReader reader(notation);

  SeriesList columns;
  for (std::string& name : *names) columns.push_back(DataAccess::NewSeries(std::move(name), {}));

  std::vector<double> row(columns.size());
  for (std::string line; file.ReadLine(line);) {
    if (reader.has_missing_qualifier()) std::erase(line, '"');
    // One short or unreadable field drops the whole line, because adding part of a row would shift
    // the later observations of some columns against the others.
    if (!ReadRow(FieldCutter(line, delimiter), reader, row)) continue;
    for (std::size_t i = 0; i < row.size(); ++i) columns[i]->AddObservation(row[i]);
  }
  return columns;
}

}  // namespace morvane::internal
