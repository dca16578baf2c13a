#pragma once

#include <cstdint>

// Bessel functions of integer order. Arithmetic faults stay in the caller's CheckedArithmetic.
namespace morvane::internal {

// Rational approximations below |x| = 8 and asymptotic forms from there on, with an error of about
// 1e-8. Y is a fault for x <= 0.
double BesselJ0(double x);
double BesselJ1(double x);
double BesselY0(double x);
double BesselY1(double x);

// The polynomials of Abramowitz and Stegun, 9.8.1 to 9.8.8, with a relative error below 6e-7. I
// overflows with exp(|x|), and K is a fault for x <= 0.
double BesselI0(double x);
double BesselI1(double x);
double BesselK0(double x);
double BesselK1(double x);

// Recurrences over the order, each in its stable direction, and about as accurate as orders 0
// and 1. They throw NumericFailureError for n < 2. The downward one, for I and for J with |x| <= n,
// throws OverflowError from n = 820 on.
double BesselJn(std::int16_t n, double x);
double BesselYn(std::int16_t n, double x);
double BesselIn(std::int16_t n, double x);
double BesselKn(std::int16_t n, double x);

}  // namespace morvane::internal
