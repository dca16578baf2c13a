#pragma once

#include <cstdint>

// The gamma function and its relatives. Arithmetic faults stay in the caller's CheckedArithmetic.
namespace morvane::internal {

// ln Gamma(x) by Lanczos' approximation with six terms. It holds where Gamma(x) > 0 and x > -5.5,
// and is a fault elsewhere. For x > 0 the error is below 1e-12 * max(1, |ln Gamma(x)|).
double GammaLn(double x);

// The regularised incomplete gamma functions P and Q = 1 - P, from a series for x < a + 1 and from
// a continued fraction beyond. They throw NumericFailureError unless a > 0 and x >= 0, and when 100
// terms are not enough, as for a large a with x near it. The error is about 3e-7 at most.
double GammaP(double a, double x);
double GammaQ(double a, double x);

// From P(1/2, x^2) and Q(1/2, x^2), to a relative error of 3e-7; a fault when the square overflows.
double Erf(double x);
double Erfc(double x);

// n! for the floor of n: a product up to 32, then from GammaLn to a relative error of 2e-10. Throws
// NumericFailureError for n < 0, and overflows from 171 on.
double Factorial(double n);

// ln n! for the floor of n; a fault for n < 0.
double FactorialLn(double n);

// psi(n) as a harmonic sum, to ten decimals. Throws NumericFailureError at the poles, n <= 0.
double Digamma(std::int16_t n);

}  // namespace morvane::internal
