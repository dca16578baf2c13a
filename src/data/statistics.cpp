#include "data/statistics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "numerics/elementary.h"
#include "platform/checked_arithmetic.h"

namespace morvane::internal {
namespace {

// The first pass: the extremes, the sum and the mean.
SeriesStatistics Locate(std::span<const double> values) {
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
  // Rounding can put the quotient beside equal values, which would give them a spread.
  const double mean = std::clamp(sum / static_cast<double>(values.size()), minimum, maximum);
  const double range = arithmetic.Check(maximum - minimum);
  return {.minimum = minimum, .maximum = maximum, .range = range, .sum = sum, .mean = mean};
}

// The second pass: spread and shape, from the deviations of at least two values.
void AddMoments(std::span<const double> values, SeriesStatistics& result) {
  double sum = 0;
  double absolute_sum = 0;
  double squares = 0;
  double cubes = 0;
  double fourth_powers = 0;
  for (const double value : values) {
    const double deviation = value - result.mean;
    const double square = deviation * deviation;
    const double cube = deviation * square;
    sum += deviation;
    absolute_sum += std::abs(deviation);
    squares += square;
    cubes += cube;
    fourth_powers += deviation * cube;
  }
  const auto count = static_cast<double>(values.size());
  result.mean_absolute_deviation = absolute_sum / count;
  result.sum_of_squared_deviation = squares;
  result.mean_square_deviation = squares / count;
  result.root_mean_square = Sqrt(result.mean_square_deviation);
  // The deviations would sum to 0 but for the rounding of the mean, which this corrects.
  result.variance = std::max((squares - Square(sum) / count) / (count - 1), 0.0);
  result.standard_deviation = Sqrt(result.variance);
  if (result.variance == 0) return;
  result.skewness = cubes / (result.variance * result.standard_deviation * count);
  result.kurtosis = fourth_powers / (Square(result.variance) * count) - 3;
}

double Median(std::span<const double> values) {
  std::vector<double> copy(values.begin(), values.end());
  const auto middle = copy.begin() + static_cast<std::ptrdiff_t>(copy.size() / 2);
  std::ranges::nth_element(copy, middle);
  if (copy.size() % 2 == 1) return *middle;
  return (*middle + *std::max_element(copy.begin(), middle)) / 2;
}

// A power of two that lifts a small range towards 1, so that products of deviations do not
// underflow. Multiplying by it is exact.
double Magnifier(double range) {
  constexpr int kLargestExponent = std::numeric_limits<double>::max_exponent - 1;
  return std::ldexp(1.0, std::clamp(-std::ilogb(range) - 1, 0, kLargestExponent));
}

}  // namespace

SeriesStatistics CalculateStatistics(std::span<const double> values) {
  const CheckedArithmetic arithmetic;
  SeriesStatistics result = Locate(values);
  if (values.size() > 1) AddMoments(values, result);
  result.median = Median(values);
  arithmetic.Check(result.median + result.variance + result.skewness + result.kurtosis);
  return result;
}

double ComputeCorrelation(std::span<const double> x, std::span<const double> y) {
  const CheckedArithmetic arithmetic;
  const SeriesStatistics of_x = Locate(x);
  const SeriesStatistics of_y = Locate(y);
  if (of_x.range == 0 || of_y.range == 0) return 0;

  const double x_scale = Magnifier(of_x.range);
  const double y_scale = Magnifier(of_y.range);
  double x_squares = 0;
  double y_squares = 0;
  double products = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double dx = (x[i] - of_x.mean) * x_scale;
    const double dy = (y[i] - of_y.mean) * y_scale;
    x_squares += dx * dx;
    y_squares += dy * dy;
    products += dx * dy;
  }
  return std::clamp(arithmetic.Check(products / Sqrt(x_squares * y_squares)), -1.0, 1.0);
}

double ComputeCovariance(std::span<const double> x, std::span<const double> y) {
  const CheckedArithmetic arithmetic;
  const double x_mean = Locate(x).mean;
  const double y_mean = Locate(y).mean;
  double products = 0;
  for (std::size_t i = 0; i < x.size(); ++i) products += (y[i] - y_mean) * (x[i] - x_mean);
  return arithmetic.Check(products / static_cast<double>(x.size() - 1));
}

}  // namespace morvane::internal
