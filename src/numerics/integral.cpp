/*
 * Computes a definite integral by halving the trapezoid step stage by stage and extrapolating the
 * sums to a step of 0. The first sum uses just the two bounds, and each refinement evaluates only
 * the new midpoints and reuses the sums before it, so the stages must run in order with the
 * interval count doubling. A failed evaluation at any point ends the whole integration with an
 * error.
 */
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

// Trapezoid sums over the same points, of the function and, where it is wanted, of its magnitude.
struct TrapezoidSums {
  double of_function = 0;
  double of_magnitude = 0;
};

double ValueOrThrow(std::optional<double> value) {
  if (!value) throw Error(NumericFailureError);
  return *value;
}

TrapezoidSums SingleTrapezoid(const Function& function, double lower_bound, double upper_bound,
                              bool with_magnitude) {
  const std::optional<double> at_lower = function(lower_bound);
  const std::optional<double> at_upper = function(upper_bound);
  const double half_width = (upper_bound - lower_bound) * 0.5;
  const double upper = ValueOrThrow(at_upper);
  const double lower = ValueOrThrow(at_lower);
  if (!with_magnitude) return {half_width * (upper + lower)};
  // The width enters by its size, so the magnitude stays a usable scale when the bounds come in
  // descending order.
  return {half_width * (upper + lower), std::abs(half_width) * (std::abs(upper) + std::abs(lower))};
}

// Turns the trapezoid sums over `num_intervals` into those over twice as many.
TrapezoidSums RefineTrapezoid(const Function& function, double lower_bound, double upper_bound,
                              const TrapezoidSums& sums, std::int32_t num_intervals,
                              bool with_magnitude, Abscissae abscissae) {
  const double width = upper_bound - lower_bound;
  const double step = width / num_intervals;
  const bool from_index = abscissae == Abscissae::kFromIndex;
  double carried = lower_bound + 0.5 * step;
  double sum = 0;
  double magnitude = 0;
  for (std::int32_t i = 0; i < num_intervals; ++i, carried += step) {
    const double x = from_index ? lower_bound + (i + 0.5) * step : carried;
    const double value = ValueOrThrow(function(x));
    sum += value;
    if (with_magnitude) magnitude += std::abs(value);
  }
  // The mean of the old sum and the midpoint sum. For x * x from 0 to 1, the first sum 0.5 and the
  // midpoint value 0.25 give 0.375.
  const double of_function = 0.5 * (sums.of_function + width * sum / num_intervals);
  if (!with_magnitude) return {of_function};
  return {of_function, 0.5 * (sums.of_magnitude + std::abs(width) * magnitude / num_intervals)};
}

}  // namespace

double IntegrateRomberg(const Function& function, double lower_bound, double upper_bound,
                        ErrorRelativeTo relative_to, Abscissae abscissae) {
  const CheckedArithmetic arithmetic;
  const bool of_magnitude = relative_to == ErrorRelativeTo::kIntegralOfMagnitude;
  TrapezoidSums sums = SingleTrapezoid(function, lower_bound, upper_bound, of_magnitude);
  // Element k is the polynomial in the squared step through the latest k + 1 sums, at a step of 0.
  std::array<double, kExtrapolatedStages> estimates{};
  estimates[0] = arithmetic.Check(sums.of_function);

  for (std::size_t stage = 1; stage < kMaxStages; ++stage) {
    // The loop below overwrites the estimates in place but still needs those of the stage before.
    const auto previous = estimates;
    sums = RefineTrapezoid(function, lower_bound, upper_bound, sums, 1 << (stage - 1), of_magnitude,
                           abscissae);
    estimates[0] = sums.of_function;
    const std::size_t highest = std::min(stage, kExtrapolatedStages - 1);
    double correction = 0;
    double step_ratio = 1;
    for (std::size_t k = 1; k <= highest; ++k) {
      step_ratio *= 4;
      // Sums of 0.5 and then 0.375 give a correction of -0.125 / 3, and so an estimate of 1/3.
      correction = (estimates[k - 1] - previous[k - 1]) / (step_ratio - 1);
      estimates[k] = estimates[k - 1] + correction;
    }
    const double best = arithmetic.Check(estimates[highest]);
    const double scale = of_magnitude ? sums.of_magnitude : std::abs(best);
    // Stopping waits for stage 4, with 16 intervals, when all five estimates are filled. The
    // comparison includes equality, so a function that is 0 everywhere can stop too.
    if (highest == kExtrapolatedStages - 1 && std::abs(correction) <= kRelativeTolerance * scale) {
      break;
    }
  }
  return estimates.back();
}

}  // namespace morvane::internal
