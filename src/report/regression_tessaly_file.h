#pragma once

#include <string>

#include "fitting/fit_start.h"
#include "fitting/solve_model.h"
#include "morvane/data_collection.h"
#include "morvane/regression_parameters.h"
#include "report/tessaly_file.h"

namespace morvane::internal {

// An accepted fit of a user or pre-defined model. The settings and the parameters' estimates are
// the object's present ones, which the host may have changed since.
struct SolvedRegression {
  const FitStart& start;
  const Solution& solution;
  const SolverSettings& settings;
  const RegressionParameters& parameters;
  const DataCollection& result_tables;
};

// Throws mrvErrorFileWrite.
void WriteTSLFile(const std::string& path, TessalyVersion version, const SolvedRegression& fit);

}  // namespace morvane::internal
