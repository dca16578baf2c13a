#pragma once

#include <cmath>

#include "numerics/exponential.h"
#include "platform/checked_arithmetic.h"

// The maths-library functions that can fail, for use inside a CheckedArithmetic scope. Some
// libraries return an infinity or a NaN without raising a flag, so these look at the result.
namespace morvane::internal {

inline double FaultUnlessFinite(double result, Fault fault) {
  if (!std::isfinite(result)) [[unlikely]]
    RaiseFault(fault);
  return result;
}

inline double Log(double x) { return FaultUnlessFinite(std::log(x), kInvalidOperation); }
inline double Sqrt(double x) { return FaultUnlessFinite(std::sqrt(x), kInvalidOperation); }

// Fails for a negative base with a fractional exponent, for 0 with a negative one, and on overflow.
inline double Pow(double base, double exponent) {
  return FaultUnlessFinite(std::pow(base, exponent), kInvalidOperation);
}

constexpr double Square(double x) { return x * x; }

// The length of (a, b). Fails when the sum of the squares overflows.
inline double Magnitude(double a, double b) { return Sqrt(Square(a) + Square(b)); }

// Pi to the 15 digits with which the library computes.
inline constexpr double kPi = 3.14159265358979;

// The angle of the point (x, y) in (-pi, pi], and 0 at the origin. The abscissa comes first, and
// the sign of a zero does not count. Fails when y/x overflows.
inline double Atan2(double x, double y) {
  if (y == 0) return x < 0 ? kPi : 0;
  if (x == 0) return std::copysign(kPi / 2, y);
  const double angle = std::atan(y / x);
  return x > 0 ? angle : angle + std::copysign(kPi, y);
}

}  // namespace morvane::internal
