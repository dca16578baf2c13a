#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "fitting/observations.h"
#include "model/parameter_list.h"
#include "numerics/matrix.h"

namespace morvane::internal {

// morvane/regression.h gives the formulas.
struct FitStatistics {
  std::int32_t num_observations = 0;
  bool is_weighted = false;
  double residual_sum = 0;
  double residual_average = 0;
  double sse = 0;
  double sse_norm = 0;
  double sst = 0;
  double ssr = 0;
  double r2 = 0;
  double r2_adjust = 0;
  double standard_error = 0;
  double durbin_watson = 0;
  double prob_f = 0;
  std::int32_t dof_regression = 0;
  std::int32_t dof_error = 0;
};

// Gives nothing when a statistic cannot be computed, which rejects the fit. That is so when all y
// are equal, and when the model is further from them than their mean is. `y_mean` is the exact
// mean of y rounded, as the data summary has it.
std::optional<FitStatistics> CalculateGoodnessOfFit(const Observations& observations,
                                                    std::span<const double> residuals,
                                                    std::size_t num_fitted, double y_mean);

// Each parameter's value with its standard error and p-value. Throws when one cannot be computed.
std::vector<ParameterList::Result> CalculateParameterResults(std::span<const double> parameters,
                                                             const Matrix& covariance,
                                                             const FitStatistics& statistics);

}  // namespace morvane::internal
