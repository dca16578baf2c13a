#include "numerics/beta.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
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
  EXPECT_EQ(InverseStudentT(0.975, 1), 12.7062);
  EXPECT_EQ(InverseStudentT(0.975, 10), 2.2281);
  EXPECT_EQ(InverseStudentT(0.995, 30), 2.75);
  EXPECT_EQ(InverseStudentT(0.975, 10'000'000), 1.96);
  EXPECT_ERROR(InverseStudentT(0.975, 0), InvalidArgumentError);
}

// What regression_parameter.h says of the critical t: within 1e-4 of Student's quantile, or 1e-6
// of it where that is more, and from 2^28 degrees of freedom on, within 1.1e-8 of their root.
void ExpectStudentsQuantile(double percent, std::int32_t degrees_of_freedom, double quantile) {
  constexpr std::int32_t kManyDegreesOfFreedom = 1 << 28;
  const double tolerance = degrees_of_freedom < kManyDegreesOfFreedom
                               ? std::max(1e-4, 1e-6 * quantile)
                               : 1.1e-8 * std::sqrt(static_cast<double>(degrees_of_freedom));
  EXPECT_NEAR(InverseStudentT(percent / 100 * 0.5 + 0.5, degrees_of_freedom), quantile, tolerance)
      << degrees_of_freedom << " at " << percent;
}

// With one and with two degrees of freedom, the quantiles have closed forms in the tail beyond
// them, which is exact: t = cot(pi tail) and t = (1 - 2 tail) / sqrt(2 tail (1 - tail)).
TEST_F(StudentT, IsStudentsQuantileForAnyPercent) {
  for (const double percent : {1e-6, 10.0, 50.0, 68.27, 90.0, 95.0, 99.0, 99.9, 99.99, 99.999,
                               99.9999, 99.99999, 99.999999, 99.9999999}) {
    const double tail = 1 - (percent / 100 * 0.5 + 0.5);
    ExpectStudentsQuantile(percent, 1, 1 / std::tan(std::numbers::pi * tail));
    ExpectStudentsQuantile(percent, 2, (1 - 2 * tail) / std::sqrt(2 * tail * (1 - tail)));
  }
}

// Quantiles from the incomplete beta function in 40 digits, where no closed form is at hand.
TEST_F(StudentT, IsStudentsQuantileForAnyDegreesOfFreedom) {
  const struct {
    std::int32_t degrees_of_freedom;
    double percent;
    double quantile;
  } kRows[] = {
      {4, 99, 4.6040948713499920},
      {4, 99.99, 15.544100581537366},
      {4, 99.99999, 87.992235250747098},
      {10, 95, 2.2281388519862742},
      {10, 99.9999, 10.516489956755801},
      {10, 99.99999, 13.439411758745672},
      {30, 50, 0.68275569332129255},
      {100, 99.99999, 5.7439739357985846},
      {1000, 99.999, 4.4399264688375402},
      {1'000'000, 99.99999, 5.3267630033071404},
      {268'435'455, 1e-6, 1.2533141308657597e-8},
      {1'073'741'824, 0.038692519557392835, 4.8493883681610537e-4},
      {2'147'483'647, 0.03986586406510284, 4.9964453113801050e-4},
  };
  for (const auto& row : kRows) {
    ExpectStudentsQuantile(row.percent, row.degrees_of_freedom, row.quantile);
  }
}

// With one degree of freedom, t = tan(pi (p - 1/2)).
TEST_F(StudentT, FindsAnswersOutsideTheUsualInterval) {
  for (const double p : {0.5, 0.55, 0.9995, 0.999999}) {
    EXPECT_NEAR(InverseStudentT(p, 1), std::tan(std::numbers::pi * (p - 0.5)), 1e-4) << p;
  }
}

TEST_F(StudentT, CertaintyGivesAFiniteAnswer) {
  EXPECT_EQ(InverseStudentT(1, 1), 320);
  EXPECT_EQ(InverseStudentT(1, 10), 160.125);
}

}  // namespace
}  // namespace morvane::internal
