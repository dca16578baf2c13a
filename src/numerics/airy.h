#pragma once

#include "numerics/fractional_bessel.h"

namespace morvane::internal {

// Ai and Bi, from the Bessel functions of orders 1/3 and 2/3, and failing as those do.
SolutionPair Airy(double x);

}  // namespace morvane::internal
