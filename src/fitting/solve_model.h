#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "evaluate/event.h"
#include "fitting/fit_start.h"
#include "fitting/observations.h"
#include "fitting/statistics.h"

namespace morvane::internal {

// (iteration, merit function, abort)
using IterationEvent = Event<std::int32_t, double, bool&>;

// How the iterations ended.
struct Iterations {
  std::int32_t count = 1;
  std::int32_t unchanged = 0;
  bool converged = false;
  bool aborted = false;
  double chi_square = 0;
};

struct Solution {
  enum class Outcome { kAccepted, kRejected, kFailed };

  Outcome outcome = Outcome::kFailed;
  std::string failure;  // of a solve that failed, if there are words for it

  // As far as the solve got.
  std::vector<double> parameters;
  Iterations iterations;
  std::optional<Matrix> covariance;

  // Of an accepted solution.
  FitStatistics statistics;
  std::vector<ParameterList::Result> parameter_results;
  std::vector<double> predicted;
  std::vector<double> residuals;
};

// Iterates from `start` and judges the result. It throws nothing. `last_solve_error` ends up as the
// reason why there is no solution, or empty; it is an argument because handlers may read it on the
// way.
Solution SolveModel(const FitStart& start, const Observations& observations,
                    const ExternalEvents& external_events, const IterationEvent& iteration_complete,
                    std::string& last_solve_error);

}  // namespace morvane::internal
