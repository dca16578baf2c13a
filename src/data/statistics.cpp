#include "data/statistics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "numerics/elementary.h"
#include "platform/checked_arithmetic.h"

namespace morvane::internal {
namespace {

// Rounding can put the quotient beside equal values, which would give them a spread.
double MeanWithin(double sum, std::size_t count, double minimum, double maximum) {
  return std::clamp(sum / static_cast<double>(count), minimum, maximum);
}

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
  const double mean = MeanWithin(sum, values.size(), minimum, maximum);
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

// The deviations from the mean, magnified by 2^MagnifyingExponent. They are taken from the mean of
// the magnified values, which is rounded at their scale: the mean of subnormal values, rounded to a
// multiple of the smallest, can be off by half their range. Magnifying a value is exact and cannot
// overflow, and a mean in the normal range magnifies to the same bits.
class MagnifiedDeviations {
 public:
  MagnifiedDeviations(const SeriesStatistics& located, std::size_t count)
      : exponent_(MagnifyingExponent(located.range)),
        magnifier_(std::ldexp(1.0, exponent_)),
        // The sum of the magnified values is the magnified sum: additions that end below the
        // normal range are exact.
        mean_(MeanWithin(located.sum * magnifier_, count, located.minimum * magnifier_,
                         located.maximum * magnifier_)) {}

  int exponent() const { return exponent_; }
  double operator()(double value) const { return value * magnifier_ - mean_; }

 private:
  int exponent_;
  double magnifier_;
  double mean_;
};

// The second pass: spread and shape, from the deviations of at least two values. They are summed
// magnified, and each result is shrunk back by the power of the magnifier that it carries.
void AddMoments(std::span<const double> values, SeriesStatistics& result) {
  const MagnifiedDeviations deviation_of(result, values.size());
  const int exponent = deviation_of.exponent();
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
    absolute_sum += std::abs(deviation);
    squares += square;
    cubes += cube;
    fourth_powers += deviation * cube;
  }
  const auto shrunk = [&](double magnified, int power) {
    return std::ldexp(magnified, -power * exponent);
  };
  const auto count = static_cast<double>(values.size());
  result.mean_absolute_deviation = shrunk(absolute_sum / count, 1);
  result.sum_of_squared_deviation = shrunk(squares, 2);
  result.mean_square_deviation = shrunk(squares / count, 2);
  result.root_mean_square = shrunk(Sqrt(squares / count), 1);
  // The deviations would sum to 0 but for the rounding of the mean, which this corrects.
  const double variance = std::max((squares - Square(sum) / count) / (count - 1), 0.0);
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

  const MagnifiedDeviations x_deviation(of_x, x.size());
  const MagnifiedDeviations y_deviation(of_y, y.size());
  double x_squares = 0;
  double y_squares = 0;
  double products = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double dx = x_deviation(x[i]);
    const double dy = y_deviation(y[i]);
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
