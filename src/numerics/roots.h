#pragma once

#include <cstdint>
#include <vector>

#include "morvane/variant.h"
#include "numerics/function.h"

namespace morvane::internal {

// The x between the bounds, which may come in either order, at which the function equals `y_value`,
// ascending. Scans `num_intervals` equal steps for changes of sign and bisects each. A failed
// evaluation costs at most the roots beside it, and a pole is no root. Throws OverflowError for
// more than 32,768 roots.
std::vector<double> FindRoots(const Function& function, double lower_bound, double upper_bound,
                              std::int32_t num_intervals, double y_value);

// What the public root members share: they refuse fewer than three steps with
// mrvErrorInvalidArgument, and their Alt forms give Empty when there is no root.
void CheckNumIntervals(std::int32_t num_intervals);
Variant RootsAsVariant(const std::vector<double>& roots);

}  // namespace morvane::internal
