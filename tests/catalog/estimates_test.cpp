/*
 * Fits catalog models through the public regression classes and reads back the initial estimates
 * that the fit found for itself. Estimates picks the class by the model's dialect, and EstimatesOf
 * defines, fits and reads, in that order. Exact data must give back the parameters that produced
 * it, while data that the linearised form cannot take must leave the estimates at 1.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "catalog/sweep.h"
#include "morvane/morvane.h"

namespace morvane::internal {
namespace {

// Fits, and reads the estimates by name.
template <typename Fitter, typename X>
std::vector<double> EstimatesOf(std::int32_t model_id, const Model& model, const X& x,
                                const std::vector<double>& y) {
  Fitter fit;
  fit.DefineInternalModel(model_id);
  fit.Fit(x, y);
  std::vector<double> estimates;
  // Following model.parameter_names puts the result in the order that SampleParameters uses, so
  // the tests can compare element by element.
  for (const std::string& name : model.parameter_names) {
    estimates.push_back(fit.RegressionParameters()->Item(name)->InitialEstimate());
  }
  return estimates;
}

std::vector<double> Estimates(std::int32_t model_id, const Model& model, const Matrix& x,
                              const std::vector<double>& y) {
  if (model.dialect == Dialect::kSingleVariable) {
    return EstimatesOf<NonlinearRegression>(model_id, model, x.Column(0), y);
  }
  // The class for several variables takes a table of observations by variables, while the one
  // above takes a plain list of x.
  Array<double> table(x.rows(), x.columns());
  for (std::size_t row = 0; row < x.rows(); ++row) {
    for (std::size_t column = 0; column < x.columns(); ++column)
      table(row, column) = x(row, column);
  }
  return EstimatesOf<MultipleNonlinearRegression>(model_id, model, table, y);
}

// The polynomials of high degree are ill-conditioned, so the parameters have the wider tolerance.
TEST(AutomaticEstimates, GiveBackTheParametersOfExactData) {
  ForEachModel([](std::int32_t model_id, const Model& model) {
    const Equation equation(model);
    const Matrix x = SamplePoints(model, kBlockRows + 9);
    const std::vector<double> parameters = SampleParameters(model);
    const std::vector<double> y = equation.Values(x, parameters);

    const std::vector<double> estimates = Estimates(model_id, model, x, y);
    EXPECT_THAT(estimates, testing::Pointwise(testing::DoubleNear(1e-6), parameters));

    // In an ill-conditioned model, slightly different parameters can give almost the same curve.
    // The fitted values can therefore be held to 1e-10 where the parameters are held to 1e-6.
    const std::vector<double> fitted = equation.Values(x, estimates);
    for (std::size_t row = 0; row < y.size(); ++row) {
      ASSERT_NEAR(fitted.at(row), y[row], 1e-10 * (1 + std::abs(y[row])));
    }
  });
}

// From 27 parameters on, the names still go in the order of the equation: "b*x2", then "aa*x27".
TEST(AutomaticEstimates, NameTheCoefficientsOfManyVariablesAsTheirEquationDoes) {
  constexpr std::size_t kVariables = 27;
  constexpr std::size_t kRows = 40;
  // A default-constructed mt19937 has a fixed seed, so each run sees the same data.
  std::mt19937 random;
  Array<double> x(kRows, kVariables);
  std::vector<double> y(kRows);
  for (std::size_t row = 0; row < kRows; ++row) {
    for (std::size_t column = 0; column < kVariables; ++column) {
      // Scales a 32-bit number to the range from 0 up to 1, then centres it, giving -0.5 to just
      // under 0.5.
      x(row, column) = std::ldexp(random(), -32) - 0.5;
      // The coefficient of a column is its position counted from 1, so column 26 has 27, the value
      // expected of "aa" below.
      y[row] += static_cast<double>(column + 1) * x(row, column);
    }
  }
  MultipleNonlinearRegression fit;
  fit.DefineInternalModel(3400);
  fit.Fit(x, y);
  ASSERT_TRUE(fit.IsSolved()) << fit.LastSolveError();

  const auto parameters = fit.RegressionParameters();
  // Sorted names would put "aa" second, right after "a". Looking up by position and then by name
  // shows that both lead to the same parameter.
  for (const auto& [position, name] : {std::pair{1, "a"}, {2, "b"}, {26, "z"}, {27, "aa"}}) {
    EXPECT_EQ(parameters->Item(position)->Name(), name);
    EXPECT_NEAR(parameters->Item(name)->Value(), position, 1e-9) << name;
  }
}

TEST(AutomaticEstimates, KeepTheDefaultsWhereTheLinearisedFormFails) {
  const struct {
    std::int32_t model_id;
    std::vector<double> y;
  } cases[] = {
      {36, {0.4, 0.3, 0.2, 0}},  // log(0)
      {49, {0, 0.2, 0.3, 0.4}},  // 1/0
      {57, {1, 0.5, 0, -0.5}},   // the arc cosine leaves out 1
      {74, {0.2, 0.5, 0.9, 1}},  // log(-log(1))
      {43, {0, 0, 0, 0}},        // b is a*b over a
      {69, {4, 1, 1, 4}},        // no Gaussian curves upwards
  };
  const Matrix x(4, 1, {1, 2, 3, 4});
  for (const auto& [model_id, y] : cases) {
    const Model model = MakeInternalModel(model_id, Dialect::kSingleVariable);
    // A single unusable observation, such as the one zero for model 36, must leave all the
    // estimates at their default of 1, not just one of them.
    EXPECT_THAT(Estimates(model_id, model, x, y), testing::Each(1.0)) << model_id;
  }
}

TEST(AutomaticEstimates, KeepTheDefaultsWhereALinearisedFormOfSeveralVariablesFails) {
  // Each case spoils exactly one number. In the second it is the -3, element 7 of x, which with
  // five observations is x2 of the third.
  const struct {
    std::int32_t model_id;
    std::vector<double> x;  // x1, then x2 and so on
    std::vector<double> y;
  } cases[] = {
      {1, {1, 2, 3, 4, 5, 1, 2, 3, 4, 5}, {1, 2, 0, 3, 4}},   // log(y) of a*x1^b*x2^c
      {1, {1, 2, 3, 4, 5, 1, 2, -3, 4, 5}, {1, 2, 3, 4, 5}},  // log(x2)
      {6, {1, 2, 3, 4, 5, 1, 2, 0, 4, 5}, {1, 2, 3, 4, 5}},   // c/x2
      {7, {1, 2, -1, 4, 5, 1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}},  // b*log(x1)
      {1002, {1, 2, 3, 4, 5, 5, 4, 3, 2, 1, 1, 3, 5, 2, 4}, {1, 2, -3, 4, 5}},
  };
  for (const auto& [model_id, x, y] : cases) {
    const Model model = MakeInternalModel(model_id, Dialect::kMultiVariable);
    // The matrix is filled column by column, which is why x lists the whole of x1 before x2.
    EXPECT_THAT(Estimates(model_id, model, Matrix(y.size(), model.num_variables, x), y),
                testing::Each(1.0))
        << model_id;
  }
}

}  // namespace
}  // namespace morvane::internal
