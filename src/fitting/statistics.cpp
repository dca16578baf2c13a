#include "fitting/statistics.h"

#include <algorithm>
#include <cmath>

#include "morvane/error.h"
#include "numerics/beta.h"
#include "numerics/column_arithmetic.h"
#include "numerics/elementary.h"
#include "platform/checked_arithmetic.h"

namespace morvane::internal {
namespace {

// The exact mean of y for an unweighted fit. For a weighted one, that moved twice by the weighted
// mean of the deviations from it: the first step comes near the weighted mean, to the rounding of
// deviations as large as the spread of y, and the second to that of deviations as large as its
// weighted spread.
double WeightedCentre(const Observations& observations, double y_mean, double weights) {
  double centre = y_mean;
  if (!observations.IsWeighted()) return centre;
  const std::vector<double>& y = observations.y;
  for (int step = 0; step < 2; ++step) {
    centre += WeightedSum(observations, [&](std::size_t i) { return y[i] - centre; }) / weights;
  }
  return centre;
}

void CalculateSums(const Observations& observations, std::span<const double> r, double y_mean,
                   FitStatistics& fit) {
  const std::vector<double>& y = observations.y;
  fit.residual_sum = SumTerms(r.size(), [&](std::size_t i) { return r[i]; });
  fit.residual_average = fit.residual_sum / fit.num_observations;
  fit.sse = Dot(r, r);
  fit.sse_norm = fit.is_weighted
                     ? WeightedSum(observations, [&](std::size_t i) { return Square(r[i]); })
                     : fit.sse;

  // About the weighted mean of y. The deviations are taken from a centre that is exact where the
  // data lie far from 0 and near the weighted mean where a few weights outweigh the rest, and
  // their weighted sum moves the squares to the weighted mean itself.
  const double weights =
      observations.IsWeighted()
          ? SumTerms(observations.size(), [&](std::size_t i) { return observations.weights[i]; })
          : fit.num_observations;
  const double centre = WeightedCentre(observations, y_mean, weights);
  const auto deviation = [&](std::size_t i) { return y[i] - centre; };
  const double deviations = WeightedSum(observations, deviation);
  const double squares =
      WeightedSum(observations, [&](std::size_t i) { return Square(deviation(i)); });
  fit.sst = squares - Square(deviations) / weights;
  fit.ssr = fit.sst - fit.sse_norm;

  const double jumps =
      SumTerms(r.size() - 1, [&](std::size_t i) { return Square(r[i + 1] - r[i]); });
  fit.durbin_watson = fit.sse != 0 ? jumps / fit.sse : 0;
}

void CalculateRatios(FitStatistics& fit) {
  const double mean_square_error = fit.sse_norm / fit.dof_error;
  fit.standard_error = Sqrt(mean_square_error);

  const double r2 = 1 - fit.sse_norm / fit.sst;
  fit.r2 = std::max(r2, 0.0);
  fit.r2_adjust =
      std::max(r2 - static_cast<double>(fit.dof_regression) / fit.dof_error * (1 - r2), 0.0);

  if (mean_square_error != 0) {
    const double f = fit.ssr / fit.dof_regression / mean_square_error;
    fit.prob_f = UpperTailOfF(f, fit.dof_regression, fit.dof_error);
  }
}

}  // namespace

std::optional<FitStatistics> CalculateGoodnessOfFit(const Observations& observations,
                                                    std::span<const double> residuals,
                                                    std::size_t num_fitted, double y_mean) {
  const CheckedArithmetic arithmetic;
  FitStatistics fit;
  fit.num_observations = static_cast<std::int32_t>(observations.size());
  fit.is_weighted = observations.IsWeighted();
  fit.dof_regression = std::max(static_cast<std::int32_t>(num_fitted) - 1, 1);
  fit.dof_error = fit.num_observations - static_cast<std::int32_t>(num_fitted);
  try {
    CalculateSums(observations, residuals, y_mean, fit);
    CalculateRatios(fit);
    arithmetic.Check(fit.r2_adjust + fit.durbin_watson + fit.prob_f);
  } catch (const Error&) {
    return std::nullopt;
  }
  return fit;
}

std::vector<ParameterList::Result> CalculateParameterResults(std::span<const double> parameters,
                                                             const Matrix& covariance,
                                                             const FitStatistics& statistics) {
  const CheckedArithmetic arithmetic;
  // The square of Student's t follows F with one degree of freedom in the numerator.
  const FDistribution squared_t(1, statistics.dof_error);
  std::vector<ParameterList::Result> results;
  results.reserve(parameters.size());
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    const double error = Sqrt(std::abs(covariance(i, i))) * statistics.standard_error;
    const double prob_t = error != 0 ? squared_t.UpperTail(Square(parameters[i] / error)) : 0;
    results.push_back({parameters[i], error, arithmetic.Check(prob_t), statistics.dof_error});
  }
  return results;
}

}  // namespace morvane::internal
