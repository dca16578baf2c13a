#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "morvane/data_collection.h"

namespace morvane::internal {

// The input of FitCollection. Holding the series keeps them alive when their collection is emptied,
// as it is when a fit is given its own result tables.
struct RegressionSeries {
  std::vector<std::shared_ptr<const DataSeries>> x;
  std::shared_ptr<const DataSeries> y;
  std::shared_ptr<const DataSeries> standard_deviations;  // may be null
};

// Finds the series by RegressionKey: "x", or "x1" to "xN" when `numbered_variables` is N, then "y"
// and "sd". Throws mrvErrorMissingSeriesX, mrvErrorMissingSeriesXn, mrvErrorMissingSeriesY or
// mrvErrorObservationCountMismatch.
RegressionSeries LocateRegressionSeries(const DataCollection& data,
                                        std::optional<std::size_t> numbered_variables);

}  // namespace morvane::internal
