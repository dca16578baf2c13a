/*
 * Gathers what a fit needs before it begins: the model, the settings, a summary of the data and
 * the starting estimates. The data is checked first, and a failed check returns early with a
 * status, before any estimates are chosen.
 */
#include "fitting/fit_start.h"

#include <optional>
#include <utility>

#include "fitting/initial_estimates.h"

namespace morvane::internal {
namespace {

void ChooseEstimates(const Observations& observations, const ParameterList& parameters,
                     FitStart& start) {
  start.estimates.reserve(start.model->parameter_names.size());
  start.fitted.reserve(start.model->parameter_names.size());
  for (const auto& parameter : *parameters.collection()) {
    // The size before the push is the index of this parameter, so for a parameter held fixed
    // followed by two to adjust, `fitted` becomes 1, 2.
    if (parameter->InitialEstimateType() == mrvEstimateAdjust) {
      start.fitted.push_back(start.estimates.size());
    }
    start.estimates.push_back(parameter->InitialEstimate());
  }
  // Estimates are computed only for an internal model whose parameters are all left at their
  // defaults. If that fails, the ones gathered above stay, and the source records it.
  if (start.model->type != mrvModelInternal || !parameters.UsesDefaultEstimates()) return;

  if (auto computed = CalculateInitialEstimates(*start.model, observations)) {
    start.source = FitStart::Source::kLeastSquares;
    start.estimates = std::move(*computed);
  } else {
    start.source = FitStart::Source::kLeastSquaresFailed;
  }
}

}  // namespace

FitStart StartFit(std::shared_ptr<const Model> model, const Observations& observations,
                  const SolverSettings& settings, const ParameterList& parameters) {
  FitStart start;
  start.model = std::move(model);
  start.settings = settings;
  start.time = std::chrono::system_clock::now();

  // There must be at least one observation more than parameters, counting those that are not
  // adjusted: 3 parameters need 4 observations.
  if (observations.size() <= start.model->parameter_names.size()) {
    start.status = FitStart::Status::kTooFewObservations;
    return start;
  }
  std::optional<DataSummary> summary = CalculateDataSummary(observations);
  if (!summary || summary->x.size() > kMaxVariables) {
    start.status = FitStart::Status::kUnusableData;
    return start;
  }
  start.summary = std::move(*summary);
  ChooseEstimates(observations, parameters, start);
  return start;
}

}  // namespace morvane::internal
