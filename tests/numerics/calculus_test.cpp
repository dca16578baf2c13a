#include <gmock/gmock.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "numerics/checked.h"
#include "numerics/derivative.h"
#include "numerics/integral.h"
#include "numerics/roots.h"
#include "support/errors.h"

namespace morvane::internal {
namespace {

using std::numbers::pi;
using testing::DoubleNear;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Optional;
using testing::Pointwise;

using Integral = CheckedTest;
using Roots = CheckedTest;
using Derivative = CheckedTest;

// `formula` as a model gives it, failing where its arithmetic does. Notes its arguments in `calls`.
template <typename Formula>
Function Checked(Formula formula, std::vector<double>* calls = nullptr) {
  return [=](double x) -> std::optional<double> {
    if (calls != nullptr) calls->push_back(x);
    const CheckedArithmetic arithmetic;
    const double value = formula(x);
    if (arithmetic.Failed(value)) return std::nullopt;
    return value;
  };
}

double Sine(double x) { return std::sin(x); }
double Root(double x) { return std::sqrt(x); }

TEST_F(Integral, MatchesClosedForms) {
  EXPECT_NEAR(IntegrateRomberg(Checked(Sine), 0, pi), 2, 1e-7);
  EXPECT_NEAR(IntegrateRomberg(Checked([](double x) { return 1 / x; }), 100, 1), -std::log(100),
              1e-5);
  EXPECT_EQ(IntegrateRomberg(Checked(Sine), 1, 1), 0);
}

TEST_F(Integral, TakesFiveToTwentyStages) {
  std::vector<double> calls;
  EXPECT_NEAR(IntegrateRomberg(Checked([](double x) { return x * x * x; }, &calls), 0, 2), 4,
              1e-14);
  EXPECT_EQ(calls.size(), 17u);

  // Only the first point counts, so each estimate is half the one before.
  calls.clear();
  const double last = IntegrateRomberg(Checked([](double x) { return x == 0; }, &calls), 0, 1);
  EXPECT_EQ(calls.size(), 524289u);
  EXPECT_GT(last, 0);
  EXPECT_LT(last, 1e-6);
}

TEST_F(Integral, CanMeasureItsErrorAgainstTheIntegralOfTheMagnitude) {
  // The two halves cancel, and 1e-6 of what is left, rounding, is out of reach.
  const auto cubic = [](double x) { return (x - 0.1) * (x - 0.1) * (x - 0.1); };
  constexpr double kIntegralOfMagnitude = 2 * 0.1 * 0.1 * 0.1 * 0.1 / 4;
  std::vector<double> calls;
  EXPECT_NEAR(IntegrateRomberg(Checked(cubic, &calls), 0, 0.2), 0, 1e-6 * kIntegralOfMagnitude);
  EXPECT_EQ(calls.size(), 524289u);

  calls.clear();
  EXPECT_NEAR(
      IntegrateRomberg(Checked(cubic, &calls), 0, 0.2, ErrorRelativeTo::kIntegralOfMagnitude), 0,
      1e-6 * kIntegralOfMagnitude);
  EXPECT_EQ(calls.size(), 17u);
}

TEST_F(Integral, PointsFromTheirIndexDoNotDriftBetweenCloseBounds) {
  // Between bounds 100 units in the last place apart a step is a fraction of one, and a point
  // carried along keeps the roundings of all those before it. From its index it is rounded once, by
  // at most half a unit, which for a slope of 1 costs at most half the width in square units.
  const double root = 1000.3472963553338;
  const double ulp = std::nextafter(root, 2000) - root;
  const Function line = Checked([=](double x) { return x - root; });
  const double lower = root - 30 * ulp;
  const double upper = root + 70 * ulp;
  constexpr double kExact = (70.0 * 70 - 30.0 * 30) / 2;
  constexpr double kRounding = 100.0 / 2;
  const auto in_square_units = [&](double integral) { return integral / (ulp * ulp); };
  EXPECT_NEAR(in_square_units(IntegrateRomberg(line, lower, upper, ErrorRelativeTo::kIntegral,
                                               Abscissae::kFromIndex)),
              kExact, kRounding);
  // The regression's points stay carried along.
  EXPECT_GT(std::abs(in_square_units(IntegrateRomberg(line, lower, upper)) - kExact), kRounding);
}

TEST_F(Integral, Failures) {
  EXPECT_ERROR(IntegrateRomberg(Checked(Root), -1, 1), NumericFailureError);
  EXPECT_ERROR(IntegrateRomberg(Checked([](double x) { return 1 / x; }), -1, 3),
               NumericFailureError);
  EXPECT_ERROR(IntegrateRomberg(Checked([](double) { return 1e300; }), 0, 1e10), OverflowError);
}

TEST_F(Roots, AreFoundAtAnyScaleAndBetweenBoundsInEitherOrder) {
  for (const double scale : {1.0, 1e200, 1e-200, 1.7e308}) {
    const Function wave = Checked([=](double x) { return scale * std::sin(x); });
    const auto are_right = Pointwise(DoubleNear(1e-14), {pi / 6, 5 * pi / 6, 13 * pi / 6});
    EXPECT_THAT(FindRoots(wave, 0, 7, 100, scale / 2), are_right) << scale;
    EXPECT_THAT(FindRoots(wave, 7, 0, 100, scale / 2), are_right) << scale;
  }
  EXPECT_THAT(FindRoots(Checked(Sine), 0, 0, 100, 0), IsEmpty());
  EXPECT_THAT(FindRoots(Checked(Sine), 0, 7, 100, 2), IsEmpty());
}

TEST_F(Roots, OnTheGridComeOnce) {
  const Function identity = Checked([](double x) { return x; });
  double grid_point = 0;
  for (int i = 0; i < 10; ++i, grid_point += 0.1) {
    EXPECT_THAT(FindRoots(identity, 0, 1, 10, grid_point), ElementsAre(grid_point));
  }
  EXPECT_THAT(FindRoots(identity, 0, 1, 10, 1), ElementsAre(1));
}

TEST_F(Roots, PolesAreNone) {
  EXPECT_THAT(FindRoots(Checked([](double x) { return std::tan(x); }), 1, 5, 100, 0),
              ElementsAre(DoubleNear(pi, 1e-14)));
  // Many of these grids miss the pole by a rounding error.
  for (int num_intervals = 3; num_intervals <= 100; ++num_intervals) {
    EXPECT_THAT(FindRoots(Checked([](double x) { return 1 / x; }), -1, 1, num_intervals, 0),
                IsEmpty())
        << num_intervals;
  }
}

TEST_F(Roots, BetweenFlatTailsAreNoPoles) {
  const Function wavelet = Checked([](double x) { return x * std::exp(-x * x); });
  EXPECT_THAT(FindRoots(wavelet, -25, 26, 3, 0), ElementsAre(DoubleNear(0, 1e-14)));
}

TEST_F(Roots, FailedEvaluationsAreSkipped) {
  EXPECT_THAT(FindRoots(Checked(Root), -5, 5, 7, 2), ElementsAre(DoubleNear(4, 1e-14)));
  const Function with_gap = Checked([](double x) { return x * std::sqrt(x * x - 1); });
  EXPECT_THAT(FindRoots(with_gap, -5, 5, 7, 0), IsEmpty());
}

TEST_F(Roots, AreLimitedInNumber) {
  const auto find = [](int count) { return FindRoots(Checked(Sine), 1, 1 + count * pi, count, 0); };
  EXPECT_EQ(find(32768).size(), 32768u);
  EXPECT_ERROR(find(32769), OverflowError);
  // Each point of the grid where a flat function is 0 counts for both steps that it bounds.
  const Function flat = Checked([](double) { return 0; });
  EXPECT_EQ(FindRoots(flat, 0, 1, 16384, 0).size(), 16385u);
  EXPECT_ERROR(FindRoots(flat, 0, 1, 16385, 0), OverflowError);
  EXPECT_ERROR(FindRoots(flat, 0, 1, 2'000'000'000, 0), OverflowError);
}

TEST_F(Derivative, MatchesClosedFormsAtAnyScale) {
  for (const double scale : {1.0, 1e80, 1e-80}) {
    for (const double x : {-2.0, 0.0, 1.0}) {
      EXPECT_THAT(EstimateDerivative(Checked([=](double t) { return scale * std::exp(t); }), x),
                  Optional(DoubleNear(scale * std::exp(x), scale * 1e-8)));
    }
  }
  // So fast a wave that a central difference alone is wrong in the second digit.
  EXPECT_THAT(EstimateDerivative(Checked([](double x) { return std::sin(2e5 * x); }), 0),
              Optional(DoubleNear(2e5, 1e-6)));
}

TEST_F(Derivative, StepsShrinkFromAnExactFirstOne) {
  std::vector<double> calls;
  EXPECT_EQ(EstimateDerivative(Checked([](double x) { return 2 * x; }, &calls), 0), 2);
  EXPECT_THAT(calls, ElementsAre(3.684e-6, -3.684e-6, 3.684e-6 / 1.4, -3.684e-6 / 1.4));
  EXPECT_EQ(RiddersFirstStep(1), 3.683999999948284e-06);
  EXPECT_EQ(RiddersFirstStep(-2), -7.367999999896568e-06);
}

TEST_F(Derivative, Failures) {
  EXPECT_EQ(EstimateDerivative(Checked(Root), 0), std::nullopt);
  EXPECT_EQ(EstimateDerivative(Checked([](double x) { return x > 0 ? 1e308 : 0; }), 0),
            std::nullopt);
}

}  // namespace
}  // namespace morvane::internal
