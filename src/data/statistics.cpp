#include "data/statistics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "numerics/elementary.h"
#include "numerics/exact_sum.h"
#include "platform/checked_arithmetic.h"

namespace morvane::internal {
namespace {

// The first pass: the extremes and the sum in storage order. The mean is the exact one, rounded
// once: a sum rounded at each step would lose the digits that deviations need once the values lie
// far from 0 with a small spread.
SeriesStatistics Locate(std::span<const double> values, const ExactSum& exact_sum) {
  const CheckedArithmetic arithmetic;
  double minimum = values[0];
  double maximum = values[0];
  double sum = 0;
  for (const double value : values) {
    sum += value;
    minimum = std::min(minimum, value);
    maximum = std::max(maximum, value);
  }
  arithmetic.Check(sum);
  const double mean = exact_sum.Quotient(values.size()).high;
  const double range = arithmetic.Check(maximum - minimum);
  return {.minimum = minimum, .maximum = maximum, .range = range, .sum = sum, .mean = mean};
}

// The exponent k of the power of two 2^k that lifts a small range into [1/2, 1), so that products
// of deviations stay below 1 and neither underflow nor lose digits to subnormals. Multiplying by
// it is exact, and it scales every later rounding by the same power while the arithmetic stays in
// the normal range: what never left that range comes out bit for bit as without it. A range of 0,
// or of 1/2 and more, gets 0.
int MagnifyingExponent(double range) {
  if (range == 0) return 0;
  constexpr int kLargestExponent = std::numeric_limits<double>::max_exponent - 1;
  return std::clamp(-std::ilogb(range) - 1, 0, kLargestExponent);
}

// The deviations from the exact mean rounded, magnified by 2^MagnifyingExponent, and the rest of
// the mean beyond them, at the scale of the magnified values. Where the observations lie within a
// factor of 2 of the mean, as they do far from 0, the deviations are exact; the rest, which is at
// most half a unit of the mean's last place, is much of a small spread. The mean of subnormal
// values, rounded at their own scale, would be off by up to half their range. Magnifying a value
// is exact and cannot overflow.
class MagnifiedDeviations {
 public:
  MagnifiedDeviations(const SeriesStatistics& located, const ExactSum& exact_sum, std::size_t count)
      : exponent_(MagnifyingExponent(located.range)),
        magnifier_(std::ldexp(1.0, exponent_)),
        mean_(exact_sum.Quotient(count, exponent_)) {}

  int exponent() const { return exponent_; }
  double rest() const { return mean_.low; }
  double operator()(double value) const { return value * magnifier_ - mean_.high; }

