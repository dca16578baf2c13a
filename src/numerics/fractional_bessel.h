#pragma once

#include <cstdint>

// Bessel functions of real order. Arithmetic faults stay in the caller's CheckedArithmetic.
namespace morvane::internal {

// The two standard solutions of a differential equation at one point, with their derivatives: J and
// Y, I and K, j and y, or Ai and Bi.
struct SolutionPair {
  double first;
  double second;
  double first_slope;
  double second_slope;
};

// Temme's series for x < 2 and Steed's continued fractions from there on, to about twelve digits
// for orders up to 20 and x up to 200. They throw NumericFailureError unless x > 0 and order >= 0,
// and when 10,000 terms are not enough; OverflowError when the order lies more than 32,767 steps of
// the recurrence away.
SolutionPair BesselJY(double x, double order);
SolutionPair BesselIK(double x, double order);

// j and y, from BesselJY at order n + 1/2, with a relative error of 3e-8. Throws
// NumericFailureError unless n >= 0 and x > 0.
SolutionPair SphericalBessel(std::int16_t n, double x);

}  // namespace morvane::internal
