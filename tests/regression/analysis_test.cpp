/*
 * Fits models whose parameters are known exactly and compares predictions, derivatives, integrals
 * and roots with values worked out by hand. FittedRoot is 2 sqr(x), the line is 0.6 x + 2.2, and
 * the surface is the square of x1 plus 2 x2. Many checks pass two faults at once or compare error
 * codes, because the order in which arguments are read and tested is part of the behaviour.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <numeric>

#include "support/errors.h"
#include "support/fits.h"

namespace morvane {
namespace {

using testing::DoubleNear;
using testing::IsEmpty;
using testing::Pointwise;

// y = 2 sqr(x)
NonlinearRegression FittedRoot() {
  NonlinearRegression fit = Defined("a*sqr(x)");
  fit.Fit({1, 4, 9}, {2, 4, 6});
  return fit;
}

TEST(Prediction, OfOneVariable) {
  const NonlinearRegression fit = FittedRoot();
  EXPECT_NEAR(fit.PredictValue(25), 10, 1e-10);
  EXPECT_NEAR(fit.PredictArrayAlt(std::vector<Variant>{1, "16"}).AsArray()(1).ToDouble(), 8, 1e-10);

  std::vector<double> many(1000);
  std::iota(many.begin(), many.end(), 0);
  // Element 900 holds 900, whose prediction is 2 * 30 = 60.
  EXPECT_NEAR(fit.PredictArray(many).at(900), 60, 1e-10);
  // One value without a square root makes the whole call fail; no partial result is returned.
  many[700] = -1;
  EXPECT_ERROR(fit.PredictArray(many), mrvErrorEvaluation);
  EXPECT_ERROR(fit.PredictValue(std::numeric_limits<double>::quiet_NaN()), mrvErrorEvaluation);

  EXPECT_ERROR(fit.PredictArray(std::vector<double>()), mrvErrorArraySizeExceeded);
  // An array of two dimensions gets the same error as an empty one.
  EXPECT_ERROR(fit.PredictArray(kSurfaceX), mrvErrorArraySizeExceeded);
  EXPECT_ERROR(fit.PredictArrayAlt(4), mrvErrorExpectedVariantArray);
  // Elements are converted and evaluated one at a time, so the first bad one decides the error:
  // "one" fails to convert, -1 fails to evaluate.
  EXPECT_ERROR(fit.PredictArrayAlt(std::vector<Variant>{"one", -1}), mrvErrorGeneral);
  EXPECT_ERROR(fit.PredictArrayAlt(std::vector<Variant>{-1, "one"}), mrvErrorEvaluation);
  // A missing solution is reported before the argument is looked at.
  EXPECT_ERROR(Defined("a*x").PredictArrayAlt(4), mrvErrorNotSolved);
}

// So close to zero the a*x term vanishes and the function's value at zero must come out. The term
// is there to give the fit a parameter.
TEST(Prediction, TheAiryFunctionsTakeTheirValuesAtZeroBesideIt) {
  constexpr struct {
    const char* name;
    double at_zero;
  } kFunctions[] = {{"airya", 0.35502805},
                    {"airyb", 0.35502805 / 0.57735027},
                    {"dairya", -0.2588194},
                    {"dairyb", 0.2588194 / 0.57735027}};
  // 5e-324 is the smallest positive double; the list approaches zero from both sides.
  const std::vector<double> tiny = {1e-113, -1e-113, 1e-200, -1e-200, 5e-324, -5e-324};
  for (const auto& function : kFunctions) {
    NonlinearRegression fit = Defined(std::string(function.name) + "(x)+a*x");
    fit.Fit({0.1, 0.2, 0.3, 0.4, 0.5}, {1, 2, 3, 4, 5});
    EXPECT_THAT(fit.PredictArray(tiny),
                Pointwise(DoubleNear(2e-8 * std::abs(function.at_zero)),
                          std::vector<double>(tiny.size(), function.at_zero)))
        << function.name;
    EXPECT_NEAR(fit.PredictValue(-1e-150), function.at_zero, 2e-8 * std::abs(function.at_zero))
        << function.name;
  }
}

TEST(Prediction, OfSeveralVariables) {
  const MultipleNonlinearRegression fit = FittedSurface();
  // 5 * 5 + 2 * 1 = 27; the surplus third element is ignored.
  EXPECT_NEAR(fit.PredictValue({5, 1, 99}), 27, 1e-9);
  // True converts to -1, which gives 25 - 2 = 23.
  EXPECT_NEAR(fit.PredictValueAlt(std::vector<Variant>{5, true}), 23, 1e-9);
  EXPECT_THAT(fit.PredictArray(kSurfaceX), Pointwise(DoubleNear(1e-9), kSurfaceY));
  EXPECT_ERROR(fit.PredictValue({5}), mrvErrorSubscriptOutOfRange);
  // The elements are read in order: the first, which does not convert, comes before the missing.
  EXPECT_ERROR(fit.PredictValueAlt(std::vector<Variant>{"x"}), mrvErrorGeneral);
  EXPECT_ERROR(fit.PredictValueAlt(Variant(Array<Variant>())), mrvErrorSubscriptOutOfRange);
  // A table with a single column lacks the second variable.
  EXPECT_ERROR(fit.PredictArray(Table({kLineX})), mrvErrorArraySizeExceeded);
}

TEST(Calculus, OfOneVariable) {
  const NonlinearRegression fit = FittedRoot();
  // The derivative is 1 / sqr(x), so 0.25 at 16 and without a finite value at 0.
  EXPECT_NEAR(fit.CalculateDerivative(16), 0.25, 1e-9);
  EXPECT_ERROR(fit.CalculateDerivative(0), mrvErrorDerivative);

  // Limits in falling order turn the sign: from 1 to 4 the integral is 4/3 * (8 - 1) = 28/3.
  EXPECT_NEAR(fit.CalculateIntegral(4, 1), -28.0 / 3, 1e-6);
  EXPECT_ERROR(fit.CalculateIntegral(-1, 1), mrvErrorIntegral);

  // 2 sqr(x) = 3 at x = 2.25. The limits may come in falling order, and the negative half of the
  // range, where the model has no value, does not stop the search.
  EXPECT_THAT(fit.CalculateRoots(3, 10, -10), Pointwise(DoubleNear(1e-9), {2.25}));
  EXPECT_THAT(fit.CalculateRoots(-3, 0, 10), IsEmpty());
  // With no root found, the Alt twin returns a Variant for which IsEmpty holds.
  EXPECT_TRUE(fit.CalculateRootsAlt(-3, 0, 10, 3).IsEmpty());
  EXPECT_ERROR(fit.CalculateRoots(3, 0, 10, 2), mrvErrorInvalidArgument);
}

TEST(Calculus, TheDerivativeBesideZeroIsNotLostInRounding) {
  const NonlinearRegression line = FittedLine();
  // 0.1 + 0.2 - 0.3 is not 0 in doubles but about 5.6e-17. A step in proportion to such an x would
  // vanish beside the constant 2.2.
  for (const double x : {0.1 + 0.2 - 0.3, -1e-9})
    EXPECT_NEAR(line.CalculateDerivative(x), 0.6, 1e-8);
  // Here the step must stay small, as the slope 1 / sqr(x) is 1e9 and changes fast.
  EXPECT_NEAR(FittedRoot().CalculateDerivative(1e-18), 1e9, 1);
}

TEST(Calculus, AlongOneOfSeveralVariables) {
  const MultipleNonlinearRegression fit = FittedSurface();
  // The last argument is the index of the variable, counted from 0: along x1 the slope is 2 * 3 =
  // 6, along x2 it is 2.
  EXPECT_NEAR(fit.CalculateDerivative({3, 7}, 0), 6, 1e-8);
  EXPECT_NEAR(fit.CalculateDerivativeAlt(std::vector{3, 7}, 1), 2, 1e-8);
  EXPECT_ERROR(fit.CalculateDerivative({3, 7}, 2), mrvErrorInvalidArgument);
  EXPECT_ERROR(fit.CalculateDerivative({}, 0), mrvErrorInvalidArgument);
  // An index that is in range does not help when x2 is missing: the model itself cannot be
  // evaluated.
  EXPECT_ERROR(fit.CalculateDerivative({3}, 0), mrvErrorDerivative);
  EXPECT_ERROR(fit.CalculateDerivativeAlt(std::vector{"3", "x"}, 0), TypeMismatchError);
  // The Alt twins let the plain errors of an array without index 0 and of a Null through.
  Array<Variant> from_one(std::vector{Bounds{1, 2}});
  from_one(1) = 3;
  from_one(2) = 7;
  const Variant with_null = std::vector<Variant>{Variant::Null{}, 7};
  EXPECT_ERROR(fit.CalculateDerivativeAlt(from_one, 0), SubscriptRangeError);
  EXPECT_ERROR(fit.CalculateDerivativeAlt(with_null, 0), InvalidNullError);
  EXPECT_ERROR(fit.CalculateRootsAlt(11, from_one, 0, -7, 7), SubscriptRangeError);
  EXPECT_ERROR(fit.CalculateRootsAlt(11, with_null, 0, -7, 7), InvalidNullError);

  // The value given for the searched variable does not matter: with x2 = 1 the equation is x1 * x1
  // + 2 = 11, solved by -3 and 3.
  EXPECT_THAT(fit.CalculateRoots(11, {0, 1}, 0, -7, 7), Pointwise(DoubleNear(1e-9), {-3, 3}));
  // With x1 = 1 the search runs along x2: 1 + 2 * 5 = 11.
  EXPECT_NEAR(fit.CalculateRootsAlt(11, std::vector{1, 0}, 1, -7, 7).AsArray()(0).ToDouble(), 5,
              1e-9);
  EXPECT_ERROR(fit.CalculateRoots(11, {0, 1}, -1, -7, 7), mrvErrorInvalidArgument);
  EXPECT_ERROR(fit.CalculateRoots(11, {0}, 0, -7, 7), SubscriptRangeError);
}

TEST(Prediction, UsesTheStatisticsOfTheFittedData) {
  NonlinearRegression fit = Defined("ymean+a*(x-xmean)");
  fit.Fit(kLineX, kLineY);
  // The means come from the fitted data, 3 for x and 4 for y, and not from the predicted point: 4
  // + 0.6 * (0 - 3) = 2.2.
  EXPECT_NEAR(fit.PredictValue(0), 2.2, 1e-8);
}

}  // namespace
}  // namespace morvane
