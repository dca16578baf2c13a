/*
 * Starts where the degree equals the order and climbs one degree at a time, keeping just the two
 * latest values.
 */
#include "numerics/legendre.h"

#include <cmath>
#include <utility>

#include "morvane/error.h"
#include "numerics/elementary.h"

namespace morvane::internal {

double LegendreP(std::int16_t degree, std::int16_t order, double x) {
  constexpr int kMaxRecurrenceDegree = 16383;
  // The negated comparison also rejects a NaN.
  if (order < 0 || order > degree || !(std::abs(x) <= 1)) throw Error(NumericFailureError);
  if (degree > order && degree > kMaxRecurrenceDegree) throw Error(OverflowError);

  // Where the degree equals the order m, the function is (-1)^m (2m - 1)!! (1 - x^2)^(m/2).
  const double sine = Sqrt((1 - x) * (1 + x));
  double value = 1;
  for (int m = 1; m <= order; ++m) value = -(2 * m - 1) * value * sine;

  // For degree 2, order 0 and x = 0.5, the values run 1, 0.5, -0.125.
  double previous = 0;
  for (int n = order + 1; n <= degree; ++n) {
    const double next = (x * (2 * n - 1) * value - (n + order - 1) * previous) / (n - order);
    previous = std::exchange(value, next);
  }
  return value;
}

}  // namespace morvane::internal
