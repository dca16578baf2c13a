/*
 * Turns plain tables of names and values into a DataCollection and back, so that tests can state
 * their input and compare results as ordinary vectors.
 */
#pragma once

#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "morvane/data_collection.h"

namespace morvane {

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr double kInfinity = std::numeric_limits<double>::infinity();

using Values = std::vector<double>;

// The names and observations of a collection, in order.
using Table = std::vector<std::pair<std::string, Values>>;

inline DataCollection CollectionOf(const Table& table) {
  DataCollection data;
  for (const auto& [name, values] : table) data.AddSeries(name)->ImportFromArray(values);
  return data;
}

inline Table TableOf(const DataCollection& data) {
  Table table;
  for (const auto& series : data) table.emplace_back(series->Name(), series->ExportToArray());
  return table;
}

// The series outlives its collection.
inline std::shared_ptr<DataSeries> SeriesOf(const Values& values) {
  // Item counts from 1. The collection is a temporary that dies with this statement, so the
  // returned pointer is what keeps the series.
  return CollectionOf({{"s", values}}).Item(1);
}

}  // namespace morvane
