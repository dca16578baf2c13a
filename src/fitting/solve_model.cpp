/*
 * Takes a prepared start through the iterations, the covariance and the statistics, and records in
 * a Solution how far it got. Iterate steps the Marquardt object and raises an event after each
 * counted step, then Judge evaluates the model at the final parameters. Marquardt updates the
 * solution's parameters in place, so a solve that fails midway still reports the best ones found.
 * The outcome stays at failed until a later stage sets it.
 */
#include "fitting/solve_model.h"

#include <cmath>
#include <exception>
#include <limits>
#include <utility>

#include "evaluate/evaluator.h"
#include "fitting/marquardt.h"
#include "fitting/outcome_texts.h"
#include "morvane/error.h"
#include "numerics/column_arithmetic.h"
#include "numerics/gauss_jordan.h"
#include "platform/checked_arithmetic.h"

namespace morvane::internal {
namespace {

// Runs in the CheckedArithmetic scope of `marquardt`.
Iterations Iterate(Marquardt& marquardt, const SolverSettings& settings,
                   const IterationEvent& iteration_complete) {
  Iterations state;
  marquardt.MarquardtStep();  // belongs to the start, and is not counted
  state.chi_square = marquardt.chi_square();

  // Both limits are inclusive. With 250 iterations allowed, the passes count from 1 to 250 and the
  // count is left at 251; with 10 unchanged ones allowed, the eleventh in a row ends the loop.
  while (state.unchanged <= settings.max_unchanged_iterations &&
         state.count <= settings.max_iterations) {
    const double previous = state.chi_square;
    marquardt.MarquardtStep();
    state.chi_square = marquardt.chi_square();
    bool abort = false;
    if (!iteration_complete.Raise(state.count, state.chi_square, abort)) {
      throw Error(NumericFailureError);
    }

    // Tested first, because the relative change below divides by chi-square.
    if (state.chi_square == 0) {
      state.converged = true;
    } else if (state.chi_square == previous) {
      // An equal chi-square usually means a rejected step, after which a larger lambda may still
      // help, so it is not taken as convergence.
      ++state.unchanged;
    } else {
      state.unchanged = 0;
      // In per cent of the new value: a fall from 200 to 199 is about 0.5025. A tiny new value can
      // make the quotient overflow.
      const double change = (previous - state.chi_square) / state.chi_square * 100;
      if (!std::isfinite(change)) throw Error(OverflowError);
      state.converged = change < settings.regression_tolerance;
    }
    // Convergence wins when the handler asks to abort in the same pass.
    state.aborted = abort && !state.converged;
    if (state.converged || state.aborted) break;
    // When max_iterations is the largest value too, the loop condition cannot stop the count, and
    // the increment would overflow.
    if (state.count == std::numeric_limits<std::int32_t>::max()) break;
    ++state.count;
  }
  return state;
}

// Evaluates the model at the final parameters and computes the statistics. False rejects the fit.
// Needs a CheckedArithmetic scope.
bool Judge(const FitStart& start, const Observations& observations, const ExternalEvents& events,
           Solution& solution) {
  solution.predicted.resize(observations.size());
  const std::size_t evaluated =
      MakeEvaluator(*start.model, start.summary, events)
          ->EvaluateRows(observations.x.View(), solution.parameters, solution.predicted);
  // A model that fails at some row of the final parameters means a rejected fit, not a failed one.
  if (evaluated < observations.size()) return false;

  // A residual that overflows spoils the sums over it.
  solution.residuals = solution.predicted;
  // The copy is overwritten with y minus the predicted values, while the predictions themselves
  // are kept.
  SubtractFrom(observations.y, solution.residuals.data());
  const std::optional<FitStatistics> statistics = CalculateGoodnessOfFit(
      observations, solution.residuals, start.fitted.size(), start.summary.y_mean);
  if (statistics) solution.statistics = *statistics;
  return statistics.has_value();
}

}  // namespace

Solution SolveModel(const FitStart& start, const Observations& observations,
                    const ExternalEvents& external_events, const IterationEvent& iteration_complete,
                    std::string& last_solve_error) {
  Solution solution;
  if (start.status == FitStart::Status::kTooFewObservations) {
    last_solve_error = kNotEnoughData;
    return solution;
  }

  last_solve_error.clear();
  try {
    solution.parameters = start.estimates;
    // Unusable data come without estimates, so the parameters are then reported as zeros, one for
    // each name. This has to precede the throw below.
    solution.parameters.resize(start.model->parameter_names.size());
    if (start.status != FitStart::Status::kReady || solution.parameters.size() > kMaxUnknowns) {
      throw Error(NumericFailureError);
    }

    // Refers to the solution's parameters, which must not be resized from here on. It stays alive
    // to the end of the block, even after giving up its covariance, and so provides the arithmetic
    // scope that Judge needs.
    Marquardt marquardt(start, observations, external_events, solution.parameters,
                        last_solve_error);
    solution.iterations = Iterate(marquardt, start.settings, iteration_complete);
    solution.covariance = std::move(marquardt).Covariance();
    if (!Judge(start, observations, external_events, solution)) {
      solution.outcome = Solution::Outcome::kRejected;
      last_solve_error = kSolutionRejected;
      return solution;
    }
    solution.parameter_results =
        CalculateParameterResults(solution.parameters, *solution.covariance, solution.statistics);
    solution.outcome = Solution::Outcome::kAccepted;
    // Drops the text that a failed trial evaluation may have left although the fit went on.
    last_solve_error.clear();
  } catch (const std::exception&) {
    // Copied before the general wording is filled in, so an empty failure still tells that there
    // were no specific words.
    solution.failure = last_solve_error;
    if (last_solve_error.empty()) last_solve_error = kSolutionFailed;
  }
  return solution;
}

}  // namespace morvane::internal
