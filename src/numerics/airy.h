#pragma once

#include "numerics/fractional_bessel.h"

namespace morvane::internal {

// Ai and Bi, from the Bessel functions of orders 1/3 and 2/3, to eight digits. Fails as those do,
// and so for any of the four values where Bi overflows, from about x = 104. For |x| below 1.8e-113,
// where those overflow, gives the values at 0.
SolutionPair Airy(double x);

}  // namespace morvane::internal
