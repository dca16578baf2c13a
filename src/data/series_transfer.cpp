/*
 * Moves observations between a series and arrays or files. Imports read the whole source into a
 * separate vector before Store replaces or extends the observations, so a source that fails to
 * read leaves the series unchanged. Exports leave the series as it is.
 */
#include "data/array_input.h"
#include "data/table_reader.h"
#include "data/table_writer.h"
#include "morvane/data_series.h"
#include "platform/traps.h"

namespace morvane {
namespace {

template <typename T>
std::vector<double> ReadArray(ArrayView<const T> array) {
  // Gives a subscript error raised while reading the array the library's own code.
  return internal::MapFailure(SubscriptRangeError, mrvErrorSubscriptOutOfRange,
                              [&] { return internal::ReadVector(array); });
}

}  // namespace

void DataSeries::ImportFromArray(ArrayView<const double> data_array, bool append_data) {
  RequireWritable();
  internal::PassOwnCodes([&] { Store(ReadArray(data_array), append_data); });
}

void DataSeries::ImportFromArrayAlt(const Variant& data_array, bool append_data) {
  RequireWritable();
  internal::PassOwnCodes([&] { Store(ReadArray<Variant>(data_array.AsArray()), append_data); });
}

std::vector<double> DataSeries::ExportToArray() const {
  // Returns a copy, so the caller may change it without touching the series.
  return internal::WrapFailures([&] { return observations_; });
}

Variant DataSeries::ExportToArrayAlt() const {
  // An empty series gives an empty Variant, not an array of length 0.
  if (observations_.empty()) return {};
  return internal::WrapFailures([&] { return Variant(observations_); });
}

void DataSeries::ImportFromFile(const std::string& file_path, bool append_data,
                                const std::string& decimal_separator,
                                const std::string& date_separator) {
  RequireWritable();
  internal::ReportAsReadFailure([&] {
    Store(internal::ReadValueLines(file_path, {decimal_separator, date_separator}), append_data);
  });
}

void DataSeries::ExportToFile(const std::string& file_path, bool include_name, bool save_formatted,
                              bool append_data) const {
  // Returns before the file is opened, so an empty series neither creates nor overwrites one,
  // whatever append_data says.
  if (observations_.empty()) return;
  // The table has this series as its single column.
  internal::WriteTable(file_path, {this},
                       {.names = include_name, .formatted = save_formatted, .append = append_data});
}

}  // namespace morvane
