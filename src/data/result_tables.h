#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "morvane/data_collection.h"

namespace morvane::internal {

// The owner's side of a collection that the host may read but not change. It is the same collection
// for the owner's whole life, so a reference that the host took sees every later fit.
class ResultTables {
 public:
  ResultTables();

  const std::shared_ptr<DataCollection>& collection() const { return collection_; }

  // Series that the host still holds become its own, and writable.
  void Clear();

  // Throws mrvErrorDuplicateName.
  void Add(const std::string& name, const std::string& regression_key, std::vector<double> values);

 private:
  std::shared_ptr<DataCollection> collection_;
};

// Valid until the series changes.
std::span<const double> ObservationsOf(const DataSeries& series);

}  // namespace morvane::internal
