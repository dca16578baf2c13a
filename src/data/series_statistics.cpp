/*
 * Answers requests for statistics from one cached set of figures. The first getter called computes
 * them all and later ones read the cache, until a change to the observations resets it.
 */
#include "data/statistics.h"
#include "morvane/data_series.h"
#include "platform/traps.h"

namespace morvane {

// These figures exist for a single observation, so only an empty series is refused.
double DataSeries::Maximum() const { return Statistics(1).maximum; }
double DataSeries::Minimum() const { return Statistics(1).minimum; }
double DataSeries::Range() const { return Statistics(1).range; }
double DataSeries::Sum() const { return Statistics(1).sum; }
double DataSeries::Mean() const { return Statistics(1).mean; }
double DataSeries::Median() const { return Statistics(1).median; }

// These need two observations, because the variance divides by the count less one.
double DataSeries::MeanAbsoluteDeviation() const { return Statistics(2).mean_absolute_deviation; }
double DataSeries::SumOfSquaredDeviation() const { return Statistics(2).sum_of_squared_deviation; }
double DataSeries::MeanSquareDeviation() const { return Statistics(2).mean_square_deviation; }
double DataSeries::RootMeanSquare() const { return Statistics(2).root_mean_square; }
double DataSeries::Variance() const { return Statistics(2).variance; }
double DataSeries::StandardDeviation() const { return Statistics(2).standard_deviation; }
double DataSeries::Skewness() const { return Statistics(2).skewness; }
double DataSeries::Kurtosis() const { return Statistics(2).kurtosis; }

const internal::SeriesStatistics& DataSeries::Statistics(std::int32_t fewest_observations) const {
  if (NumObservations() < fewest_observations) throw Error(mrvErrorTooFewObservations);
  if (!statistics_) {
    // If the calculation throws, statistics_ stays null and the next call tries again. As all
    // figures come from one calculation, a failure in one of them fails the whole request.
    statistics_ = internal::ReportFailuresAs(mrvErrorStatisticMath, [&] {
      return std::make_unique<internal::SeriesStatistics>(
          internal::CalculateStatistics(observations_));
    });
  }
  return *statistics_;
}

}  // namespace morvane
