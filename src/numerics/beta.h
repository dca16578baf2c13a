#pragma once

#include <cstdint>

// The beta function and its relatives. Arithmetic faults stay in the caller's CheckedArithmetic.
namespace morvane::internal {

// B(z, w) from GammaLn, and a fault where that is one.
double Beta(double z, double w);

// The regularised incomplete beta function I_x(a, b), from a continued fraction. Throws
// NumericFailureError unless 0 <= x <= 1, and when 100 terms are not enough.
double BetaIncomplete(double a, double b, double x);

// The t >= 0 at which Student's distribution reaches `probability`, which is at least 1/2. It is
// found by bisection to 1e-7 in the probability, and rounded to four decimals. Fails without a
// positive number of degrees of freedom.
double InverseStudentT(double probability, std::int32_t degrees_of_freedom);

}  // namespace morvane::internal
