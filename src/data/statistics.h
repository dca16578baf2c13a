#pragma once

#include <span>

// Descriptive statistics. Each function throws a plain run-time error when its arithmetic fails or
// a value is not finite.
namespace morvane::internal {

// As the members of DataSeries with these names define them.
struct SeriesStatistics {
  double minimum = 0;
  double maximum = 0;
  double range = 0;
  double sum = 0;
  double mean = 0;
  double median = 0;
  double mean_absolute_deviation = 0;
  double sum_of_squared_deviation = 0;
  double mean_square_deviation = 0;
  double root_mean_square = 0;
  double variance = 0;
  double standard_deviation = 0;
  double skewness = 0;
  double kurtosis = 0;
};

// Needs at least one value. Of a single value, the measures of spread and shape are 0.
SeriesStatistics CalculateStatistics(std::span<const double> values);

// These need as many of x as of y, and at least two.
double ComputeCorrelation(std::span<const double> x, std::span<const double> y);
double ComputeCovariance(std::span<const double> x, std::span<const double> y);

}  // namespace morvane::internal
