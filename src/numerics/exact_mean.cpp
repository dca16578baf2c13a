#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "numerics/exact_sum.h"
#include "platform/checked_arithmetic.h"

// Most means are found from compensated sums, several times faster than the exact sum, and only
// where those cannot be sure of the rounding from the exact sum. u below is 2^-53.
namespace morvane::internal {
namespace {

constexpr double kUnitRoundoff = 0x1p-53;

// A number held as an unevaluated sum, with a bound on its distance from the number it stands for.
struct BoundedSum {
  double high = 0;
  double low = 0;
  double error_bound = 0;
};

// Knuth's two-sum: a + b is exactly sum + error, whichever is larger, unless the sum overflows.
struct TwoSum {
  TwoSum(double a, double b) : sum(a + b) {
    const double b_part = sum - a;
    error = (a - (sum - b_part)) + (b - b_part);
  }
  double sum;
  double error;
};

// Dekker's product: a * b is exactly product + error, where a and b are below 2^995 in size
// and no partial product underflows.
struct TwoProduct {
  TwoProduct(double a, double b) : product(a * b) {
    const auto [a_high, a_low] = Split(a);
    const auto [b_high, b_low] = Split(b);
    error = ((a_high * b_high - product) + a_high * b_low + a_low * b_high) + a_low * b_low;
  }
  double product;
  double error;

 private:
  // Halves of at most 26 bits, whose products are exact.
  static std::array<double, 2> Split(double value) {
    const double scaled = value * (0x1p27 + 1);
    const double high = scaled - (scaled - value);
    return {high, value - high};
  }
};

// Sums compensated twice over: the errors of the sum's roundings are summed with two-sum in turn,
// and the errors of that in plain arithmetic, beside the sum of their sizes. The terms add up to
// sum + error + the second errors exactly. For m terms, the second errors' sum is off by at most
// (m - 1) u / (1 - (m - 1) u) times the sum of their sizes, which is at most 1 / (1 - (m - 1) u)
// times the one computed; Bound exceeds both for m below 2^29, with room for its own rounding.
// Twice over, because values that cancel leave a mean far smaller than the errors of the first.
template <std::size_t kLanes>
struct CompensatedSums {
  std::array<double, kLanes> sums{}, errors{}, second_errors{}, second_error_sizes{};

  void Add(std::size_t lane, double value) {
    const TwoSum first(sums[lane], value);
    sums[lane] = first.sum;
    const TwoSum second(errors[lane], first.error);
    errors[lane] = second.sum;
    second_errors[lane] += second.error;
    second_error_sizes[lane] += std::abs(second.error);
  }

  double Bound(std::size_t terms_in_a_lane) const {
    double size = 0;
    for (const double lane_size : second_error_sizes) size += lane_size;
    return size * (static_cast<double>(terms_in_a_lane) * kUnitRoundoff) * (1 + 0x1p-20);
  }
};

// The values summed in eight lanes side by side, which vectorise, and the lanes' three parts
// summed alike in one more.
BoundedSum SumInLanes(std::span<const double> values) {
  constexpr std::size_t kLanes = 8;
  CompensatedSums<kLanes> lanes;
  std::size_t i = 0;
  for (; i + kLanes <= values.size(); i += kLanes) {
    for (std::size_t lane = 0; lane < kLanes; ++lane) lanes.Add(lane, values[i + lane]);
  }
  for (std::size_t lane = 0; i < values.size(); ++i, ++lane) lanes.Add(lane, values[i]);

  CompensatedSums<1> total;
  for (const auto* parts : {&lanes.sums, &lanes.errors, &lanes.second_errors}) {
    for (const double part : *parts) total.Add(0, part);
  }
  // sum + error + second error as high + low, with low at most half a unit of high's last place,
  // whose one rounding is the last error.
  const TwoSum errors(total.errors[0], total.second_errors[0]);
  const TwoSum first(total.sums[0], errors.sum);
  const double rest = first.error + errors.error;
  const TwoSum result(first.sum, rest);
  return {.high = result.sum,
          .low = result.error,
          .error_bound = lanes.Bound((values.size() + kLanes - 1) / kLanes) +
                         total.Bound(3 * kLanes) + std::abs(rest) * 2 * kUnitRoundoff +
                         std::numeric_limits<double>::denorm_min()};
}

// The mean, or nothing when it may not be rounded alike. The quotient q of the sum's high part is
// corrected by the rest of the division, found exactly but for the roundings of its last two
// steps; then the mean's distance from the nearest double, with a bound on its error, must stay
// short of the midpoints on either side.
std::optional<double> Divide(const BoundedSum& sum, std::size_t values) {
  const auto count = static_cast<double>(values);
  // A sum of 0 with no second errors is exactly 0, as ExactSum makes it.
  if (sum.high == 0 && sum.error_bound == std::numeric_limits<double>::denorm_min()) return 0.0;
  const double quotient = sum.high / count;
  const double size = std::abs(quotient);
  if (!(size > 0x1p-900 && size < 0x1p990) || !std::isfinite(sum.error_bound)) return std::nullopt;
  const TwoProduct back(quotient, count);
  // sum.high - back.product is exact, the two being within a few units of each other.
  const double rest = ((sum.high - back.product) - back.error) + sum.low;
  const double correction = rest / count;
  const double high = quotient + correction;
  const double low = (quotient - high) + correction;  // quotient - high is exact
  const double last_place_of_sum = std::abs(sum.high) * 2 * kUnitRoundoff;
  const double margin =
      ((sum.error_bound + 2 * kUnitRoundoff * (std::abs(rest) + 4 * last_place_of_sum)) / count +
       2 * kUnitRoundoff * (std::abs(correction) + std::abs(low))) *
      (1 + 0x1p-20);
  // Where high is a power of two, the doubles below it lie twice as close.
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  const double gap =
      std::min(std::nextafter(high, kInfinity) - high, high - std::nextafter(high, -kInfinity));
  if (std::abs(low) + margin >= gap / 2) return std::nullopt;
  return high;
}

}  // namespace

double ExactMean(std::span<const double> values) {
  std::optional<double> mean;
  {
    // A sum that overflows, or a value that is not finite, raises faults that belong to no caller.
    const CheckedArithmetic lane_arithmetic;
    mean = Divide(SumInLanes(values), values.size());
    if (lane_arithmetic.Failed()) mean.reset();
  }
  return mean ? *mean : ExactSum(values).Quotient(values.size()).high;
}

}  // namespace morvane::internal
