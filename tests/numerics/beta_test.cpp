#include "numerics/beta.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "numerics/checked.h"
#include "support/errors.h"

namespace morvane::internal {
namespace {

using BetaFunction = CheckedTest;
using StudentT = CheckedTest;

TEST_F(BetaFunction, Complete) {
  EXPECT_RELATIVE(Beta(0.5, 0.5), std::numbers::pi, 1e-11);
  EXPECT_RELATIVE(Beta(3, 4), 1.0 / 60, 1e-11);
  EXPECT_FAULT(Beta(0, 1));
}

TEST_F(BetaFunction, IncompleteOnBothSidesOfTheSplit) {
  for (const double x : {0.0, 0.01, 0.4, 0.5, 0.9, 1.0}) {
    EXPECT_NEAR(BetaIncomplete(0.5, 0.5, x), 2 / std::numbers::pi * std::asin(std::sqrt(x)), 1e-7);
    EXPECT_NEAR(BetaIncomplete(1, 7.5, x), 1 - std::pow(1 - x, 7.5), 1e-7);
    EXPECT_RELATIVE(BetaIncomplete(20, 2, x), std::pow(x, 20) * (21 - 20 * x), 1e-7);
  }
  EXPECT_ERROR(BetaIncomplete(1, 1, -0.1), NumericFailureError);
  EXPECT_ERROR(BetaIncomplete(1, 1, 1.1), NumericFailureError);
  EXPECT_ERROR(BetaIncomplete(1e7, 1e7, 0.5), NumericFailureError);
  EXPECT_FAULT(BetaIncomplete(0, 1, 0));
}

TEST_F(StudentT, MatchesTheTables) {
  EXPECT_EQ(InverseStudentT(0.025, 1), 12.7062);
  EXPECT_EQ(InverseStudentT(0.025, 10), 2.2281);
  EXPECT_EQ(InverseStudentT(0.005, 30), 2.75);
  EXPECT_EQ(InverseStudentT(0.025, 10'000'000), 1.96);
  EXPECT_ERROR(InverseStudentT(0.025, 0), InvalidArgumentError);
}

// The tail that CalculateCIDelta hands over at `percent`.
double TailOf(double percent) { return (100 - percent) / 200; }

// What regression_parameter.h says of the critical t: within 1e-4 of Student's quantile, or 1e-6
// of it where that is more, and from 2^28 degrees of freedom on, within 1.25e-8 of their root.
void ExpectStudentsQuantile(double percent, std::int32_t degrees_of_freedom, double quantile) {
  constexpr std::int32_t kManyDegreesOfFreedom = 1 << 28;
  const double tolerance = degrees_of_freedom < kManyDegreesOfFreedom
                               ? std::max(1e-4, 1e-6 * quantile)
                               : 1.25e-8 * std::sqrt(static_cast<double>(degrees_of_freedom));
  EXPECT_NEAR(InverseStudentT(TailOf(percent), degrees_of_freedom), quantile, tolerance)
      << degrees_of_freedom << " at " << percent;
}

constexpr double kSmallestPercent = std::numeric_limits<double>::denorm_min();
const double kLargestPercentBelow100 = std::nextafter(100.0, 0.0);

// With one and with two degrees of freedom, the quantiles have closed forms in the tail beyond
// them, here the one that CalculateCIDelta hands over: t = cot(pi tail) and t = (1 - 2 tail) /
// sqrt(2 tail (1 - tail)). At 99.377083269196575 percent, t is 102.2 with one degree of freedom,
// where 1e-6 of t is more than 1e-4, and a search that stopped at 1e-6 of the tail would miss it.
// Next to 100 percent, in the second list, a tail taken from 1/2 + percent/200 would have kept
// 1e-16 of it, and the largest percent below 100 would have counted as 100.
TEST_F(StudentT, IsStudentsQuantileForAnyPercent) {
  const auto expect_closed_forms = [](double percent) {
    const double tail = TailOf(percent);
    ExpectStudentsQuantile(percent, 1, 1 / std::tan(std::numbers::pi * tail));
    ExpectStudentsQuantile(percent, 2, (1 - 2 * tail) / std::sqrt(2 * tail * (1 - tail)));
  };
  for (const double percent :
       {kSmallestPercent, 1e-9, 1e-6, 10.0, 50.0, 68.27, 90.0, 95.0, 99.0, 99.377083269196575, 99.9,
        99.99, 99.999, 99.9999, 99.99999, 99.999999, 99.9999999}) {
    expect_closed_forms(percent);
  }
  for (const double percent : {99.999999999, 99.9999999999, 99.99999999999, 99.999999999999,
                               99.99999999999997, kLargestPercentBelow100}) {
    expect_closed_forms(percent);
  }
}

// Quantiles from the incomplete beta function in 40 digits at the exact tail of each percent, where
// no closed form is at hand. The smallest percent has a quantile of 6.2e-326, here 0. With 2^28
// degrees of freedom, dof + t^2 first exceeds dof at t = 1.7e-4, so t comes no nearer to 0.
TEST_F(StudentT, IsStudentsQuantileForAnyDegreesOfFreedom) {
  const struct {
    std::int32_t degrees_of_freedom;
    double percent;
    double quantile;
  } kRows[] = {
      {4, 99, 4.6040948713499920},
      {4, 99.99, 15.544100581543664},
      {4, 99.99999, 87.992235256611082},
      {10, 95, 2.2281388519862747},
      {10, 99.9999, 10.516489956877118},
      {10, 99.99999, 13.439411759121873},
      {10, 99.99999999999, 54.755525732406067},
      {10, kLargestPercentBelow100, 105.60138698162979},
      {30, 50, 0.68275569332129255},
      {100, 99.99999, 5.7439739358585858},
      {1000, 99.999, 4.4399264688379300},
      {1000, kLargestPercentBelow100, 8.4081862720924446},
      {1'000'000, 99.99999, 5.3267630033555603},
      {268'435'455, 1e-6, 1.2533141384827400e-8},
      {268'435'455, kLargestPercentBelow100, 8.2629566050518852},
      {268'435'456, kSmallestPercent, 0},
      {268'435'456, 1e-6, 1.2533141384827400e-8},
      {268'435'456, kLargestPercentBelow100, 8.2629566050518832},
      {1'073'741'824, kSmallestPercent, 0},
      {1'073'741'824, 0.038692519557392835, 4.8493883681610537e-4},
      {2'147'483'647, 0.03986586406510284, 4.9964453113801050e-4},
      {2'147'483'647, 1e-6, 1.2533141374614052e-8},
      {2'147'483'647, kLargestPercentBelow100, 8.2629561385759580},
  };
  for (const auto& row : kRows) {
    ExpectStudentsQuantile(row.percent, row.degrees_of_freedom, row.quantile);
  }
}

// With one degree of freedom, t = cot(pi tail).
TEST_F(StudentT, FindsAnswersOutsideTheUsualInterval) {
  for (const double tail : {0.5, 0.45, 0.0005, 1e-6}) {
    EXPECT_NEAR(InverseStudentT(tail, 1), 1 / std::tan(std::numbers::pi * tail), 1e-4) << tail;
  }
}

// The smallest percents leave the most degrees of freedom at 0.0003 for a quantile near 0.
TEST_F(StudentT, StaysNearZeroAtTheSmallestPercents) {
  for (const double percent : {kSmallestPercent, 1e-6}) {
    EXPECT_LE(InverseStudentT(TailOf(percent), 2'147'483'647), 0.0003) << percent;
  }
}

TEST_F(StudentT, CertaintyGivesAFiniteAnswer) {
  EXPECT_EQ(InverseStudentT(0, 1), 320);
  EXPECT_EQ(InverseStudentT(0, 10), 160.125);
}

}  // namespace
}  // namespace morvane::internal
