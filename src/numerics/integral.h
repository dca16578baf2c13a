#pragma once

#include <cstddef>

#include "numerics/function.h"

namespace morvane::internal {

// Romberg's method: trapezoid sums with up to 2^19 intervals, the last five extrapolated to a step
// of 0, until the estimated relative error is 1e-6. Returns the last estimate if it never is.
// A function that may hide from a coarse grid asks for `fewest_intervals` before an estimate
// counts. Throws NumericFailureError when an evaluation fails, and the error of an arithmetic
// fault.
double IntegrateRomberg(const Function& function, double lower_bound, double upper_bound,
                        std::size_t fewest_intervals = 0);

}  // namespace morvane::internal
