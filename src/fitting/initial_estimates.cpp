/*
 * Turns observations into starting values through one linear least-squares fit of the model's
 * closed form. Rows are linearised a block at a time into a scratch matrix, weighted if the fit is
 * weighted, and handed to the solver, whose coefficients are then transformed back into the
 * model's parameters. One CheckedArithmetic scope spans both stages, and a failure in it, like an
 * Error from the fit, becomes an empty optional.
 */
#include "fitting/initial_estimates.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "model/closed_form.h"
#include "morvane/error.h"
#include "numerics/least_squares.h"
#include "platform/checked_arithmetic.h"

namespace morvane::internal {
namespace {

// Scales by square roots because least squares squares each row: a weight of 4 doubles the row,
// and its squared residual counts four times. The column of y must be scaled along with the
// coefficients.
void ApplyWeights(Columns rows, std::span<const double> weights) {
  std::array<double, kBlockRows> scales;
  for (std::size_t row = 0; row < rows.rows(); ++row) scales[row] = std::sqrt(weights[row]);
  for (std::size_t column = 0; column < rows.columns(); ++column) {
    for (std::size_t row = 0; row < rows.rows(); ++row) rows(row, column) *= scales[row];
  }
}

std::vector<double> SolveLinearizedLeastSquares(const ClosedForm& form,
                                                const Observations& observations,
                                                const CheckedArithmetic& arithmetic) {
  const std::size_t num_coefficients = form.NumLinearCoefficients();
  LinearLeastSquares problem(num_coefficients);
  Matrix scratch(std::min(kBlockRows, observations.size()), num_coefficients + 1);
  for (std::size_t first = 0; first < observations.size(); first += kBlockRows) {
    const std::size_t count = std::min(kBlockRows, observations.size() - first);
    const Columns rows = scratch.View().Rows(0, count);
    form.Linearize(observations.x.View().Rows(first, count),
                   std::span(observations.y).subspan(first, count),
                   rows.FirstColumns(num_coefficients), rows.Column(num_coefficients));
    // The empty vector is not the signal of failure; the caller tests the same scope again.
    if (arithmetic.Failed()) return {};
    if (observations.IsWeighted()) {
      ApplyWeights(rows, std::span(observations.weights).subspan(first, count));
    }
    problem.AddRows(rows);
  }
  return problem.Solve();
}

}  // namespace

std::optional<std::vector<double>> CalculateInitialEstimates(const Model& model,
                                                             const Observations& observations) {
  const CheckedArithmetic arithmetic;
  std::vector<double> estimates;
  try {
    estimates = SolveLinearizedLeastSquares(*model.closed_form, observations, arithmetic);
  } catch (const Error&) {
    return std::nullopt;
  }
  if (arithmetic.Failed()) return std::nullopt;
  model.closed_form->BackTransform(estimates);
  if (arithmetic.Failed()) return std::nullopt;
  // A parameter for which the closed form yields no value starts at 0.
  estimates.resize(model.parameter_names.size());
  return estimates;
}

}  // namespace morvane::internal
