#include "fitting/observations.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "numerics/column_arithmetic.h"
#include "numerics/elementary.h"
#include "numerics/exact_sum.h"
#include "platform/checked_arithmetic.h"

namespace morvane::internal {
namespace {

// Beyond these the square of a standard deviation comes too near the ends of the double range.
constexpr double kMinStandardDeviation = 1e-150;
constexpr double kMaxStandardDeviation = 1e150;

struct SeriesSummary {
  std::size_t min_row = 0;
  std::size_t max_row = 0;
  double mean = 0;
  double std_dev = 0;
};

// The first row that no other `beats`. Running extremes side by side vectorise; a running row would
// not.
template <typename Beats>
std::size_t FindExtreme(std::span<const double> values, Beats beats) {
  const auto better = [&](double a, double b) { return beats(a, b) ? a : b; };
  const double extreme =
      FoldTerms(values.size(), values[0], better, [&](std::size_t i) { return values[i]; });
  return static_cast<std::size_t>(std::ranges::find(values, extreme) - values.begin());
}

// Nothing when a value is not finite or a sum of the values overflows, for that fails a fit
// though the mean is exact.
std::optional<SeriesSummary> Summarize(std::span<const double> values,
                                       const CheckedArithmetic& arithmetic) {
  SeriesSummary summary;
  summary.min_row = FindExtreme(values, std::less());
  summary.max_row = FindExtreme(values, std::greater());

  // The deviations are taken from the exact mean rounded, and are exact where the values lie
  // within a factor of 2 of it, as they do far from 0. Their sum would be 0 but for the rounding of
  // the mean, and moves them to the exact mean.
  const auto count = static_cast<double>(values.size());
  const double sum = SumTerms(values.size(), [&](std::size_t i) { return values[i]; });
  const double mean = ExactMean(values);
  const auto deviation = [&](std::size_t i) { return values[i] - mean; };
  const double deviations = SumTerms(values.size(), deviation);
  const double squares =
      SumTerms(values.size(), [&](std::size_t i) { return Square(deviation(i)); });
  const double variance = (squares - Square(deviations) / count) / (count - 1);
  summary.mean = mean;
  summary.std_dev = variance < 0 ? 0 : Sqrt(variance);
  if (arithmetic.Failed(sum) || arithmetic.Failed(summary.std_dev)) return std::nullopt;
  return summary;
}

}  // namespace

std::vector<double> CalculateWeights(std::span<const double> standard_deviations) {
  if (standard_deviations.empty()) return {};
  const CheckedArithmetic arithmetic;
  std::vector<double> weights(standard_deviations.size());
  std::ranges::transform(standard_deviations, weights.begin(), [](double deviation) {
    const double size = std::abs(deviation);
    return size < kMinStandardDeviation || size > kMaxStandardDeviation ? 1 : 1 / Square(deviation);
  });
  const double mean = SumTerms(weights.size(), [&](std::size_t i) { return weights[i]; }) /
                      static_cast<double>(weights.size());
  for (double& weight : weights) weight /= mean;
  if (arithmetic.Failed(mean)) return {};
  return weights;
}

std::optional<DataSummary> CalculateDataSummary(const Observations& observations) {
  const CheckedArithmetic arithmetic;
  const std::vector<double>& y = observations.y;
  const std::optional<SeriesSummary> of_y = Summarize(y, arithmetic);
  if (!of_y) return std::nullopt;

  DataSummary summary{.x = {},
                      .y_min = y[of_y->min_row],
                      .y_max = y[of_y->max_row],
                      .y_mean = of_y->mean,
                      .y_std_dev = of_y->std_dev};
  for (std::size_t variable = 0; variable < observations.x.columns(); ++variable) {
    const std::span<const double> x = observations.x.Column(variable);
    const std::optional<SeriesSummary> of_x = Summarize(x, arithmetic);
    if (!of_x) return std::nullopt;
    summary.x.push_back({.min = x[of_x->min_row],
                         .max = x[of_x->max_row],
                         .mean = of_x->mean,
                         .std_dev = of_x->std_dev,
                         .at_y_min = x[of_y->min_row],
                         .at_y_max = x[of_y->max_row],
                         .y_at_min = y[of_x->min_row],
                         .y_at_max = y[of_x->max_row]});
  }
  return summary;
}

}  // namespace morvane::internal
