#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>

#include "fitting/observations.h"
#include "support/fits.h"

namespace morvane {
namespace {

constexpr double kClose = 1e-8;

TEST(Statistics, OfALineWorkedByHand) {
  const NonlinearRegression fit = FittedLine();
  ASSERT_TRUE(fit.IsSolved()) << fit.LastSolveError();
  EXPECT_EQ(fit.NumObservations(), 5);
  EXPECT_NEAR(fit.ResidualSum(), 0, kClose);
  EXPECT_NEAR(fit.SSE(), 2.4, kClose);
  EXPECT_NEAR(fit.SST(), 6, kClose);
  EXPECT_NEAR(fit.SSR(), 3.6, kClose);
  EXPECT_NEAR(fit.R2(), 0.6, kClose);
  EXPECT_NEAR(fit.R2Adjust(), 7.0 / 15, kClose);
  EXPECT_NEAR(fit.StandardError(), std::sqrt(0.8), kClose);
  EXPECT_NEAR(fit.DurbinWatson(), 4.84 / 2.4, kClose);
  EXPECT_EQ(fit.DOFRegression(), 1);
  EXPECT_EQ(fit.DOFError(), 3);
  EXPECT_EQ(fit.DOFTotal(), 4);

  // Student's distribution has a closed form for three degrees of freedom, and F = t^2 = 4.5.
  const double angle = std::atan(std::sqrt(4.5 / 3));
  const double p = 1 - 2 / std::numbers::pi * (angle + std::sin(angle) * std::cos(angle));
  EXPECT_NEAR(fit.ProbF(), p, 1e-7);

  const RegressionParameter& slope = ParameterOf(fit, "a");
  EXPECT_NEAR(slope.Value(), 0.6, kClose);
  EXPECT_NEAR(slope.StandardError(), std::sqrt(0.08), kClose);
  EXPECT_NEAR(slope.ProbT(), p, 1e-7);
  EXPECT_NEAR(slope.CalculateCIDelta(95), 3.1824 * std::sqrt(0.08), kClose);
  EXPECT_NEAR(fit.RegressionParameters()->CalculateCovariance("a", "b"), -0.3, kClose);
  EXPECT_NEAR(fit.RegressionParameters()->CalculateCovariance(2, 2), 1.1, kClose);
}

// Next to 100 percent the critical t keeps its digits: Student's quantiles with the line's three
// degrees of freedom, from the incomplete beta function in 40 digits, within what
// regression_parameter.h says. At 100 percent the tail beyond t is first below 1e-7 at the second
// midpoint of the search, 240.0625.
TEST(Statistics, CriticalTNextToCertainty) {
  const NonlinearRegression fit = FittedLine();
  ASSERT_TRUE(fit.IsSolved()) << fit.LastSolveError();
  const RegressionParameter& slope = ParameterOf(fit, "a");
  const struct {
    double percent;
    double quantile;
  } kRows[] = {
      {99.9999999999, 13016.303369349849},
      {std::nextafter(100.0, 0.0), 249430.85889138171},
  };
  for (const auto& row : kRows) {
    EXPECT_NEAR(slope.CalculateCIDelta(row.percent) / slope.StandardError(), row.quantile,
                std::max(1e-4, 1e-6 * row.quantile))
        << row.percent;
  }
  EXPECT_NEAR(slope.CalculateCIDelta(100), 240.0625 * slope.StandardError(), kClose);
}

TEST(Statistics, OfAWeightedFit) {
  // The weights are 2, 0.5 and 0.5; the standard deviation 0 counts as 1.
  NonlinearRegression fit = Defined("a*x");
  fit.FitWeighted({1, 2, 3}, {1, 3, 2}, {0.5, 0, -1});
  ASSERT_TRUE(fit.IsSolved());
  EXPECT_TRUE(fit.IsWeighted());

  const double slope = 8 / 8.5;  // sum wxy / sum wx^2
  EXPECT_NEAR(ParameterOf(fit, 1).Value(), slope, kClose);
  EXPECT_NEAR(fit.RegressionParameters()->CalculateCovariance(1, 1), 1 / 8.5, kClose);
  EXPECT_NEAR(fit.SSENorm(), 8.5 - 8 * slope, kClose);
  EXPECT_NEAR(fit.SSE(), 14 - 26 * slope + 14 * slope * slope, kClose);
  EXPECT_NEAR(fit.ResidualAverage(), 2 - 2 * slope, kClose);
  EXPECT_NEAR(fit.SST(), 1.75, kClose);
  EXPECT_NEAR(fit.SSR(), 1.75 - (8.5 - 8 * slope), kClose);
  EXPECT_EQ(fit.DOFRegression(), 1);
}

// y = 1e12 + (i mod 2) + 1e-5 i lies far from 0 with a small spread. Its deviations are those
// of y - 1e12, which is exact and near 0, where the plain formulas lose nothing.
struct FarLine {
  std::vector<double> x, y, near_y;

