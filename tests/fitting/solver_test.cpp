/*
 * Runs whole fits on a handful of points and checks what the solver leaves behind: parameter
 * values, iteration count, error text and log. The usual path is to define a model, adjust limits
 * or hold parameters, call Fit, then read the results; external models supply value and derivative
 * callbacks instead of a formula. Limits, held parameters and handlers stay with the fit object,
 * so some tests call Fit again and rely on what was set before. Parameter values can be read after
 * a solved fit but raise an error after a failed one.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "support/errors.h"
#include "support/fits.h"

namespace morvane {
namespace {

using testing::HasSubstr;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(Solver, TakesMarquardtsSteps) {
  // For y = a*x a step leaves lambda / (1 + lambda) of the distance to the solution, and lambda
  // goes 0.001 at the start, 0.0001 in the first pass.
  NonlinearRegression fit = Defined("a*x");
  fit.SetMaxIterations(1);
  fit.Fit({1, 2, 3}, {1001, 2002, 3003});
  ASSERT_TRUE(fit.IsSolved());
  // The estimate starts at 1, so 1000 remains to the solution 1001. The first step leaves a
  // distance of about 0.999, the second about 0.0000999.
  EXPECT_NEAR(1001 - ParameterOf(fit, 1).Value(), 1000 * (1e-3 / 1.001) * (1e-4 / 1.0001), 1e-9);
  // A run stopped by its limit counts one pass more than the limit, which matches the two factors
  // above.
  EXPECT_EQ(fit.NumIterations(), 2);
}

TEST(Solver, FindsAParameterThatIsZero) {
  for (int slope = 2; slope < 12; ++slope) {
    NonlinearRegression line = Defined("a*x+b");
    line.Fit(kLineX, {1.0 * slope, 2.0 * slope, 3.0 * slope, 4.0 * slope, 5.0 * slope});
    ASSERT_TRUE(line.IsSolved()) << slope << ": " << line.LastSolveError();
    // At a true value of 0 a relative tolerance has nothing to scale with, so the bound is
    // absolute.
    EXPECT_NEAR(ParameterOf(line, "b").Value(), 0, 1e-12);
  }

  // Symmetric data leave b at 0, with the unscaled variance 1 / (the sum of x^2).
  NonlinearRegression parabola = Defined("a*x^2+b*x+c");
  parabola.Fit({-3, -2, -1, 0, 1, 2, 3}, {9.2, 3.9, 1.1, 0.2, 1.1, 3.9, 9.2});
  // Parameter 2 is b. Its derivative x is orthogonal to x^2 and to 1 on these points, so its
  // variance depends on 9 + 4 + 1 + 0 + 1 + 4 + 9 = 28 alone.
  EXPECT_NEAR(parabola.RegressionParameters()->CalculateCovariance(2, 2), 1.0 / 28, 1e-9);
}

TEST(Solver, LeavesHeldParametersAlone) {
  NonlinearRegression fit = Defined("a*x+b*x^2+c");
  // With b fixed at 0 the model is the line a*x+c, and 5 points less 2 free parameters leave 3
  // degrees of freedom.
  Hold(fit, "b", 0);
  fit.Fit(kLineX, kLineY);
  EXPECT_NEAR(ParameterOf(fit, "c").Value(), 2.2, 1e-8);
  EXPECT_EQ(ParameterOf(fit, "b").Value(), 0);
  EXPECT_EQ(ParameterOf(fit, "b").StandardError(), 0);
  EXPECT_EQ(fit.RegressionParameters()->CalculateCovariance("a", "b"), 0);
  EXPECT_NEAR(fit.RegressionParameters()->CalculateCovariance("c", "a"), -0.3, 1e-8);
  EXPECT_EQ(fit.DOFError(), 3);

  // b is still held, so nothing is left to adjust. The best line, 0.6x+2.2, has an SSE of 2.4;
  // 0.5x+2.5 differs from it by 0.2, 0.1, 0, -0.1 and -0.2, whose squares add 0.1.
  Hold(fit, "a", 0.5);
  Hold(fit, "c", 2.5);
  fit.Fit(kLineX, kLineY);
  ASSERT_TRUE(fit.IsSolved());
  EXPECT_EQ(fit.SSE(), 2.5);
  EXPECT_EQ(fit.DOFError(), 5);
}

// The failing row is looked for point by point, here without a column of derivatives.
TEST(Solver, NamesTheFailingPointWhenAllParametersAreHeld) {
  NonlinearRegression fit = Defined("a/(x-3)");
  Hold(fit, "a", 1);
  fit.Fit(kLineX, kLineY);
  EXPECT_EQ(fit.LastSolveError(), "Error evaluating the function at X = 3");
}

TEST(Solver, DropsAStepAtWhichTheModelFails) {
  // The first steps overshoot to a negative a.
  NonlinearRegression fit = Defined("log(a)+x");
  std::string seen;
  // The error has to be read inside the handler, since it is replaced by "No errors" once the fit
  // succeeds.
  fit.OnIterationComplete([&](std::int32_t iteration, double, bool&) {
    if (iteration == 1) seen = fit.LastSolveError();
  });
  // The data are x - 5, so log(a) must reach -5. From a = 1 the slope 1/a is 1 and the step nearly
  // -5, which lands near -4, where the logarithm has no value.
  fit.Fit({1, 2, 3}, {-4, -3, -2});
  EXPECT_EQ(seen, "Error evaluating the function at X = 1");
  EXPECT_EQ(fit.LastSolveError(), "No errors");
  EXPECT_NEAR(ParameterOf(fit, 1).Value(), std::exp(-5), 1e-12);
}

TEST(Solver, SaysWhyItFailed) {
  // With a at its start of 1, 5-a-x is 0 at x = 4: the root exists there but its derivative fails,
  // and this is reported before the negative argument at x = 5. The column for b in 0*b is all
  // zeros, hence the singular matrix. Derivatives of 1e200 overflow when squared. Five parameters
  // on five points are refused for their number, although b to e could not be told apart either.
  const struct {
    const char* model;
    const char* reason;
  } cases[] = {
      {"a/(x-3)", "Error evaluating the function at X = 3"},
      {"sqr(5-a-x)", "Error taking parameter derivatives at X = 4"},
      {"a*x+0*b", "Singular matrix encountered in gaussian elimination."},
      {"a*x*1e200", "Solution failed"},
      {"a*x+b+c+d+e", "Solution failed: not enough data points"},
  };
  for (const auto& [model, reason] : cases) {
    NonlinearRegression fit = Defined(model);
    fit.Fit(kLineX, kLineY);
    EXPECT_FALSE(fit.IsSolved()) << model;
    EXPECT_EQ(fit.LastSolveError(), reason);
    EXPECT_ERROR(ParameterOf(fit, 1).Value(), mrvErrorNotSolved);
  }

  MultipleNonlinearRegression surface;
  surface.DefineUserModel("a*x1/x2");
  surface.Fit(kSurfaceX, kSurfaceY);
  EXPECT_THAT(LogOf(surface), HasSubstr("Error evaluating the function at the following X Values:"
                                        "\r\nX1 = 2\r\nX2 = 0\r\nLast parameter values:"));
}

TEST(Solver, NeverSolvesWithNumbersThatAreNotFinite) {
  for (const double bad : {kNaN, kInfinity, -kInfinity}) {
    // The arctangent of an infinity is a finite pi/2, so the model's values alone would not betray
    // an infinite x or b.
    NonlinearRegression fit = Defined("a*arctan(x)+arctan(b)");
    fit.Fit({1, 2, 3, bad}, {1, 2, 3, 4});
    EXPECT_FALSE(fit.IsSolved());
    fit.Fit({1, 2, 3, 4}, {bad, 2, 3, 4});
    EXPECT_FALSE(fit.IsSolved());
    Hold(fit, "b", bad);
    fit.Fit({1, 2, 3, 4}, {1, 2, 3, 4});
    EXPECT_FALSE(fit.IsSolved());
  }
}

TEST(Solver, TakesAtMost100ParametersAnd50Variables) {
  // Parameter i is the value at x = i.
  const auto solves = [](std::size_t num_parameters, std::int32_t num_variables) {
    MultipleNonlinearRegression fit;
    fit.DefineExternalModel(num_variables, std::vector<std::string>(num_parameters), true);
    fit.OnEvaluateExternal([](auto parameters, auto x, double& result, bool& success) {
      result = parameters[static_cast<std::size_t>(x[0])];
      success = true;
    });
    fit.OnDerivativeExternal([](auto, auto x, std::span<double> derivatives, bool& success) {
      // Each point depends on a single parameter, so all other derivatives must be set to 0
      // explicitly.
      std::ranges::fill(derivatives, 0);
      derivatives[static_cast<std::size_t>(x[0])] = 1;
      success = true;
    });
    // Two equal points for each parameter keep the data more numerous than the parameters: 100
    // parameters get 200 points. The same vector serves as y and as every x column.
    std::vector<double> y(2 * num_parameters);
    for (std::size_t i = 0; i < num_parameters; ++i)
      y[2 * i] = y[2 * i + 1] = static_cast<double>(i);
    fit.Fit(Table(std::vector(static_cast<std::size_t>(num_variables), y)), y);
    return fit.LastSolveError();
  };
  EXPECT_EQ(solves(100, 50), "No errors");
  // Each failing case exceeds one bound by one and keeps the other count within its limit.
  EXPECT_EQ(solves(101, 1), "Solution failed");
  EXPECT_EQ(solves(2, 51), "Solution failed");
}

TEST(Solver, SurvivesALongRunOfFailedSteps) {
  NonlinearRegression fit = Defined("a*x+b");
  fit.SetMaxIterations(50000);
  // This limit lies above the iteration limit, and the tolerance is practically unreachable, so
  // that neither ends the run early. Marquardt's method raises lambda after a failed step, and a
  // factor repeated thousands of times would leave the range of a double.
  fit.SetMaxUnchangedIterations(60000);
  fit.SetRegressionTolerance(1e-300);
  ParameterOf(fit, "a").SetInitialEstimate(1e-20);
  fit.Fit({1e20, 2e20, 3e20, 4e20, 5e20}, kLineY);
  ASSERT_TRUE(fit.IsSolved()) << fit.LastSolveError();
  EXPECT_EQ(fit.NumIterations(), 50001);
  EXPECT_NEAR(ParameterOf(fit, "a").Value(), 0.6e-20, 1e-27);
}

TEST(Solver, SurvivesALongRunOfGoodSteps) {
  // A derivative that is 100 times too large makes each step go a hundredth of the way.
  NonlinearRegression fit;
  fit.DefineExternalModel({"a"}, true);
  fit.OnEvaluateExternal([](auto parameters, double x, double& result, bool& success) {
    result = parameters[0] * x;
    success = true;
  });
  fit.OnDerivativeExternal([](auto, double x, std::span<double> derivatives, bool& success) {
    derivatives[0] = 100 * x;
    success = true;
  });
  fit.SetMaxIterations(1000);
  fit.Fit({1, 2, 3}, {2, 4, 6});
  // The estimate starts at 1, a distance of 1 from the solution, and 1001 passes leave 0.99^1001,
  // about 4.3e-5. Lambda slows the first steps a little, which the tolerance absorbs.
  EXPECT_NEAR(2 - ParameterOf(fit, 1).Value(), std::pow(0.99, 1001), 1e-8);
}

TEST(Solver, ReportsEachPassUntilTheHostAborts) {
  NonlinearRegression fit = Defined("a*x^b");
  std::vector<double> sums;
  fit.OnIterationComplete([&](std::int32_t iteration, double sse, bool& abort) {
    sums.push_back(sse);
    abort = iteration == 3;
  });
  fit.Fit(kLineX, kLineY);
  ASSERT_TRUE(fit.IsSolved());
  // An aborted fit still counts as solved, and its count is the pass of the abort, without the
  // extra one seen when the limit ends a run.
  EXPECT_EQ(fit.NumIterations(), 3);
  ASSERT_EQ(sums.size(), 3u);
  EXPECT_NEAR(sums[2], fit.SSE(), 1e-12);
  EXPECT_THAT(LogOf(fit), HasSubstr("Solution process aborted\r\nFinal Merit Function = "));

  // In the last pass allowed, the log tells of the limit as well.
  fit.SetMaxIterations(3);
  fit.Fit(kLineX, kLineY);
  ASSERT_TRUE(fit.IsSolved());
  EXPECT_EQ(fit.NumIterations(), 3);
  EXPECT_THAT(LogOf(fit), HasSubstr("Solution process aborted\r\nReached iteration limit of 3\r\n"
                                    "Solution failed to converge to residual change of 1E-10%\r\n"
                                    "Final Merit Function = "));
}

TEST(Solver, FailsWhenTheIterationHandlerThrows) {
  NonlinearRegression fit = Defined("a*x+b");
  // An int is not a std::exception, so a handler for that type alone would let it escape from Fit.
  fit.OnIterationComplete([](std::int32_t, double, bool&) { throw 42; });
  fit.Fit(kLineX, kLineY);
  EXPECT_EQ(fit.LastSolveError(), "Solution failed");

  fit.OnIterationComplete(nullptr);
  fit.Fit(kLineX, kLineY);
  EXPECT_TRUE(fit.IsSolved());
}

TEST(Solver, PublishesNothingWhenAParametersStatisticsFail) {
  // The square of t = 1e200 / 0.4 overflows.
  NonlinearRegression fit;
  fit.DefineExternalModel({"a"}, true);
  fit.OnEvaluateExternal([](auto, double x, double& result, bool& success) {
    result = 0.6 * x + 2.2;
    success = true;
  });
  fit.OnDerivativeExternal([](auto, double, std::span<double> derivatives, bool& success) {
    derivatives[0] = 1;
    success = true;
  });
  ParameterOf(fit, 1).SetInitialEstimate(1e200);
  // The residuals about 0.6x+2.2 sum to 0, so with a derivative of 1 there is no step to take and
  // the estimate stays at 1e200 until the statistics are computed.
  fit.Fit(kLineX, kLineY);
  EXPECT_THAT(LogOf(fit), HasSubstr("iterations = 12\r\nLast parameter values:"));
  EXPECT_FALSE(fit.IsSolved());
  EXPECT_ERROR(ParameterOf(fit, 1).Value(), mrvErrorNotSolved);
}

}  // namespace
}  // namespace morvane
