/*
 * Composes the log of a fit from the record of its start and, if there is one, its solution. The
 * sections follow the course of the fit, and the text ends where the fit stopped: after the model
 * if there were too few observations, or after the initial estimates while no solution exists.
 * Numbers are formatted for the current locale, so the same fit can read differently under another
 * one.
 */
#include "report/solution_log.h"

#include <algorithm>
#include <string_view>

#include "fitting/outcome_texts.h"
#include "platform/number_text.h"
#include "platform/text_file.h"
#include "report/log_file.h"

namespace morvane::internal {
namespace {

std::string Text(double number) { return FormatGeneral(number, CurrentLocale()); }

void AddModel(std::string& log, const Model& model) {
  // Leaves before local_texts[0] is read, as the definition of an external model fills no such
  // texts.
  if (model.type == mrvModelExternal) return AddLine(log, "Beginning solution for external model");
  AddLine(log, "Beginning solution for ",
          model.type == mrvModelInternal ? "pre-defined model " : "user defined model ",
          model.local_texts[0]);
}

std::string_view DescribeSource(FitStart::Source source) {
  if (source == FitStart::Source::kParameters) return "Using user defined estimates";
  return source == FitStart::Source::kLeastSquares
             ? "Least Squares estimates successful"
             : "Least Squares estimates failed, using defaults";
}

void AddEstimates(std::string& log, const FitStart& start) {
  AddLine(log, DescribeSource(start.source));
  AddLine(log, "Initial parameter estimates:");
  for (std::size_t i = 0; i < start.estimates.size(); ++i) {
    // The binary search needs start.fitted in ascending order. It holds parameter indices: with 0
    // and 2 in it, the first and third parameters are marked fitted and the second constant.
    AddLine(log, start.model->parameter_names[i], " = ", Text(start.estimates[i]),
            std::ranges::binary_search(start.fitted, i) ? " (fitted)" : " (constant)");
  }
  AddLine(log, "Beginning non-linear iterations");
}

// The order of the tests decides the wording. Convergence on the last permitted iteration counts
// as convergence, and an aborted fit that had reached the limit is still reported as having
// reached it.
void AddEnding(std::string& log, const Iterations& iterations, const SolverSettings& settings) {
  const std::string tolerance = Text(settings.regression_tolerance);
  if (iterations.converged) {
    AddLine(log, "Solution converged to residual change less than ", tolerance, "%");
  } else if (iterations.count >= settings.max_iterations) {
    AddLine(log, "Reached iteration limit of ", Text(settings.max_iterations));
    AddLine(log, "Solution failed to converge to residual change of ", tolerance, "%");
  } else if (!iterations.aborted) {
    AddLine(log, "Merit Function unchanged during last ", Text(settings.max_unchanged_iterations),
            " of ", Text(iterations.count), " iterations");
    AddLine(log, "Solution converged to residual change of 0.0%");
  }
  AddLine(log, "Final Merit Function = ", Text(iterations.chi_square));
  AddLine(log, "Total number of non-linear iterations = ", Text(iterations.count));
}

// Chooses the closing lines by outcome. A fit that is neither accepted nor rejected shows its
// failure text, or nothing in its place if that is empty. The parameter values follow in all
// cases.
void AddOutcome(std::string& log, const Model& model, const Solution& solution) {
  const bool accepted = solution.outcome == Solution::Outcome::kAccepted;
  if (accepted) {
    AddLine(log, "Residual Sum of Squares = ", Text(solution.statistics.sse));
  } else if (solution.outcome == Solution::Outcome::kRejected) {
    AddLine(log, kSolutionRejected, ".");
  } else if (!solution.failure.empty()) {
    log += solution.failure;
    // The failure text may bring its own line break; a second one would leave a blank line.
    if (!log.ends_with(kLineBreak)) log += kLineBreak;
  }

  AddLine(log, accepted ? "Final parameter values:" : "Last parameter values:");
  for (std::size_t i = 0; i < solution.parameters.size(); ++i) {
    AddLine(log, model.parameter_names[i], " = ", Text(solution.parameters[i]));
  }
  // AddLine adds its own break after the one passed in, so the log ends with a blank line.
  AddLine(log, accepted ? kSolutionComplete : kSolutionFailed, kLineBreak);
}

}  // namespace

std::string SolutionLog(const FitStart& start, const std::optional<Solution>& solution) {
  const Model& model = *start.model;
  std::string log =
      LogHeader(model.dialect == Dialect::kSingleVariable ? "NonlinearRegression"
                                                          : "MultipleNonlinearRegression",
                start.time);
  AddModel(log, model);
  if (start.status == FitStart::Status::kTooFewObservations) {
    AddLine(log, kNotEnoughData, kLineBreak);
    return log;
  }

  AddLine(log, "Obtaining initial estimates");
  // With any other status the estimates are left out, and the log goes straight on to the outcome
  // if there is a solution.
  if (start.status == FitStart::Status::kReady) AddEstimates(log, start);
  if (!solution) return log;

  if (solution->iterations.aborted) AddLine(log, "Solution process aborted");
  // Without a covariance the lines on convergence, merit function and iteration count are skipped.
  // The settings come from the start record, so the limits quoted are those stored with this fit.
  if (solution->covariance) AddEnding(log, solution->iterations, start.settings);
  AddOutcome(log, model, *solution);
  return log;
}

}  // namespace morvane::internal
