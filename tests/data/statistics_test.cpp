#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

#include "data/tables.h"
#include "support/errors.h"
#include "support/scratch_file.h"

namespace morvane {
namespace {

// Each statistic of 4, 10, 1, 3, 2, whose deviations are 0, 6, -3, -1, -2, and the power of the
// unit of the observations that it carries.
const struct {
  double (DataSeries::*read)() const;
  int fewest_observations;
  double expected;
  int power;
} kStatistics[] = {
    {&DataSeries::Maximum, 1, 10, 1},
    {&DataSeries::Minimum, 1, 1, 1},
    {&DataSeries::Range, 1, 9, 1},
    {&DataSeries::Sum, 1, 20, 1},
    {&DataSeries::Mean, 1, 4, 1},
    {&DataSeries::Median, 1, 3, 1},
    {&DataSeries::MeanAbsoluteDeviation, 2, 2.4, 1},
    {&DataSeries::SumOfSquaredDeviation, 2, 50, 2},
    {&DataSeries::MeanSquareDeviation, 2, 10, 2},
    {&DataSeries::RootMeanSquare, 2, std::sqrt(10.0), 1},
    {&DataSeries::Variance, 2, 12.5, 2},
    {&DataSeries::StandardDeviation, 2, std::sqrt(12.5), 1},
    {&DataSeries::Skewness, 2, 0.8145870119269026, 0},
    {&DataSeries::Kurtosis, 2, -1.21568, 0},
};

TEST(Statistics, MatchAWorkedExample) {
  const auto series = SeriesOf({4, 10, 1, 3, 2});
  for (const auto& statistic : kStatistics) {
    EXPECT_DOUBLE_EQ(std::invoke(statistic.read, series), statistic.expected);
  }
  EXPECT_EQ(series->ExportToArray(), (Values{4, 10, 1, 3, 2}));
  EXPECT_EQ(SeriesOf({8, 1, 4, 2, 32, 16})->Median(), 6);
}

TEST(Statistics, NeedEnoughObservations) {
  for (const auto& statistic : kStatistics) {
    EXPECT_ERROR(std::invoke(statistic.read, SeriesOf({})), mrvErrorTooFewObservations);
    const auto single = SeriesOf({1e308});
    if (statistic.fewest_observations == 1) {
      EXPECT_EQ(std::invoke(statistic.read, single),
                statistic.read == &DataSeries::Range ? 0 : 1e308);
    } else {
      EXPECT_ERROR(std::invoke(statistic.read, single), mrvErrorTooFewObservations);
    }
  }
}

TEST(Statistics, FailTogether) {
  const Values cases[] = {{1, kNaN, 2}, {1, kInfinity}, {kNaN},
                          {-kInfinity}, {0, 1e78},      {1e308, 1e308}};
  for (const Values& values : cases) {
    const auto series = SeriesOf(values);
    for (const auto& statistic : kStatistics) {
      if (statistic.fewest_observations > series->NumObservations()) continue;
      EXPECT_ERROR(std::invoke(statistic.read, series), mrvErrorStatisticMath) << values.back();
    }
  }
}

// Two observations +-a give n s^4 = 8 a^4 = 4 sum(d^4), which reaches 2^1024 first, at
// a^4 = 2^1021. One outlier v among 999 zeros gives sum(d^4) = v^4 (0.999^4 + 999e-12), which
// reaches it first, while n s^4 is v^4 / 1000.
TEST(Statistics, OverflowWhereTheFourthPowersOrNS4Do) {
  const double pair = std::pow(2.0, 1021.0 / 4);
  const double outlier = 0x1p256 * std::pow(std::pow(0.999, 4) + 999e-12, -0.25);
  for (const double factor : {1 - 1e-12, 1 + 1e-12}) {
    Values outlying(1'000, 0);
    outlying.back() = outlier * factor;
    for (const Values& values : {Values{-pair * factor, pair * factor}, outlying}) {
      const auto series = SeriesOf(values);
      if (factor < 1) {
        EXPECT_TRUE(std::isfinite(series->Kurtosis())) << values.size();
      } else {
        EXPECT_ERROR(series->Kurtosis(), mrvErrorStatisticMath) << values.size();
        EXPECT_ERROR(series->Mean(), mrvErrorStatisticMath) << values.size();
      }
    }
  }
}

TEST(Statistics, DoNotDependOnTheUnit) {
  // Below about 1e-77 the fourth powers of the deviations leave the normal range, below 1e-154
  // their squares, and below 2^-1022 the observations themselves.
  const auto statistics_in = [](double unit, const auto& compare) {
    const auto series = SeriesOf({4 * unit, 10 * unit, 1 * unit, 3 * unit, 2 * unit});
    for (const auto& statistic : kStatistics) {
      compare(std::invoke(statistic.read, series),
              statistic.expected * std::pow(unit, statistic.power));
    }
  };
  // Scaled by a power of two, every value is the same, rounded once where it is subnormal.
  for (const double unit :
       {1.0, 0x1p-20, 0x1p-600, 0x1p-1060, std::numeric_limits<double>::denorm_min()}) {
    statistics_in(unit,
                  [&](double actual, double expected) { EXPECT_EQ(actual, expected) << unit; });
  }
  // Here the observations are not exact multiples of the unit.
  for (const double unit : {1e-100, 1e-150, 1e-170}) {
    statistics_in(
        unit, [&](double actual, double expected) { EXPECT_DOUBLE_EQ(actual, expected) << unit; });
  }
}

// Small whole numbers whose mean is not whole, and their statistics in the order of kStatistics,
// from exact fractions.
const struct {
  Values numbers;
  double expected[std::size(kStatistics)];
} kUnevenMeans[] = {
    {{1, 2}, {2, 1, 1, 3, 1.5, 1.5, 0.5, 0.5, 0.25, 0.5, 0.5, 0.70710678118654752, 0, -2.75}},
    {{1, 2, 2},
     {2, 1, 1, 5, 5.0 / 3, 2, 4.0 / 9, 2.0 / 3, 2.0 / 9, 0.47140452079103168, 1.0 / 3,
      0.57735026918962576, -0.38490017945975051, -7.0 / 3}},
    {{3, 1, 4, 1, 5},
     {5, 1, 4, 14, 2.8, 3, 1.44, 12.8, 2.56, 1.6, 3.2, 1.7888543819998318, 0.025155764746872634,
      -2.091875}},
    {{3, 5, 6},
     {6, 3, 3, 14, 14.0 / 3, 5, 10.0 / 9, 14.0 / 3, 14.0 / 9, 1.247219128924647, 7.0 / 3,
      1.5275252316519468, -0.20782656212951656, -7.0 / 3}},
};

constexpr double kSmallest = std::numeric_limits<double>::denorm_min();

// The statistics of spread and shape, which need two observations; the others locate the values.
bool IsSpreadOrShape(const decltype(kStatistics[0])& statistic) {
  return statistic.fewest_observations == 2;
}

// `whole` times unit^power, rounded once: where the first product is subnormal, the units here
// take the second below half the smallest subnormal, to 0 either way.
double TimesUnit(double whole, double unit, int power) {
  for (int i = 0; i < power; ++i) whole *= unit;
  return whole;
}

TEST(Statistics, OfMultiplesOfAUnitAreThoseOfTheNumbersToRounding) {
  // The shape to the rounding of the sums of powers, which cancel in the skewness, and each other
  // statistic that of the numbers times the unit to rounding. Below the normal range, the values
  // that locate the series are those times the unit, rounded; the spreads there are held to those
  // of the whole numbers below.
  constexpr double kShapeTolerance = 1e-13;
  const auto same_to_rounding = [](double actual, double expected) {
    if (std::abs(expected) < std::numeric_limits<double>::min()) return actual == expected;
    return std::abs(actual - expected) <=
           4 * std::numeric_limits<double>::epsilon() * std::abs(expected);
  };
  for (const double unit :
       {1.0, 0x1p-20, 0x1p-600, 0x1p-1060, 0x1p-1070, 1e-320, 3 * kSmallest, kSmallest}) {
    for (const auto& [numbers, expected] : kUnevenMeans) {
      Values values;
      for (const double number : numbers) values.push_back(number * unit);
      const auto series = SeriesOf(values);
      for (std::size_t i = 0; i < std::size(kStatistics); ++i) {
        const auto& statistic = kStatistics[i];
        const double actual = std::invoke(statistic.read, series);
        const double scaled = expected[i] * std::pow(unit, statistic.power);
        const auto where = testing::Message()
                           << numbers.size() << " numbers, statistic " << i << ", unit " << unit;
        if (statistic.power == 0) {
          EXPECT_NEAR(actual, expected[i], kShapeTolerance) << where;
        } else if (std::abs(scaled) >= std::numeric_limits<double>::min() ||
                   !IsSpreadOrShape(statistic)) {
          EXPECT_PRED2(same_to_rounding, actual, scaled) << where;
        }
      }
    }
  }
}

// A thousand values 0 and 1, two of every three of them 1. Their deviations from the rounded
// mean are inexact, and summed they take the spreads up to 2.2e-14 from the exact ones.
Values TwoInEveryThree() {
  Values values;
  for (int i = 0; i < 1000; ++i) values.push_back(i % 3 < 2 ? 1 : 0);
  return values;
}

TEST(Statistics, OfAThousandZerosAndOnesAreNearTheirClosedForms) {
  // With p ones among n, sum(|d|) = 2 p (n - p) / n and sum(d^2) = p (n - p) / n.
  constexpr double kTolerance = 1e-13;  // relative, after a thousand roundings
  constexpr double n = 1000;
  constexpr double p = 667;
  constexpr double squares = p * (n - p) / n;
  const auto series = SeriesOf(TwoInEveryThree());
  const std::pair<double (DataSeries::*)() const, double> expectations[] = {
      {&DataSeries::MeanAbsoluteDeviation, 2 * squares / n},
      {&DataSeries::SumOfSquaredDeviation, squares},
      {&DataSeries::MeanSquareDeviation, squares / n},
      {&DataSeries::RootMeanSquare, std::sqrt(squares / n)},
      {&DataSeries::Variance, squares / (n - 1)},
      {&DataSeries::StandardDeviation, std::sqrt(squares / (n - 1))},
  };
  for (const auto& [read, expected] : expectations) {
    EXPECT_NEAR(std::invoke(read, series), expected, kTolerance * expected);
  }
}

// Whole numbers, and the largest power of two 2^k that their multiples can carry before n s^4 or
// sum(d^4) overflows, from the exact values.
const struct {
  Values numbers;
  int top_exponent;
} kWholeNumbers[] = {
    {{1, 2}, 256},                            // n s^4 = 2^(4k - 1)
    {{1, 2, 2}, 256},                         // n s^4 = 2^(4k) / 3
    {{3, 1, 4, 1, 5}, 254},                   // n s^4 = 51.2 * 2^(4k)
    {{3, 5, 6}, 254},                         // n s^4 = 49/3 * 2^(4k)
    {TwoInEveryThree(), 254},                 // sum(d^4) = 74.111111037 * 2^(4k)
    {{0x1p53, 0x1p53 - 1, -0x1p53, 5}, 202},  // n s^4 = 3.4 * 2^(212 + 4k)
};

// Each spread of `values` against that of `whole` times `unit` (its square for the squared ones),
// rounded once, and the shape against that of `whole`, bit for bit.
void ExpectWholeTimesUnit(const Values& values, const Values& whole, double unit) {
  const auto series = SeriesOf(values);
  const auto whole_series = SeriesOf(whole);
  for (std::size_t i = 0; i < std::size(kStatistics); ++i) {
    const auto& statistic = kStatistics[i];
    if (!IsSpreadOrShape(statistic)) continue;
    EXPECT_EQ(std::invoke(statistic.read, series),
              TimesUnit(std::invoke(statistic.read, whole_series), unit, statistic.power))
        << values.size() << " values, statistic " << i << ", unit " << unit;
  }
}

TEST(Statistics, OfWholeNumbersTimesAPowerOfTwoAreTheirsRoundedOnce) {
  // From the smallest subnormal, across 2^-1024, below which a range of 1 cannot be magnified to
  // 1/2, and the bottom of the normal range, through the powers whose squares are subnormal, to
  // the last power before an overflow, and past it.
  for (const auto& [numbers, top_exponent] : kWholeNumbers) {
    for (const int exponent : {-1074, -1073, -1025, -1024, -1023, -1022, -1021, -564, -538, -536,
                               -513, -511, -1, top_exponent}) {
      const double unit = std::ldexp(1.0, exponent);
      Values values;
      for (const double number : numbers) values.push_back(number * unit);
      ExpectWholeTimesUnit(values, numbers, unit);
    }
    Values values;
    for (const double number : numbers) values.push_back(std::ldexp(number, top_exponent + 1));
    for (const auto& statistic : kStatistics) {
      EXPECT_ERROR(std::invoke(statistic.read, SeriesOf(values)), mrvErrorStatisticMath)
          << numbers.size() << " numbers";
    }
  }
}

TEST(Statistics, OfTinyObservationsAreThoseOfTheirMultiplesOfTheSmallest) {
  // Units that are no power of two. Multiplying by them rounds nothing here, and 6 times 7e-309
  // is just below 2^-1021.
  for (const double unit : {1e-320, 3 * kSmallest, 7e-309}) {
    SCOPED_TRACE(testing::Message() << "multiples of " << unit);
    for (const auto& uneven : kUnevenMeans) {
      Values values;
      Values multiples;
      for (const double number : uneven.numbers) {
        values.push_back(number * unit);
        multiples.push_back(values.back() / kSmallest);
      }
      ExpectWholeTimesUnit(values, multiples, kSmallest);
    }
  }
}

TEST(Statistics, EqualValuesHaveNoSpread) {
  for (const double value : {0.1, 0.3, 1.1, 123.456}) {
    const auto series = SeriesOf(Values(1'000'000, value));
    EXPECT_EQ(series->Mean(), value);
    EXPECT_EQ(series->StandardDeviation(), 0);
    EXPECT_EQ(series->Skewness(), 0);
    EXPECT_EQ(series->Kurtosis(), 0);
  }
}

TEST(Statistics, SurviveALargeOffset) {
  EXPECT_DOUBLE_EQ(SeriesOf({1e15, 1e15 + 1, 1e15 + 1})->Variance(), 1.0 / 3);
}

// Whole numbers k from a pattern, in observations offset + k * unit that lie far from 0 with a
// small spread. Their spread and shape are those of the k * unit, which lie near 0 and lose no
// digits to the plain formulas.
struct FarFromZero {
  const char* name;
  double offset;
  double unit;
  int count;
  int (*pattern)(int i);

  // offset + sum(k) unit / count, rounded once. The offset is an even multiple of the last place of
  // the observations and of the mean, which lie in its binade.
  double ExactMean() const {
    const double last_place = std::nextafter(std::abs(offset), kInfinity) - std::abs(offset);
    const auto places_in_unit = static_cast<std::int64_t>(unit / last_place);
    std::int64_t sum = 0;
    for (int i = 0; i < count; ++i) sum += pattern(i);
    std::int64_t places = sum * places_in_unit / count;
    const std::int64_t remainder = sum * places_in_unit % count;
    if (2 * remainder > count || (2 * remainder == count && places % 2 == 1)) ++places;
    return offset + static_cast<double>(places) * last_place;
  }

  Values Observations(double shift) const {
    Values values;
    for (int i = 0; i < count; ++i) values.push_back(shift + pattern(i) * unit);
    return values;
  }
};

const FarFromZero kFarFromZero[] = {
    {"0 and 1 by turns", 1e12, 1, 100'000, [](int i) { return i % 2; }},
    {"a third of ones", 1e10, 1, 100'000, [](int i) { return i % 3 == 0 ? 1 : 0; }},
    {"four levels", 1e15, 1, 1'000, [](int i) { return i % 4; }},
    {"a mean that is no double", 1e9, 1, 100'003, [](int i) { return i * 7919 % 30'001; }},
    {"skewed, below 0", -1e13, 1, 99'991,
     [](int i) { return static_cast<int>(std::int64_t{i} * i % 1'000); }},
    // A counter near 10 MHz, read to its last place, with a spread of 1e-5.
    {"a frequency", 1e7, 0x1p-29, 10'000, [](int i) { return i * i % 5'371; }},
};

// The spread and shape of `values`, in the order of kStatistics, by the formulas of data_series.h.
std::vector<double> PlainSpreadAndShape(const Values& values) {
  const auto count = static_cast<double>(values.size());
  double mean = 0;
  for (const double value : values) mean += value / count;
  double absolute = 0, squares = 0, cubes = 0, fourth = 0;
  for (const double value : values) {
    const double d = value - mean;
    absolute += std::abs(d);
    squares += d * d;
    cubes += d * d * d;
    fourth += d * d * d * d;
  }
  const double variance = squares / (count - 1);
  const double s = std::sqrt(variance);
  std::vector<double> result(std::size(kStatistics), kNaN);
  const double spread_and_shape[] = {absolute / count,
                                     squares,
                                     squares / count,
                                     std::sqrt(squares / count),
                                     variance,
                                     s,
                                     cubes / (count * s * s * s),
                                     fourth / (count * variance * variance) - 3};
  std::copy(std::begin(spread_and_shape), std::end(spread_and_shape), result.end() - 8);
  return result;
}

TEST(Statistics, KeepTheirDigitsFarFromZero) {
  for (const FarFromZero& far : kFarFromZero) {
    const auto series = SeriesOf(far.Observations(far.offset));
    const Values near = far.Observations(0);
    const std::vector<double> expected = PlainSpreadAndShape(near);
    EXPECT_EQ(series->Mean(), far.ExactMean()) << far.name;
    for (std::size_t i = 0; i < std::size(kStatistics); ++i) {
      if (!IsSpreadOrShape(kStatistics[i])) continue;
      const double actual = std::invoke(kStatistics[i].read, series);
      const double tolerance = kStatistics[i].power == 0 ? 1e-9 : 1e-9 * std::abs(expected[i]);
      EXPECT_NEAR(actual, expected[i], tolerance) << far.name << ", statistic " << i;
    }
  }
  // The closed forms of the first: deviations of -1/2 and 1/2.
  const auto alternating = SeriesOf(kFarFromZero[0].Observations(1e12));
  EXPECT_EQ(alternating->Mean(), 1e12 + 0.5);
  EXPECT_EQ(alternating->SumOfSquaredDeviation(), 25'000);
  EXPECT_EQ(alternating->RootMeanSquare(), 0.5);
  EXPECT_EQ(alternating->Skewness(), 0);
  EXPECT_NEAR(alternating->Kurtosis(), std::pow(99'999 / 100'000.0, 2) - 3, 1e-12);
  // 33,334 ones: the products are exact and the quotient rounded once.
  const auto thirds = SeriesOf(kFarFromZero[1].Observations(1e10));
  EXPECT_DOUBLE_EQ(thirds->Variance(), 33'334.0 * 66'666 / (100'000.0 * 99'999));
  EXPECT_DOUBLE_EQ(thirds->SumOfSquaredDeviation(), 33'334.0 * 66'666 / 100'000);
}

TEST(Statistics, FollowEveryChange) {
  DataCollection data = CollectionOf({{"s", {1, 2}}});
  DataSeries& series = *data.Item(1);
  const ScratchFile file("9\r\n");
  const std::pair<std::function<void()>, double> steps[] = {
      {[] {}, 3},
      {[&] { series.AddObservation(4); }, 7},
      {[&] { series.SetObservation(0, 3); }, 9},
      {[&] { series.RemoveObservation(); }, 5},
      {[&] { series.Fill(1, 1, 3); }, 6},
      {[&] { series.Transform(mrvTransformSquare); }, 14},
      {[&] { series.Translate(1); }, 17},
      {[&] { series.Multiply(2); }, 34},
      {[&] { series.Prune(4, mrvLogicalEqualTo); }, 30},
      {[&] { data.PruneOnSeries(1, 10, mrvLogicalEqualTo); }, 20},
      {[&] {
         series.ImportFromArray({1, 2}, true);
       },
       23},
      {[&] { series.ImportFromFile(file.path(), true); }, 32},
  };
  for (const auto& [change, sum] : steps) {
    change();
    EXPECT_EQ(series.Sum(), sum);
  }
}

TEST(Statistics, OutlastAReordering) {
  // Summed in this order the values give 1, and sorted 0.
  const Values values = {1e16, -1e16, 1};
  DataCollection data = CollectionOf({{"s", values}, {"key", values}});
  DataSeries& series = *data.Item("s");
  DataSeries& key = *data.Item("key");
  EXPECT_EQ(series.Sum(), 1);
  EXPECT_EQ(key.Sum(), 1);

  series.Sort();
  data.Sort(mrvSortDescending);
  data.SortOnSeries("key");
  EXPECT_EQ(series.Sum(), 1);
  EXPECT_EQ(key.Sum(), 0) << "the sorted key series is new";

  data.PruneOnSeries("key", 2, mrvLogicalEqualTo);
  EXPECT_EQ(series.Sum(), 1) << "a prune that removes nothing changes nothing";
}

TEST(Correlation, MatchesAWorkedExample) {
  const DataCollection data =
      CollectionOf({{"x", {1, 2, 3, 4}}, {"y", {1, 3, 2, 4}}, {"z", {8, 6, 4, 2}}});
  EXPECT_DOUBLE_EQ(data.CalculateCorrelation("x", "Y"), 0.8);
  EXPECT_EQ(data.CalculateCorrelation(1, 3), -1);
  EXPECT_DOUBLE_EQ(data.CalculateCovariance(1, "y"), 4.0 / 3);
  EXPECT_DOUBLE_EQ(data.CalculateCovariance(3, 3), 20.0 / 3);
}

TEST(Correlation, DoesNotDependOnTheUnit) {
  for (const double unit :
       {1e-12, 1e-100, 1e-300, 0x1p-1070, std::numeric_limits<double>::denorm_min()}) {
    const DataCollection data = CollectionOf({{"x", {0, unit, 2 * unit}},
                                              {"y", {0, 2 * unit, unit}},
                                              {"uneven", {unit, 2 * unit, 2 * unit}}});
    EXPECT_DOUBLE_EQ(data.CalculateCorrelation(1, 2), 0.5) << unit;
    EXPECT_DOUBLE_EQ(data.CalculateCorrelation(1, "x"), 1) << unit;
    // Its mean, 5/3 of the unit, is no multiple of the smallest subnormal.
    EXPECT_DOUBLE_EQ(data.CalculateCorrelation("uneven", "x"), std::sqrt(3.0) / 2) << unit;
  }
}

// sum(dx dy) for values near 0, plainly.
double PlainProducts(const Values& x, const Values& y) {
  double x_mean = 0, y_mean = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    x_mean += x[i] / static_cast<double>(x.size());
    y_mean += y[i] / static_cast<double>(y.size());
  }
  double products = 0;
  for (std::size_t i = 0; i < x.size(); ++i) products += (x[i] - x_mean) * (y[i] - y_mean);
  return products;
}

TEST(Correlation, AndCovarianceKeepTheirDigitsFarFromZero) {
  // 1e12 + (i mod 2), and the same plus (i mod 3): a correlation of 0.5222 and a covariance of
  // 0.25.
  Values near_x, near_y, x, y;
  for (int i = 0; i < 100'000; ++i) {
    near_x.push_back(i % 2);
    near_y.push_back(i % 2 + i % 3);
    x.push_back(1e12 + near_x.back());
    y.push_back(1e12 + near_y.back());
  }
  const double correlation =
      PlainProducts(near_x, near_y) /
      std::sqrt(PlainProducts(near_x, near_x) * PlainProducts(near_y, near_y));
  const DataCollection data = CollectionOf({{"x", x}, {"y", y}});
  EXPECT_NEAR(data.CalculateCorrelation("x", "y"), correlation, 1e-12);
  EXPECT_NEAR(data.CalculateCovariance("x", "y"), PlainProducts(near_x, near_y) / 99'999, 1e-12);
  EXPECT_NEAR(correlation, 0.5222, 1e-4);
}

TEST(Correlation, OfAConstantIsZeroUnlessTheIndexesAreTheSame) {
  // Three times 0.1, divided by 3, is not 0.1.
  const DataCollection data = CollectionOf({{"c", {0.1, 0.1, 0.1}}, {"x", {1, 2, 4}}});
  EXPECT_EQ(data.CalculateCorrelation("c", "x"), 0);
  EXPECT_EQ(data.CalculateCorrelation("c", 1), 0);
  EXPECT_EQ(data.CalculateCorrelation("c", "C"), 0);
  EXPECT_EQ(data.CalculateCorrelation("c", "c"), 1);
  EXPECT_EQ(data.CalculateCorrelation(1, 1.0), 1);
}

TEST(Correlation, AndCovarianceReportBadInput) {
  const DataCollection data = CollectionOf(
      {{"one", {1}}, {"constant", {1, 1}}, {"nan", {1, kNaN}}, {"huge", {-1e200, 1e200}}});
  for (const auto calculate :
       {&DataCollection::CalculateCorrelation, &DataCollection::CalculateCovariance}) {
    EXPECT_ERROR((data.*calculate)("one", "constant"), mrvErrorObservationCountMismatch);
    EXPECT_ERROR((data.*calculate)("one", "one"), mrvErrorTooFewObservations);
    EXPECT_ERROR((data.*calculate)("one", "absent"), mrvErrorGeneral);
    EXPECT_ERROR((data.*calculate)(5, 1), mrvErrorGeneral);
    EXPECT_ERROR((data.*calculate)("constant", "nan"), mrvErrorGeneral);
    EXPECT_ERROR((data.*calculate)("huge", 4), mrvErrorGeneral);
  }
}

}  // namespace
}  // namespace morvane
