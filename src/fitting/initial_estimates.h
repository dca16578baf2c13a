#pragma once

#include <optional>
#include <vector>

#include "fitting/observations.h"
#include "model/model.h"

namespace morvane::internal {

// Starting values for a pre-defined model, from a linear least-squares fit of its linearised form.
// The weights are used as they are, without correction for the transform of y. Gives nothing when
// the data lie outside the domain of that form.
std::optional<std::vector<double>> CalculateInitialEstimates(const Model& model,
                                                             const Observations& observations);

}  // namespace morvane::internal
