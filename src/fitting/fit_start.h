#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "fitting/observations.h"
#include "model/data_summary.h"
#include "model/model.h"
#include "model/parameter_list.h"

namespace morvane::internal {

struct SolverSettings {
  std::int32_t max_iterations = 250;
  std::int32_t max_unchanged_iterations = 10;
  double regression_tolerance = 1e-10;  // per cent
};

// All that is settled before the iterations begin, and so before any code of the host runs.
struct FitStart {
  enum class Status { kReady, kTooFewObservations, kUnusableData };
  enum class Source { kParameters, kLeastSquares, kLeastSquaresFailed };

  std::shared_ptr<const Model> model;
  SolverSettings settings;
  std::chrono::system_clock::time_point time;
  Status status = Status::kReady;

  // The rest is filled only when the fit is ready.
  DataSummary summary;
  Source source = Source::kParameters;
  std::vector<double> estimates;
  std::vector<std::size_t> fitted;  // the positions of the parameters that are not held
};

FitStart StartFit(std::shared_ptr<const Model> model, const Observations& observations,
                  const SolverSettings& settings, const ParameterList& parameters);

}  // namespace morvane::internal
