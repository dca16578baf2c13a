/*
 * Estimates a slope by building an extrapolation table row by row, each row starting from a
 * central difference with a smaller step. Only the latest two rows are kept, while the entry with
 * the smallest error estimate is remembered apart, so the result may come from an earlier row than
 * the last.
 */
#include "numerics/derivative.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace morvane::internal {
namespace {

std::optional<double> CentralDifference(const Function& function, double x, double step) {
  const std::optional<double> ahead = function(x + step);
  if (!ahead) return std::nullopt;
  const std::optional<double> behind = function(x - step);
  if (!behind) return std::nullopt;
  return (*ahead - *behind) / (step + step);
}

}  // namespace

std::optional<double> EstimateDerivative(const Function& function, double x, double first_step) {
  const CheckedArithmetic arithmetic;
  double step = first_step;
  if (arithmetic.Failed(step)) return std::nullopt;

  // Element k is extrapolated from the latest k + 1 central differences.
  std::array<double, kRiddersMaxSteps> estimates{};
  double best = 0;
  // The first round has nothing to extrapolate; infinity lets the second set the first best.
  double best_error = std::numeric_limits<double>::infinity();
  for (std::size_t highest = 0; highest < kRiddersMaxSteps; ++highest) {
    const std::optional<double> difference = CentralDifference(function, x, step);
    if (!difference) return std::nullopt;
    const auto previous = estimates;
    estimates[0] = *difference;

    double factor = kRiddersExtrapolationFactor;
    for (std::size_t k = 1; k <= highest; ++k) {
      // Cancels the next even power of the step. For x^3 at 1, steps 1.4 and 1 give 4.96 and 4,
      // and (4 * 1.96 - 4.96) / 0.96 = 3.
      estimates[k] = (estimates[k - 1] * factor - previous[k - 1]) / (factor - 1);
      factor *= kRiddersExtrapolationFactor;
      const double error = std::max(std::abs(estimates[k] - estimates[k - 1]),
                                    std::abs(estimates[k] - previous[k - 1]));
      if (error <= best_error) {
        best_error = error;
        best = estimates[k];
      }
    }
    if (arithmetic.Failed(estimates[highest])) return std::nullopt;

    // Once rounding has the upper hand, smaller steps only do harm.
    if (highest > 0 &&
        std::abs(estimates[highest] - previous[highest - 1]) >= kRiddersSafetyFactor * best_error) {
      // A smallest error of 0 also ends the search here, as no movement is below 0.
      break;
    }
    step /= kRiddersStepDivisor;
  }
  return best;
}

}  // namespace morvane::internal
