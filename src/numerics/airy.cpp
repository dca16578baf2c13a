#include "numerics/airy.h"

#include <cmath>

#include "numerics/elementary.h"

namespace morvane::internal {

SolutionPair Airy(double x) {
  constexpr double kInverseRootOf3 = 0.57735027;
  constexpr double kAiAtZero = 0.35502805;
  constexpr double kAiSlopeAtZero = -0.2588194;
  // Below this size the Bessel functions of order 2/3 overflow on their way down to order -1/3,
  // while the four values differ from those at 0 by less than 1e-112. It is the smallest size at
  // which those functions work, so that from there on they alone give the values.
  constexpr double kAsAtZeroBelow = 0x1.5d12bc1d99542p-375;  // 1.7718548704178436e-113
  if (std::abs(x) < kAsAtZeroBelow) {
    return {kAiAtZero, kAiAtZero / kInverseRootOf3, kAiSlopeAtZero,
            -kAiSlopeAtZero / kInverseRootOf3};
  }

  // The values come from order 1/3 and the slopes from order 2/3 (Abramowitz and Stegun 10.4).
  const double size = std::abs(x);
  const double root = Sqrt(size);
  const double argument = size * (2.0 / 3) * root;
  if (x > 0) {
    const SolutionPair value = BesselIK(argument, 1.0 / 3);
    const SolutionPair slope = BesselIK(argument, 2.0 / 3);
    const auto decaying = [](const SolutionPair& ik) { return kInverseRootOf3 * ik.second / kPi; };
    const auto growing = [](const SolutionPair& ik) {
      return ik.second / kPi + 2 * kInverseRootOf3 * ik.first;
    };
    return {root * decaying(value), root * growing(value), -x * decaying(slope),
            x * growing(slope)};
  }
  const SolutionPair value = BesselJY(argument, 1.0 / 3);
  const SolutionPair slope = BesselJY(argument, 2.0 / 3);
  return {(value.first - kInverseRootOf3 * value.second) * (root / 2),
          -(kInverseRootOf3 * value.first + value.second) * (root / 2),
          (kInverseRootOf3 * slope.second + slope.first) * (size / 2),
          (kInverseRootOf3 * slope.first - slope.second) * (size / 2)};
}

}  // namespace morvane::internal
