/*
 * Checks the starting values that NonlinearRegression computes for predefined models. The tests
 * cover when they are computed, what a failure to compute them costs, and how weights enter. They
 * run fits and read the outcome from the parameters and, where the source of the estimates
 * matters, from the log.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "support/fits.h"

namespace morvane {
namespace {

using testing::HasSubstr;

constexpr std::int32_t kLine = 1;
constexpr std::int32_t kExponential = 36;  // a*exp(b*x)

TEST(InitialEstimates, AreComputedForEachFitUntilTheHostSetsOne) {
  NonlinearRegression fit;
  fit.DefineInternalModel(kExponential);
  fit.Fit({0, 1, 2}, {3, 6, 12});
  EXPECT_NEAR(ParameterOf(fit, "b").InitialEstimate(), std::log(2), 1e-12);
  fit.Fit({0, 1, 2}, {5, 15, 45});
  EXPECT_NEAR(ParameterOf(fit, "a").InitialEstimate(), 5, 1e-12);
  EXPECT_THAT(LogOf(fit), HasSubstr("Least Squares estimates successful\r\n"));

  // Touching b alone ends the computing for a as well: a keeps the 5 of the fit before, though
  // this data would give 3.
  ParameterOf(fit, "b").SetInitialEstimateType(mrvEstimateAdjust);
  fit.Fit({0, 1, 2}, {3, 6, 12});
  EXPECT_NEAR(ParameterOf(fit, "a").InitialEstimate(), 5, 1e-12);
  EXPECT_THAT(LogOf(fit), HasSubstr("Using user defined estimates\r\n"));

  fit.RegressionParameters()->SetDefaultEstimates();
  fit.Fit({0, 1, 2}, {3, 6, 12});
  EXPECT_NEAR(ParameterOf(fit, "a").InitialEstimate(), 3, 1e-12);
}

TEST(InitialEstimates, ThatFailCostOnlyTheStart) {
  NonlinearRegression fit;
  fit.DefineInternalModel(kExponential);
  fit.Fit({0, 1, 2, 3}, {0, 3, 7, 20});  // 0 has no logarithm
  EXPECT_TRUE(fit.IsSolved());
  EXPECT_EQ(ParameterOf(fit, "a").InitialEstimate(), 1);
  EXPECT_THAT(LogOf(fit), HasSubstr("Least Squares estimates failed, using defaults\r\n"));
}

// cos(x+a) and sin(x+a) fit a line to the arc cosine or arc sine of y, whose slope the model fixes.
TEST(InitialEstimates, OfAPhaseShiftDropTheSlopeAndSucceed) {
  const struct {
    std::int32_t model_id;
    double (*curve)(double);
  } cases[] = {{57, [](double u) { return std::cos(u); }},
               {58, [](double u) { return std::sin(u); }}};
  // x + 0.3 runs from 0.4 to 1.3, below pi/2, where arc cosine and arc sine give back the angle
  // itself.
  const std::vector<double> x = {0.1, 0.4, 0.7, 1};
  for (const auto& [model_id, curve] : cases) {
    std::vector<double> y;
    for (const double value : x) y.push_back(curve(value + 0.3));
    NonlinearRegression fit;
    fit.DefineInternalModel(model_id);
    fit.Fit(x, y);
    EXPECT_NEAR(ParameterOf(fit, "a").InitialEstimate(), 0.3, 1e-12) << model_id;
    EXPECT_THAT(LogOf(fit), HasSubstr("Least Squares estimates successful\r\n")) << model_id;
  }
}

TEST(InitialEstimates, AndTheFitAreWeightedOverManyBlocks) {
  // At each x one point lies 1 above y = 2x with four times the weight of another 1 below.
  std::vector<double> x, y, deviations;
  // The weights are 1/1^2 and 1/2^2, so the intercept b is (1 - 0.25) / 1.25 = 0.6.
  for (const double side : {1, -1}) {
    for (int i = 0; i < 333; ++i) {
      x.push_back(i);
      y.push_back(2 * i + side);
      deviations.push_back(side > 0 ? 1 : 2);
    }
  }
  NonlinearRegression fit;
  fit.DefineInternalModel(kLine);
  fit.FitWeighted(x, y, deviations);
  EXPECT_NEAR(ParameterOf(fit, "b").InitialEstimate(), 0.6, 1e-10);

  // From a start of 50, only the fit itself can bring b to 0.6.
  ParameterOf(fit, "b").SetInitialEstimate(50);
  fit.FitWeighted(x, y, deviations);
  EXPECT_NEAR(ParameterOf(fit, "b").Value(), 0.6, 1e-7);
  // Scaled to average one, the weights are 1.6 and 0.4 and sum to 666. The squares of x about its
  // mean then sum to 666 * (333^2 - 1) / 12, and the covariance is the inverse of that, with no
  // factor for the residuals.
  EXPECT_NEAR(fit.RegressionParameters()->CalculateCovariance("a", "a") * 666 * (333 * 333 - 1), 12,
              1e-9);
}

}  // namespace
}  // namespace morvane
