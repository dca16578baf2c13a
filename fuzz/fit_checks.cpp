/*
 * Fits a regression to chosen data and aborts the run if a solved fit yields a number that is not
 * finite. Both overloads of FitAndCheck build their x data and hand it to Solve, which draws y,
 * applies the settings, fits, saves and checks the solution. Only when Solve reports a solved fit
 * do they draw points and ask for predictions, slopes and roots. Calls inside Attempt may throw
 * Error; one thrown by any other call leaves the fuzzer as a finding.
 */
#include "fit_checks.h"

#include <algorithm>
#include <vector>

namespace morvane::fuzz {
namespace {

// A root takes up to a hundred evaluations, and each step may hold one.
constexpr int kMostRootSteps = 6;

void ChooseSettings(Regression& fit, int max_passes, Choices& choices) {
  // The limit stays between 1 and max_passes: with 20, a draw of 0 gives 20 and a draw of 19 gives
  // 1.
  fit.SetMaxIterations(max_passes - choices.Below(max_passes));
  if (choices.Flag()) {
    Attempt([&] { fit.SetMaxUnchangedIterations(choices.Below(max_passes)); });
    Attempt([&] { fit.SetRegressionTolerance(choices.Number()); });
  }
  const RegressionParameters& parameters = *fit.RegressionParameters();
  // Sets up to seven estimates. Draws may repeat a parameter, and nothing here turns a constant
  // one back. Items count from 1, hence the 1 added to the draw.
  for (int count = choices.Below(8); count > 0; --count) {
    RegressionParameter& parameter = *parameters.Item(1 + choices.Below(parameters.Count()));
    parameter.SetInitialEstimate(choices.Number());
    if (choices.Flag()) parameter.SetInitialEstimateType(mrvEstimateConstant);
  }
}

void CheckSolution(const Regression& fit, Choices& choices) {
  // These calls stand outside Attempt, so once a fit is solved each statistic must exist as well
  // as be finite. Call this only after IsSolved().
  for (const double statistic :
       {fit.ResidualSum(), fit.ResidualAverage(), fit.SSE(), fit.SSENorm(), fit.SST(), fit.SSR(),
        fit.R2(), fit.R2Adjust(), fit.StandardError(), fit.DurbinWatson(), fit.ProbF()}) {
    RequireFinite(statistic);
  }
  const RegressionParameters& parameters = *fit.RegressionParameters();
  for (const auto& parameter : parameters) {
    RequireFinite(parameter->Value());
    RequireFinite(parameter->StandardError());
    RequireFinite(parameter->ProbT());
    RequireFinite(parameters.CalculateCovariance(1, parameter->Name()));
  }
  Attempt([&] { return parameters.Item(1)->CalculateCIDelta(choices.Number()); });
  for (const char* name : {"Y", "Predicted Y", "Residuals"}) {
    RequireFinite(fit.ResultTables()->Item(name)->ExportToArray());
  }
}

// Returns whether the fit is solved.
bool Solve(Regression& fit, ArrayView<const double> x, int max_passes, Choices& choices) {
  const std::size_t rows = x.bounds(0).count();
  const std::vector<double> y = choices.Column(rows);
  ChooseSettings(fit, max_passes, choices);
  Attempt([&] { choices.Flag() ? fit.FitWeighted(x, y, choices.Column(rows)) : fit.Fit(x, y); });
  // Comes before the test for a solution so that the log of an unsolved fit is written too.
  SaveFiles(fit, choices);
  if (!fit.IsSolved()) return false;
  CheckSolution(fit, choices);
  Attempt([&] { return fit.PredictArray(x); });
  return true;
}

}  // namespace

void FitAndCheck(NonlinearRegression& fit, std::size_t rows, int max_passes, Choices& choices) {
  // The column is a temporary that the view in Solve only borrows. It lives until the call
  // returns, which is long enough.
  if (!Solve(fit, choices.Column(rows), max_passes, choices)) return;
  const double x = choices.Number();
  const double other = choices.Number();
  const double y = choices.Number();
  Attempt([&] { return fit.PredictValue(x); });
  Attempt([&] { return fit.PredictArray({x, other}); });
  Attempt([&] { return fit.CalculateDerivative(x); });
  Attempt([&] { return fit.CalculateRoots(y, x, other, choices.Below(kMostRootSteps + 1)); });
}

void FitAndCheck(MultipleNonlinearRegression& fit, std::size_t rows, int max_passes,
                 Choices& choices) {
  const auto variables = static_cast<std::size_t>(fit.NumIndependentVariables());
  Array<double> table(rows, variables);
  for (std::size_t variable = 0; variable < variables; ++variable) {
    // The array is stored column by column, so each variable fills one unbroken stretch: with 10
    // rows, variable 2 takes elements 20 to 29.
    std::ranges::copy(choices.Column(rows), table.data() + variable * rows);
  }
  if (!Solve(fit, table, max_passes, choices)) return;
  const std::vector<double> point = choices.Column(variables);
  // Runs from 0 to the number of variables inclusive, one value more than there are variables, so
  // an index that fits none of them is tried too.
  const std::int32_t index = choices.Below(variables + 1);
  const double other = choices.Number();
  const double y = choices.Number();
  Attempt([&] { return fit.PredictValue(point); });
  Attempt([&] { return fit.CalculateDerivative(point, index); });
  Attempt([&] {
    return fit.CalculateRoots(y, point, index, point[0], other, choices.Below(kMostRootSteps + 1));
  });
}

}  // namespace morvane::fuzz
