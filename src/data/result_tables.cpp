/*
 * Fills a collection that its readers see as read-only, going around its write checks through
 * DataAccess.
 */
#include "data/result_tables.h"

#include <utility>

#include "data/data_access.h"

namespace morvane::internal {

ResultTables::ResultTables() : collection_(std::make_shared<DataCollection>()) {
  DataAccess::SetReadOnly(*collection_);
}

void ResultTables::Clear() {
  // Must run before the list is emptied, while the series can still be reached. The collection
  // itself stays read-only.
  for (const auto& series : *collection_) DataAccess::SetReadOnly(*series, false);
  DataAccess::Clear(*collection_);
}

void ResultTables::Add(const std::string& name, const std::string& regression_key,
                       std::vector<double> values) {
  auto series = DataAccess::NewSeries(name, std::move(values));
  // Has to precede SetReadOnly, since setting the key of a read-only series throws.
  series->SetRegressionKey(regression_key);
  DataAccess::SetReadOnly(*series, true);
  DataAccess::Append(*collection_, std::move(series));
}

std::span<const double> ObservationsOf(const DataSeries& series) {
  return DataAccess::Observations(series);
}

}  // namespace morvane::internal
