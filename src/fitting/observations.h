#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "model/data_summary.h"
#include "numerics/matrix.h"

namespace morvane::internal {

// The data of one fit.
struct Observations {
  Matrix x;  // a column for each variable
  std::vector<double> y;
  std::vector<double> weights;  // their mean is 1; empty in an unweighted fit

  std::size_t size() const { return y.size(); }
  bool IsWeighted() const { return !weights.empty(); }
};

// 1/sd^2, divided by its mean. Empty when that cannot be computed.
std::vector<double> CalculateWeights(std::span<const double> standard_deviations);

// Needs two observations. Gives nothing when one is not finite or a sum overflows.
std::optional<DataSummary> CalculateDataSummary(const Observations& observations);

}  // namespace morvane::internal
