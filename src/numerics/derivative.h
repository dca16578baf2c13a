#pragma once

#include <cmath>
#include <cstddef>
#include <optional>

#include "numerics/function.h"
#include "platform/checked_arithmetic.h"

// Ridders' method: central differences with shrinking steps, extrapolated to a step of 0.
namespace morvane::internal {

inline constexpr std::size_t kRiddersMaxSteps = 10;

// Each step is the one before divided by this.
inline constexpr double kRiddersStepDivisor = 1.4;

// The error of a central difference goes with the square of the step.
inline constexpr double kRiddersExtrapolationFactor = kRiddersStepDivisor * kRiddersStepDivisor;

// The search ends when the highest order moves by this many times the smallest error so far.
inline constexpr double kRiddersSafetyFactor = 2;

// The first step at x, rounded so that x + step is exact. It has the sign of x.
inline double RiddersFirstStep(double x) {
  constexpr double kRelativeStep = 3.684e-6;
  return (x + (x == 0 ? kRelativeStep : x * kRelativeStep)) - x;
}

// Whether the first step at x is all but lost in the rounding of a function with this slope and
// this value. Fewer than three or four digits of the slope are then right.
inline bool RiddersStepDrowns(double x, double slope, double value) {
  constexpr double kSmallestShare = 1e-7;
  return x != 0 && std::abs(x * slope) < kSmallestShare * std::abs(value);
}

// The extrapolation with the smallest estimated error. Evaluates at x + step and then at x - step,
// for two to ten steps. Gives nothing when an evaluation fails or an arithmetic fault arises.
std::optional<double> EstimateDerivative(const Function& function, double x, double first_step);

inline std::optional<double> EstimateDerivative(const Function& function, double x) {
  const CheckedArithmetic arithmetic;
  return EstimateDerivative(function, x, RiddersFirstStep(x));
}

}  // namespace morvane::internal
