#pragma once

#include <cstddef>
#include <optional>
#include <span>

namespace morvane::internal {

inline constexpr std::size_t kFewestKnots = 3;

// Solves for the second derivatives of the natural spline through kFewestKnots or more finite knots
// whose x ascends strictly. `scratch` has at least an element a knot. False when the arithmetic
// fails.
bool CalculateSecondDerivatives(std::span<const double> x, std::span<const double> y,
                                std::span<double> second_derivatives, std::span<double> scratch);

// A view of a solved spline. Interval i lies between the knots i and i + 1.
struct NaturalSpline {
  std::span<const double> x;
  std::span<const double> y;
  std::span<const double> second_derivatives;

  std::size_t intervals() const { return x.size() - 1; }
  double Width(std::size_t interval) const { return x[interval + 1] - x[interval]; }

  // False for a NaN.
  bool Covers(double value) const { return x.front() <= value && value <= x.back(); }
};

// The last interval that starts at or below `x`, or else the first.
std::size_t FindInterval(const NaturalSpline& spline, double x);

// The value at `x`, or nothing when the arithmetic fails. Beyond the knots the cubic of the nearest
// interval goes on, which the derivative at an end knot needs.
std::optional<double> TryEvaluateSpline(const NaturalSpline& spline, double x);

// The cubic of `interval` at `offset` past its left knot, or nothing when the arithmetic fails. Far
// from 0 an x rounds to a coarser grid than its offset within a narrow interval; a caller that
// places points by their offset keeps that finer grid.
std::optional<double> TryEvaluateAtOffset(const NaturalSpline& spline, std::size_t interval,
                                          double offset);

// Whether TryEvaluateSpline succeeds at every knot, where it then gives exactly the knot's y.
bool CanEvaluateAtKnots(const NaturalSpline& spline);

// Replaces each x by the value there. Throws for the first that fails: mrvErrorSplineRange when the
// spline does not cover it, and mrvErrorEvaluation when the arithmetic does.
void EvaluateSplineInPlace(const NaturalSpline& spline, std::span<double> values);

}  // namespace morvane::internal
