#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "model/data_summary.h"
#include "numerics/column_arithmetic.h"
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

// The sum of term(i) times the weight of observation i.
template <typename Term>
double WeightedSum(const Observations& observations, Term term) {
  if (!observations.IsWeighted()) return SumTerms(observations.size(), term);
  return SumTerms(observations.size(),
                  [&](std::size_t i) { return term(i) * observations.weights[i]; });
}

// 1/sd^2, divided by its mean. Empty when that cannot be computed.
std::vector<double> CalculateWeights(std::span<const double> standard_deviations);

// Needs two observations. Gives nothing when one is not finite or a sum overflows.
std::optional<DataSummary> CalculateDataSummary(const Observations& observations);

}  // namespace morvane::internal
