#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <unordered_set>
#include <utility>

#include "data/array_input.h"
#include "data/data_access.h"
#include "data/table_reader.h"
#include "morvane/data_collection.h"
#include "platform/text.h"
#include "platform/traps.h"

namespace morvane {
namespace {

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
    for (std::int64_t column = 0; column <= data.bounds(1).upper; ++column) {
      std::string name = internal::ToText(names(column));
      columns.push_back(internal::DataAccess::NewSeries(
          std::move(name), internal::ReadColumn(data, static_cast<std::size_t>(column))));
    }
    return columns;
  });
}

// The keys of the names. Two names that differ at most in letter case would name one series.
template <typename Items, typename NameOf>
std::unordered_set<std::string> DistinctKeys(const Items& items, NameOf name_of) {
  std::unordered_set<std::string> keys;
  for (const auto& item : items) {
    if (!keys.insert(internal::FoldCase(name_of(item))).second) throw Error(mrvErrorDuplicateName);
  }
  return keys;
}

// One series for each of `names`, or without them for each name in the file's title line.
template <typename Name>
internal::SeriesList ReadFile(const std::string& path, std::optional<ArrayView<const Name>> names,
                              DelimiterTypeEnum delimiter,
                              const internal::FieldNotation& notation) {
  const char character = internal::DelimiterCharacter(delimiter);
  std::optional<std::vector<std::string>> texts;
  if (names) {
    RequireZeroBased(*names, 1);
    texts = internal::ReadTexts(*names);
    // A fault of the names comes before any of the file.
    DistinctKeys(*texts, std::identity());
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
  internal::PassOwnCodes([&] {
    AddOrReplaceSeries(ReadArray<Variant, Variant>(data_array.AsArray(), name_array.AsArray()));
  });
}

void DataCollection::ImportSeriesFromFile(const std::string& file_path,
                                          ArrayView<const std::string> name_array,
                                          DelimiterTypeEnum delimiter,
                                          const std::string& decimal_separator,
                                          const std::string& date_separator,
                                          const Variant& missing_qualifier) {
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
    AddOrReplaceSeries(
        ReadFile<std::string>(file_path, std::nullopt, delimiter,
                              {decimal_separator, date_separator, missing_qualifier}));
  });
}

// The only step of an import that changes the collection, and it does so after all that can fail.
void DataCollection::AddOrReplaceSeries(internal::SeriesList imported) {
  const std::unordered_set<std::string> keys = DistinctKeys(
      imported, [](const auto& series) -> const std::string& { return series->name_; });
  internal::SeriesList items;
  for (const auto& series : items_) {
    if (!keys.contains(internal::FoldCase(series->name_))) items.push_back(series);
  }
  std::ranges::move(imported, std::back_inserter(items));
  items_ = std::move(items);
}

}  // namespace morvane
