#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "data/data_access.h"
#include "data/field_reader.h"
#include "morvane/data_collection.h"
#include "platform/traps.h"

// Reads the data files that docs/data-files.md describes. Throws as TextFileReader and FieldReader
// do.
namespace morvane::internal {

// The names of the series that an import makes, without regard to letter case.
class SeriesKeys {
 public:
  // Throws mrvErrorDuplicateName for a name that would select a series already named.
  void Add(std::string_view name);
  bool Contains(std::string_view name) const;

 private:
  std::unordered_set<std::string> keys_;
};

// Throws mrvErrorInvalidArgument.
char DelimiterCharacter(DelimiterTypeEnum delimiter);

// The values of a file in which a whole line is one field.
std::vector<double> ReadValueLines(const std::string& path, const FieldNotation& notation);

// One new series for each of `names`, or without them for each name in the file's title line. Two
// names of the title that would name one series throw mrvErrorDuplicateName before any data is
// read.
SeriesList ReadTable(const std::string& path, std::optional<std::vector<std::string>> names,
                     char delimiter, const FieldNotation& notation);

// The trap of the file imports. The library's own codes pass, a bad subscript becomes
// mrvErrorSubscriptOutOfRange, and every other failure mrvErrorFileRead.
template <typename Work>
void ReportAsReadFailure(Work&& work) {
  try {
    MapFailure(SubscriptRangeError, mrvErrorSubscriptOutOfRange, work);
  } catch (const Error& failure) {
    if (failure.Number() == mrvErrorGeneral) throw Error(mrvErrorFileRead);
    throw;
  }
}

}  // namespace morvane::internal
