#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace morvane::internal {

// The distinct x values of some observations, ascending, each with the mean of its y values.
struct Knots {
  std::vector<double> x;
  std::vector<double> y;
};

// Whether the observations are their own knots.
bool AscendsStrictly(std::span<const double> x);

// How many knots AverageDuplicates would make of any x values. A NaN equals nothing, not even
// another NaN, so each one is a knot of its own.
std::size_t CountKnots(std::span<const double> x);

// The knots of finite observations. Each element of `means` receives the y of its observation's
// knot. Throws OverflowError when a sum of y values overflows.
Knots AverageDuplicates(std::span<const double> x, std::span<const double> y,
                        std::span<double> means);

}  // namespace morvane::internal
