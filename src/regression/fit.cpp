// The members of Regression that fit.

#include <functional>
#include <memory>
#include <utility>

#include "morvane/regression.h"
#include "platform/traps.h"
#include "regression/fit_input.h"
#include "regression/regression_state.h"

namespace morvane {
namespace internal {
namespace {

using ReadInput = std::function<FitInput(const Model&)>;

// Marks the state as locked while it lives, so that calls which go through RequireUnlocked, such
// as ClearFit, are refused to a handler that runs during the solve. The destructor also runs when
// the solve throws. It sets the flag to false instead of restoring an earlier value, so two locks
// must not nest on one state.
class SolveLock {
 public:
  explicit SolveLock(RegressionState& state) : state_(state) { state_.is_locked = true; }
  ~SolveLock() { state_.is_locked = false; }
  SolveLock(const SolveLock&) = delete;
  SolveLock& operator=(const SolveLock&) = delete;

 private:
  RegressionState& state_;
};

// The previous solution goes whether or not the input is good, but only once the input has been
// read: it may be the object's own result tables.
FitInput TakeInput(RegressionState& state, const ReadInput& read_input) {
  try {
    FitInput input = PassOwnCodes([&] { return read_input(*state.model); });
    // Runs only after the reader has returned its own copy, so clearing the tables can no longer
    // affect the input.
    state.ClearFit();
    return input;
  } catch (const Error&) {
    state.ClearFit();
    throw;
  }
}

// Files the observed variables under fixed keys. A lone variable has the key X and its elements
// are moved; several have X1, X2 and so on, so the column at index 0 becomes X1, and each column
// is copied out of the matrix. Where names.x is not empty it must hold a name for every column.
void AddVariables(Dialect dialect, Matrix x, const SeriesNames& names, ResultTables& tables) {
  if (dialect == Dialect::kSingleVariable) {
    return tables.Add(names.x.empty() ? "X" : names.x[0], "X", std::move(x).TakeElements());
  }
  for (std::size_t variable = 0; variable < x.columns(); ++variable) {
    const std::string key = 'X' + std::to_string(variable + 1);
    const std::span<const double> column = x.Column(variable);
    tables.Add(names.x.empty() ? key : names.x[variable], key, {column.begin(), column.end()});
  }
}

// Runs the fit and publishes its results step by step. Tables, solved parameters and is_solved are
// touched only after the solution is accepted, so a failure before that leaves no partial results
// in them.
void Solve(RegressionState& state, FitInput input) {
  Observations& observations = input.observations;
  observations.weights = CalculateWeights(input.standard_deviations);

  // Each fit gets a new record, since a FittedModel may still share the previous one.
  const auto fit = std::make_shared<FitRecord>(
      StartFit(state.model, observations, state.settings, state.parameters));
  if (fit->start.source == FitStart::Source::kLeastSquares) {
    state.parameters.SetComputedEstimates(fit->start.estimates);
  }
  // Stored before the solve, so that SaveLog has the start of the fit to write even if SolveModel
  // throws and no solution is set.
  state.last_fit = fit;
  {
    // The inner block ends the lock before the results are stored.
    const SolveLock lock(state);
    fit->solution = SolveModel(fit->start, observations, state.external_events,
                               state.iteration_complete, state.last_solve_error);
  }
  Solution& solution = *fit->solution;
  // Predicted values and residuals are moved out, as their place is in the result tables and not
  // in the record.
  std::vector<double> predicted = std::move(solution.predicted);
  std::vector<double> residuals = std::move(solution.residuals);
  // A rejected solution ends the fit here without an exception. The record stays in last_fit for
  // the log, but is_solved is not set and no tables are added.
  if (solution.outcome != Solution::Outcome::kAccepted) return;

  // An accepted solution must carry a covariance, which is dereferenced here unchecked.
  state.parameters.SetSolved(solution.parameter_results, *solution.covariance);
  state.is_solved = true;

  ResultTables& tables = state.result_tables;
  AddVariables(state.dialect, std::move(observations.x), input.names, tables);
  tables.Add(input.names.y, "Y", std::move(observations.y));
  if (observations.IsWeighted()) {
    tables.Add(input.names.standard_deviations, "SD", std::move(input.standard_deviations));
  }
  // With the default names this table is called "Predicted Y".
  tables.Add("Predicted " + input.names.y, "", std::move(predicted));
  tables.Add("Residuals", "", std::move(residuals));
}

// `state` is a copy, as a handler may release the object.
void RunFit(const std::shared_ptr<RegressionState> state, const ReadInput& read_input) {
  state->last_solve_error.clear();
  try {
    // Both checks come before TakeInput, so a call without a model or during a running solve fails
    // with the previous solution still in place. TakeInput also dereferences the model.
    state->DefinedModel();
    state->RequireUnlocked();
    FitInput input = TakeInput(*state, read_input);
    WrapFailures([&] { Solve(*state, std::move(input)); });
  } catch (const Error& error) {
    // An Error from any step above, a refused call included, leaves its text here for
    // LastSolveError and still reaches the caller.
    state->last_solve_error = error.what();
    throw;
  }
}

}  // namespace
}  // namespace internal

using internal::Model;
using internal::ReadFitInput;
using internal::RunFit;

void Regression::Fit(ArrayView<const double> x_observations,
                     ArrayView<const double> y_observations) {
  RunFit(state_, [&](const Model& model) {
    return ReadFitInput<double>(model, x_observations, y_observations, std::nullopt);
  });
}

// AsArray is called inside the reader, so an argument that is not a usable array fails after the
// model and lock checks, and clears the previous fit like any other bad input.
void Regression::FitAlt(const Variant& x_observations, const Variant& y_observations) {
  RunFit(state_, [&](const Model& model) {
    return ReadFitInput<Variant>(model, x_observations.AsArray(), y_observations.AsArray(),
                                 std::nullopt);
  });
}

void Regression::FitWeighted(ArrayView<const double> x_observations,
                             ArrayView<const double> y_observations,
                             ArrayView<const double> standard_deviations) {
  RunFit(state_, [&](const Model& model) {
    return ReadFitInput<double>(model, x_observations, y_observations, standard_deviations);
  });
}

void Regression::FitWeightedAlt(const Variant& x_observations, const Variant& y_observations,
                                const Variant& standard_deviations) {
  RunFit(state_, [&](const Model& model) {
    return ReadFitInput<Variant>(model, x_observations.AsArray(), y_observations.AsArray(),
                                 standard_deviations.AsArray());
  });
}

// The result tables take their names from the series of the collection instead of the defaults.
void Regression::FitCollection(const DataCollection& observed_data) {
  RunFit(state_, [&](const Model& model) { return ReadFitInput(model, observed_data); });
}

void Regression::ClearFit() {
  state_->RequireUnlocked();
  state_->ClearFit();
}

}  // namespace morvane
