#pragma once

#include <cstddef>
#include <optional>

#include "numerics/function.h"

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

// The extrapolation with the smallest estimated error. Evaluates at x + step and then at x - step,
// for two to ten steps. Gives nothing when an evaluation fails or an arithmetic fault arises.
std::optional<double> EstimateDerivative(const Function& function, double x);

}  // namespace morvane::internal
