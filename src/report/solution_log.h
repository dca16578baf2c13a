#pragma once

#include <optional>
#include <string>

#include "fitting/fit_start.h"
#include "fitting/solve_model.h"

namespace morvane::internal {

// The log of a regression fit; without a solution, that of a fit whose iterations are running.
std::string SolutionLog(const FitStart& start, const std::optional<Solution>& solution);

}  // namespace morvane::internal
