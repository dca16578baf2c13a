#pragma once

#include "numerics/function.h"

namespace morvane::internal {

// What the estimated error of an integral is measured against. Where the positive and the negative
// parts of a function cancel, the integral of its magnitude stays a scale, and the estimate no
// longer has to resolve rounding to count.
enum class ErrorRelativeTo { kIntegral, kIntegralOfMagnitude };

// How the new points of a refined trapezoid sum are placed. Carried along, each the one before plus
// the step, they gather a rounding a point, and between close bounds that drift outweighs the
// integral. From its index, each point is rounded once.
enum class Abscissae { kCarriedAlong, kFromIndex };

// Romberg's method: trapezoid sums with up to 2^19 intervals, the last five extrapolated to a step
// of 0, until the estimated error is 1e-6 of `relative_to`, whose magnitude comes from trapezoid
// sums over the same points. Returns the last estimate if it never is. Throws NumericFailureError
// when an evaluation fails, and the error of an arithmetic fault.
double IntegrateRomberg(const Function& function, double lower_bound, double upper_bound,
                        ErrorRelativeTo relative_to = ErrorRelativeTo::kIntegral,
                        Abscissae abscissae = Abscissae::kCarriedAlong);

}  // namespace morvane::internal