  explicit FarLine(int count) {
    for (int i = 0; i < count; ++i) {
      x.push_back(i);
      y.push_back(1e12 + (i % 2) + 1e-5 * i);
      near_y.push_back(y.back() - 1e12);
    }
  }

  // The weighted sum of squares about the weighted mean, and what the least-squares line leaves.
  std::pair<double, double> PlainSums(const std::vector<double>& w) const {
    double sw = 0, mx = 0, my = 0;
    for (std::size_t i = 0; i < x.size(); ++i) sw += w[i];
    for (std::size_t i = 0; i < x.size(); ++i) {
      mx += w[i] * x[i] / sw;
      my += w[i] * near_y[i] / sw;
    }
    double sxx = 0, sxy = 0, syy = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
      sxx += w[i] * (x[i] - mx) * (x[i] - mx);
      sxy += w[i] * (x[i] - mx) * (near_y[i] - my);
      syy += w[i] * (near_y[i] - my) * (near_y[i] - my);
    }
    return {syy, syy - sxy * sxy / sxx};
  }
};

TEST(Statistics, KeepTheirDigitsFarFromZero) {
  const FarLine line(100'000);
  NonlinearRegression fit = Defined("a+b*x");
  fit.Fit(line.x, line.y);
  ASSERT_TRUE(fit.IsSolved()) << fit.LastSolveError();
  const auto [sst, sse] = line.PlainSums(std::vector<double>(line.x.size(), 1));
  EXPECT_NEAR(fit.SST(), sst, 1e-9 * sst);
  EXPECT_NEAR(fit.SST(), 33'333.8, 0.1);
  EXPECT_NEAR(fit.SSR(), sst - fit.SSE(), 1e-9 * sst);
  // The model's values round to the last place of 1e12, so that SSE is off the least-squares
  // minimum by a few parts in 10^8.
  EXPECT_NEAR(fit.SSE(), sse, 1e-7 * sse);
  EXPECT_NEAR(fit.R2(), 1 - fit.SSE() / sst, 1e-12);
  EXPECT_NEAR(fit.R2(), 0.25, 1e-4);

  // Weights of 4, 1 and 1/4 by turns, which the fit divides by their mean.
  std::vector<double> deviations, weights;
  double mean_weight = 0;
  for (std::size_t i = 0; i < line.x.size(); ++i) {
    deviations.push_back(std::ldexp(1.0, static_cast<int>(i % 3) - 1));
    weights.push_back(1 / (deviations.back() * deviations.back()));
    mean_weight += weights.back() / static_cast<double>(line.x.size());
  }
  fit.FitWeighted(line.x, line.y, deviations);
  ASSERT_TRUE(fit.IsSolved()) << fit.LastSolveError();
  ASSERT_TRUE(fit.IsWeighted());
  const double weighted_sst = line.PlainSums(weights).first / mean_weight;
  EXPECT_NEAR(fit.SST(), weighted_sst, 1e-9 * weighted_sst);
  EXPECT_NEAR(fit.R2(), 1 - fit.SSENorm() / weighted_sst, 1e-12);
}

// Where a few weights outweigh the rest, the weighted mean of y lies far from its mean, measured
// in the weighted spread. SST from exact fractions, with the fit's weights 1/sd^2 over their mean.
TEST(Statistics, OfAFitWhoseWeightsAreFarApart) {
  const struct {
    std::vector<double> x, y, deviations;
    double sst;
  } kFits[] = {
      {{0, 1, 2}, {3, 2, 1}, {1, 1e13, 1e13}, 1.5e-25},
      {{0, 1, 2, 3, 4}, {0, 2, 0, 2, 2}, {1e12, 1e12, 1e12, 1, 1e12}, 4e-23},
      {{0, 1, 2, 3}, {0, 0, 0, 1}, {1e7, 1e7, 1e7, 1}, 1.199999999999928e-13},
      {{0, 1, 2, 3, 4}, {0, 1, 0, 1, 2}, {1, 1, 1, 1, 1e-6}, 4.9999999999619996e-11},
  };
  for (const auto& fit_case : kFits) {
    NonlinearRegression fit = Defined("a+b*x");
    fit.FitWeighted(fit_case.x, fit_case.y, fit_case.deviations);
    ASSERT_TRUE(fit.IsSolved()) << fit_case.sst;
    EXPECT_NEAR(fit.SST(), fit_case.sst, 1e-9 * fit_case.sst);
    EXPECT_NEAR(fit.R2(), std::max(1 - fit.SSENorm() / fit_case.sst, 0.0), 1e-9) << fit_case.sst;
  }
  // Here the fit leaves an SSENorm of about 3.5e-18, more than the SST of 9e-19, and is rejected.
  std::vector<double> x, y, deviations;
  for (int i = 0; i < 10; ++i) {
    x.push_back(i);
    y.push_back(i == 9);
    deviations.push_back(i == 9 ? 1 : 1e10);
  }
  NonlinearRegression fit = Defined("a+b*x");
  fit.FitWeighted(x, y, deviations);
  EXPECT_FALSE(fit.IsSolved());
}

TEST(Weights, CountDeviationsBeyondTheirBoundsAsOne) {
  // 1/sd^2 from 1e-150 to 1e150, both included, and 1 outside; then divided by their mean.
  const struct {
    std::vector<double> deviations;
    std::vector<double> weights;
  } cases[] = {
      {{0, 2, 1e200}, {4.0 / 3, 1.0 / 3, 4.0 / 3}},
      {{1e-150, 1}, {2, 2e-300}},
      {{-1e150, 1}, {2e-300, 2}},
      {{0.99e-150, 1}, {1, 1}},
      {{1.01e150, 1}, {1, 1}},
  };
  for (const auto& [deviations, expected] : cases) {
    const std::vector<double> weights = internal::CalculateWeights(deviations);
    ASSERT_EQ(weights.size(), expected.size()) << deviations[0];
    for (std::size_t i = 0; i < weights.size(); ++i) {
      EXPECT_NEAR(weights[i] / expected[i], 1, 1e-12) << deviations[0] << ", " << i;
    }
  }
}

TEST(Statistics, WeightsThatCannotBeComputedLeaveTheFitUnweighted) {
  NonlinearRegression fit = Defined("a*x+b");
  fit.FitWeighted(kLineX, kLineY, {1, 2, std::numeric_limits<double>::quiet_NaN(), 4, 5});
  EXPECT_FALSE(fit.IsWeighted());
  EXPECT_EQ(fit.ResultTables()->Count(), 4);
  EXPECT_NEAR(ParameterOf(fit, "a").Value(), 0.6, kClose);
}

TEST(Statistics, RejectAFitThatExplainsNothing) {
  NonlinearRegression fit = Defined("a*x");
  for (const std::vector<double>& y : {std::vector{7.0, 7.0, 7.0}, std::vector{9.0, 8.0, 7.0}}) {
    fit.Fit({1, 2, 3}, y);
    EXPECT_FALSE(fit.IsSolved());
    EXPECT_EQ(fit.LastSolveError(), "Solution rejected based on poor goodness of fit statistics");
  }
}

TEST(Statistics, OfAnExactFit) {
  NonlinearRegression fit = Defined("a*x+b");
  fit.Fit({1, 2, 3}, {2, 3, 4});
  EXPECT_EQ(fit.NumIterations(), 1);
  EXPECT_EQ(fit.R2(), 1);
  EXPECT_EQ(fit.DurbinWatson(), 0);
  EXPECT_EQ(fit.ProbF(), 0);
  EXPECT_EQ(ParameterOf(fit, 1).ProbT(), 0);
}

TEST(DataSummary, TakesTheFirstOfEqualExtremes) {
  const auto summary = internal::CalculateDataSummary(
      {internal::Matrix(5, 1, {1, 3, 3, 0, 0}), {5, 2, 2, 8, 8}, {}});
  ASSERT_TRUE(summary);
  EXPECT_EQ(summary->x[0].y_at_max, 2);
  EXPECT_EQ(summary->x[0].y_at_min, 8);
  EXPECT_EQ(summary->x[0].at_y_min, 3);
  EXPECT_EQ(summary->y_mean, 5);
  EXPECT_EQ(summary->y_std_dev, 3);
}

TEST(DataSummary, KeepsItsDigitsFarFromZero) {
  // 1e15 + (i mod 4): a mean of 1e15 + 1.5 and deviations of +-0.5 and +-1.5.
  std::vector<double> values;
  for (int i = 0; i < 1'000; ++i) values.push_back(1e15 + i % 4);
  const auto summary =
      internal::CalculateDataSummary({internal::Matrix(values.size(), 1, values), values, {}});
  ASSERT_TRUE(summary);
  EXPECT_EQ(summary->y_mean, 1e15 + 1.5);
  EXPECT_EQ(summary->x[0].mean, 1e15 + 1.5);
  EXPECT_DOUBLE_EQ(summary->y_std_dev, std::sqrt(1'250 / 999.0));
}

TEST(DataSummary, OfEqualValuesHasNoSpread) {
  // Rounding makes the variance of some of these negative.
  constexpr std::size_t kCount = 100003;
  for (const double value : {0.1, 0.3, 0.7, 1.1, 1e-3, 123.456, 1 / 3.0}) {
    const std::vector<double> values(kCount, value);
    const auto summary =
        internal::CalculateDataSummary({internal::Matrix(kCount, 1, values), values, {}});
    ASSERT_TRUE(summary) << value;
    EXPECT_NEAR(summary->y_std_dev, 0, 1e-15);
  }
}

}  // namespace
}  // namespace morvane
