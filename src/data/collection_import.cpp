/*
 * Reads series from arrays or files and merges them into the collection. Each public import first
 * requires a writable collection. ReadArray or ReadFile then builds a complete list of new series
 * on the side, and AddOrReplaceSeries takes it over. A read that fails therefore leaves the
 * collection as it was. The variants for Variant arguments differ only in how they unpack their
 * arrays.
 */
#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

#include "data/array_input.h"
#include "data/data_access.h"
#include "data/table_reader.h"
#include "morvane/data_collection.h"
#include "platform/traps.h"

namespace morvane {
namespace {

// Stricter than the readers in array_input.h, which would take an array from -1 to 4 as its
// elements 0 to 4. Here a lower bound other than 0 is refused. The rank is checked first, so that
// bounds is asked only for dimensions that exist.
template <typename T>
void RequireZeroBased(ArrayView<const T> array, std::size_t rank) {
  if (array.rank() != rank) throw Error(SubscriptRangeError);
  for (std::size_t dimension = 0; dimension < rank; ++dimension) {
    if (array.bounds(dimension).lower != 0) throw Error(SubscriptRangeError);
  }
}

template <typename Value, typename Name>
internal::SeriesList ReadArray(ArrayView<const Value> data, ArrayView<const Name> names) {
  return internal::MapFailure(SubscriptRangeError, mrvErrorSubscriptOutOfRange, [&] {
    RequireZeroBased(data, 2);
    RequireZeroBased(names, 1);
    internal::SeriesList columns;
    internal::SeriesKeys keys;
    // The second dimension of the data decides how many names are read. With three columns and
    // five names, the last two names are ignored. An upper bound of -1 gives an empty list.
    for (std::int64_t column = 0; column <= data.bounds(1).upper; ++column) {
      std::string name = internal::ToText(names(column));
      // A name met before comes ahead of any fault in this column's values.
      keys.Add(name);
      // The name may be moved away only now, after keys has seen it.
      columns.push_back(internal::DataAccess::NewSeries(
          std::move(name), internal::ReadColumn(data, static_cast<std::size_t>(column))));
    }
    return columns;
  });
}

// One series for each of `names`, or without them for each name in the file's title line.
template <typename Name>
internal::SeriesList ReadFile(const std::string& path, std::optional<ArrayView<const Name>> names,
                              DelimiterTypeEnum delimiter,
                              const internal::FieldNotation& notation) {
  // Comes before the names and the file, so a delimiter that is refused here is reported ahead of
  // their faults.
  const char character = internal::DelimiterCharacter(delimiter);
  // Without a value, the names come from the title line. That differs from an empty list, which
  // stands for a name array without elements.
  std::optional<std::vector<std::string>> texts;
  if (names) {
    RequireZeroBased(*names, 1);
    // A fault of the names comes before any of the file, and a repeated name before a later name
    // that does not convert.
    texts.emplace();
    internal::SeriesKeys keys;
    for (std::int64_t i = 0; i < static_cast<std::int64_t>(internal::CountOf(*names)); ++i) {
      // emplace_back returns the stored text, so the key is taken from the very string that goes
      // to ReadTable.
      keys.Add(texts->emplace_back(internal::ToText((*names)(i))));
    }
  }
  return internal::ReadTable(path, std::move(texts), character, notation);
}

}  // namespace

void DataCollection::ImportSeriesFromArray(ArrayView<const double> data_array,
                                           ArrayView<const std::string> name_array) {
  RequireWritable();
  internal::PassOwnCodes([&] { AddOrReplaceSeries(ReadArray(data_array, name_array)); });
}

void DataCollection::ImportSeriesFromArrayAlt(const Variant& data_array,
                                              const Variant& name_array) {
  RequireWritable();
  // AsArray runs inside the call as well, so a Variant that holds no array fails along the same
  // path as a bad array.
  internal::PassOwnCodes([&] {
    // The types are spelled out because deduction would demand that AsArray return exactly an
    // ArrayView of const Variant.
    AddOrReplaceSeries(ReadArray<Variant, Variant>(data_array.AsArray(), name_array.AsArray()));
  });
}

void DataCollection::ImportSeriesFromFile(const std::string& file_path,
                                          ArrayView<const std::string> name_array,
                                          DelimiterTypeEnum delimiter,
                                          const std::string& decimal_separator,
                                          const std::string& date_separator,
                                          const Variant& missing_qualifier) {
  // Stands outside ReportAsReadFailure, so a read-only collection is not reported as a failed
  // read, and the file is not touched.
  RequireWritable();
  internal::ReportAsReadFailure([&] {
    AddOrReplaceSeries(ReadFile<std::string>(
        file_path, name_array, delimiter, {decimal_separator, date_separator, missing_qualifier}));
  });
}

void DataCollection::ImportSeriesFromFileAlt(const std::string& file_path,
                                             const Variant& name_array, DelimiterTypeEnum delimiter,
                                             const std::string& decimal_separator,
                                             const std::string& date_separator,
                                             const Variant& missing_qualifier) {
  RequireWritable();
  internal::ReportAsReadFailure([&] {
    AddOrReplaceSeries(ReadFile<Variant>(file_path, name_array.AsArray(), delimiter,
                                         {decimal_separator, date_separator, missing_qualifier}));
  });
}

void DataCollection::ImportNamedSeriesFromFile(const std::string& file_path,
                                               DelimiterTypeEnum delimiter,
                                               const std::string& decimal_separator,
                                               const std::string& date_separator,
                                               const Variant& missing_qualifier) {
  RequireWritable();
  internal::ReportAsReadFailure([&] {
    // std::nullopt gives the compiler nothing to deduce Name from. Any type that ReadFile accepts
    // would do, since no name array is read.
    AddOrReplaceSeries(
        ReadFile<std::string>(file_path, std::nullopt, delimiter,
                              {decimal_separator, date_separator, missing_qualifier}));
  });
}

// The only step of an import that changes the collection, and it does so after all that can fail.
void DataCollection::AddOrReplaceSeries(internal::SeriesList imported) {
  internal::SeriesKeys keys;
  for (const auto& series : imported) keys.Add(series->name_);
  internal::SeriesList items;
  // Series that are not replaced keep their order, and the imported ones follow at the end. With
  // A, B, C in the collection, an import of B and D gives A, C, B, D. A replaced series is a new
  // object, so a host that still holds the old B keeps the old values.
  for (const auto& series : items_) {
    if (!keys.Contains(series->name_)) items.push_back(series);
  }
  std::ranges::move(imported, std::back_inserter(items));
  // Moving a vector into place does not allocate, so the collection has either the old list or the
  // complete new one.
  items_ = std::move(items);
}

}  // namespace morvane
