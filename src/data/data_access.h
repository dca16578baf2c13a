#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "morvane/data_collection.h"

namespace morvane::internal {

using SeriesList = std::vector<std::shared_ptr<DataSeries>>;

// What the library may do with series and collections, and a host may not. Nothing here looks at a
// read-only flag.
class DataAccess {
 public:
  static std::shared_ptr<DataSeries> NewSeries(std::string name, std::vector<double> observations);

  static std::span<const double> Observations(const DataSeries& series) {
    return series.observations_;
  }

  // Throws mrvErrorDuplicateName.
  static void Append(DataCollection& collection, std::shared_ptr<DataSeries> series);

  static void Clear(DataCollection& collection) { collection.items_.clear(); }

  static void SetReadOnly(DataSeries& series, bool read_only) { series.read_only_ = read_only; }
  static void SetReadOnly(DataCollection& collection) { collection.read_only_ = true; }
};

}  // namespace morvane::internal
