#include "numerics/beta.h"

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

// Inside the usual interval the search ends within 1e-7 of the probability, so far in a tail t
// keeps few digits: the quantiles themselves are 31.8205 and 223.6034.
TEST_F(StudentT, InsideTheUsualIntervalStopsOnTheProbability) {
  EXPECT_EQ(InverseStudentT(0.99, 1), 31.8208);
  EXPECT_EQ(InverseStudentT(0.99999, 2), 222.5762);
}

// How close the critical t of a two-sided interval comes to Student's, as regression_parameter.h
// states. The quantiles are those of the distribution's closed forms for whole degrees of freedom.
TEST_F(StudentT, ComesAsCloseAsTheHeaderSays) {
  const struct {
    std::int32_t degrees_of_freedom;
    double percent;
    double quantile;
  } kRows[] = {
      {1, 95, 12.70620474},      {1, 99.9, 636.6192488},    {2, 95, 4.30265273},
      {2, 99.9, 31.59905458},    {2, 99.99, 99.99249984},   {4, 99, 4.604094871},
      {4, 99.9, 8.610301581},    {4, 99.99, 15.54410058},   {10, 95, 2.228138852},
      {10, 99.9, 4.586893859},   {10, 99.99, 6.211050891},  {100, 99.9, 3.390491311},
      {100, 99.99, 4.053336701}, {1000, 99.9, 3.300282648},
  };
  for (const auto& row : kRows) {
    const double relative_tolerance = row.percent <= 99.9 ? 1e-4 : 5e-4;
    EXPECT_NEAR(InverseStudentT(row.percent / 100 * 0.5 + 0.5, row.degrees_of_freedom),
                row.quantile, relative_tolerance * row.quantile)
        << row.degrees_of_freedom << " at " << row.percent;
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
