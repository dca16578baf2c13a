/*
 * Copies the series of a collection into an array or a file, one column for each series. All three
 * exports require equal lengths before anything else. The two array exports return an empty result
 * when there are no observations, while the file export passes such series on to WriteTable.
 */
#include <algorithm>

#include "data/data_access.h"
#include "data/table_writer.h"
#include "morvane/data_collection.h"
#include "platform/traps.h"

namespace morvane {
namespace {

// Series of equal length as the columns of an array.
template <typename T>
Array<T> ToArray(const internal::SeriesList& columns) {
  return internal::WrapFailures([&] {
    // The first series sets the number of rows, so the list must not be empty and the lengths must
    // agree.
    Array<T> table(columns.front()->NumObservations(), columns.size());
    auto next = table.begin();
    for (const auto& series : columns) {
      // Each copy goes on where the last one ended, which relies on the array running down one
      // column after another.
      next = std::ranges::copy(internal::DataAccess::Observations(*series), next).out;
    }
    return table;
  });
}

}  // namespace

Array<double> DataCollection::ExportSeriesToArray() const {
  RequireEqualLengths();
  if (NumObservationsMax() == 0) return {};
  return ToArray<double>(items_);
}

Variant DataCollection::ExportSeriesToArrayAlt() const {
  RequireEqualLengths();
  if (NumObservationsMax() == 0) return {};
  return ToArray<Variant>(items_);
}

void DataCollection::ExportSeriesToFile(const std::string& file_path, bool include_names,
                                        bool save_formatted, bool append_data) const {
  RequireEqualLengths();
  std::vector<const DataSeries*> columns;
  // Plain pointers are enough, as items_ keeps the series alive during the call.
  for (const auto& series : items_) columns.push_back(series.get());
  internal::WriteTable(
      file_path, columns,
      {.names = include_names, .formatted = save_formatted, .append = append_data});
}

}  // namespace morvane
