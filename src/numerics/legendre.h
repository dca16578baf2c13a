#pragma once

#include <cstdint>

namespace morvane::internal {

// The associated Legendre function, with the factor (-1)^order, by the recurrence over the degree,
// which is accurate to rounding. Throws NumericFailureError unless 0 <= order <= degree and |x| <=
// 1, and OverflowError for a degree above 16,383. Arithmetic faults stay in the caller's
// CheckedArithmetic.
double LegendreP(std::int16_t degree, std::int16_t order, double x);

}  // namespace morvane::internal