 private:
  int exponent_;
  double magnifier_;
  PreciseMean mean_;
};

// The second pass: spread and shape, from the deviations of at least two values. They are summed
// magnified, and each result is shrunk back by the power of the magnifier that it carries.
void AddMoments(std::span<const double> values, const ExactSum& exact_sum,
                SeriesStatistics& result) {
  const MagnifiedDeviations deviation_of(result, exact_sum, values.size());
  const int exponent = deviation_of.exponent();
  const double rest = deviation_of.rest();
  double sum = 0;
  double absolute_sum = 0;
  double squares = 0;
  double cubes = 0;
  double fourth_powers = 0;
  for (const double value : values) {
    const double deviation = deviation_of(value);
    const double square = deviation * deviation;
    const double cube = deviation * square;
    sum += deviation;
    absolute_sum += std::abs(deviation - rest);
    squares += square;
    cubes += cube;
    fourth_powers += deviation * cube;
  }
  // The deviations would sum to 0 but for the rounding of the mean. Their mean, the shift, moves
  // each power sum to the exact mean: with e = d - shift, sum(d^k) is sum((e + shift)^k), in which
  // sum(e) is 0.
  const auto count = static_cast<double>(values.size());
  const double shift = sum / count;
  squares -= sum * shift;
  cubes -= shift * (3 * squares + sum * shift);
  fourth_powers -= shift * (4 * cubes + shift * (6 * squares + sum * shift));
  const auto shrunk = [&](double magnified, int power) {
    return std::ldexp(magnified, -power * exponent);
  };
  result.mean_absolute_deviation = shrunk(absolute_sum / count, 1);
  result.sum_of_squared_deviation = shrunk(std::max(squares, 0.0), 2);
  result.mean_square_deviation = shrunk(std::max(squares, 0.0) / count, 2);
  result.root_mean_square = shrunk(Sqrt(std::max(squares, 0.0) / count), 1);
  const double variance = std::max(squares / (count - 1), 0.0);
  const double standard_deviation = Sqrt(variance);
  result.variance = shrunk(variance, 2);
  result.standard_deviation = shrunk(standard_deviation, 1);
  // Shape does not depend on the scale, so it comes from the magnified moments, which are not 0
  // where the variance underflows.
  if (variance == 0) return;
  result.skewness = cubes / (variance * standard_deviation * count);
  result.kurtosis = fourth_powers / (Square(variance) * count) - 3;
}

double Median(std::span<const double> values) {
  std::vector<double> copy(values.begin(), values.end());
  const auto middle = copy.begin() + static_cast<std::ptrdiff_t>(copy.size() / 2);
  std::ranges::nth_element(copy, middle);
  if (copy.size() % 2 == 1) return *middle;
  return (*middle + *std::max_element(copy.begin(), middle)) / 2;
}

}  // namespace

SeriesStatistics CalculateStatistics(std::span<const double> values) {
  const CheckedArithmetic arithmetic;
  const ExactSum exact_sum(values);
  SeriesStatistics result = Locate(values, exact_sum);
  if (values.size() > 1) AddMoments(values, exact_sum, result);
  result.median = Median(values);
  arithmetic.Check(result.median + result.variance + result.skewness + result.kurtosis);
  return result;
}

double ComputeCorrelation(std::span<const double> x, std::span<const double> y) {
  const CheckedArithmetic arithmetic;
  const ExactSum x_sum(x);
  const ExactSum y_sum(y);
  const SeriesStatistics of_x = Locate(x, x_sum);
  const SeriesStatistics of_y = Locate(y, y_sum);
  if (of_x.range == 0 || of_y.range == 0) return 0;

  const MagnifiedDeviations x_deviation(of_x, x_sum, x.size());
  const MagnifiedDeviations y_deviation(of_y, y_sum, y.size());
  double x_deviations = 0;
  double y_deviations = 0;
  double x_squares = 0;
  double y_squares = 0;
  double products = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double dx = x_deviation(x[i]);
    const double dy = y_deviation(y[i]);
    x_deviations += dx;
    y_deviations += dy;
    x_squares += dx * dx;
    y_squares += dy * dy;
    products += dx * dy;
  }
  // Moved to the exact means, as in AddMoments.
  const auto count = static_cast<double>(x.size());
  x_squares -= x_deviations * (x_deviations / count);
  y_squares -= y_deviations * (y_deviations / count);
  products -= x_deviations * (y_deviations / count);
  return std::clamp(arithmetic.Check(products / Sqrt(x_squares * y_squares)), -1.0, 1.0);
}

double ComputeCovariance(std::span<const double> x, std::span<const double> y) {
  const CheckedArithmetic arithmetic;
  // Locate fails where the sums in storage order overflow.
  const double x_mean = Locate(x, ExactSum(x)).mean;
  const double y_mean = Locate(y, ExactSum(y)).mean;
  double x_deviations = 0;
  double y_deviations = 0;
  double products = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double dx = x[i] - x_mean;
    const double dy = y[i] - y_mean;
    x_deviations += dx;
    y_deviations += dy;
    products += dy * dx;
  }
  const auto count = static_cast<double>(x.size());
  products -= x_deviations * (y_deviations / count);  // moved to the exact means
  return arithmetic.Check(products / (count - 1));
}

}  // namespace morvane::internal
