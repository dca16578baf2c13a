#pragma once

#include <cmath>

#include "platform/checked_arithmetic.h"

// The maths-library functions that can fail, for use inside a CheckedArithmetic scope. Some
// libraries return an infinity or a NaN without raising a flag, so these look at the result.
namespace morvane::internal {

inline double FaultUnlessFinite(double result, Fault fault) {
  if (!std::isfinite(result)) [[unlikely]]
    RaiseFault(fault);
  return result;
}

inline double Exp(double x) { return FaultUnlessFinite(std::exp(x), kOverflow); }
inline double Log(double x) { return FaultUnlessFinite(std::log(x), kInvalidOperation); }
inline double Sqrt(double x) { return FaultUnlessFinite(std::sqrt(x), kInvalidOperation); }

// Fails for a negative base with a fractional exponent, for 0 with a negative one, and on overflow.
inline double Pow(double base, double exponent) {
  return FaultUnlessFinite(std::pow(base, exponent), kInvalidOperation);
}

constexpr double Square(double x) { return x * x; }

}  // namespace morvane::internal
