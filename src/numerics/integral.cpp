#include "numerics/integral.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "morvane/error.h"
#include "platform/checked_arithmetic.h"

namespace morvane::internal {
namespace {

constexpr std::size_t kMaxStages = 20;
constexpr std::size_t kExtrapolatedStages = 5;
constexpr double kRelativeTolerance = 1e-6;

double ValueOrThrow(std::optional<double> value) {
  if (!value) throw Error(NumericFailureError);
  return *value;
}

double SingleTrapezoid(const Function& function, double lower_bound, double upper_bound) {
  const std::optional<double> at_lower = function(lower_bound);
  const std::optional<double> at_upper = function(upper_bound);
  return (upper_bound - lower_bound) * 0.5 * (ValueOrThrow(at_upper) + ValueOrThrow(at_lower));
}

// Turns the trapezoid sum over `num_intervals` into that over twice as many.
double RefineTrapezoid(const Function& function, double lower_bound, double upper_bound,
                       double estimate, std::int32_t num_intervals) {
  const double width = upper_bound - lower_bound;
  const double step = width / num_intervals;
  double x = lower_bound + 0.5 * step;
  double sum = 0;
  for (std::int32_t i = 0; i < num_intervals; ++i, x += step) sum += ValueOrThrow(function(x));
  return 0.5 * (estimate + width * sum / num_intervals);
}

}  // namespace

double IntegrateRomberg(const Function& function, double lower_bound, double upper_bound,
                        std::size_t fewest_intervals) {
  const CheckedArithmetic arithmetic;
  // Element k is the polynomial in the squared step through the latest k + 1 sums, at a step of 0.
  std::array<double, kExtrapolatedStages> estimates{};
  estimates[0] = arithmetic.Check(SingleTrapezoid(function, lower_bound, upper_bound));

  for (std::size_t stage = 1; stage < kMaxStages; ++stage) {
    const auto previous = estimates;
    estimates[0] =
        RefineTrapezoid(function, lower_bound, upper_bound, previous[0], 1 << (stage - 1));
    const std::size_t highest = std::min(stage, kExtrapolatedStages - 1);
    double correction = 0;
    double step_ratio = 1;
    for (std::size_t k = 1; k <= highest; ++k) {
      step_ratio *= 4;
      correction = (estimates[k - 1] - previous[k - 1]) / (step_ratio - 1);
      estimates[k] = estimates[k - 1] + correction;
    }
    const double best = arithmetic.Check(estimates[highest]);
    const bool counts =
        highest == kExtrapolatedStages - 1 && std::size_t{1} << stage >= fewest_intervals;
    if (counts && std::abs(correction) <= kRelativeTolerance * std::abs(best)) break;
  }
  return estimates.back();
}

}  // namespace morvane::internal
