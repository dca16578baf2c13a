#pragma once

#include <utility>

namespace morvane::internal {

// The sign in the recurrence next = (2 order/x) value + sign previous. It is the same upward and
// downward for J and Y, and holds upward for K and downward for I.
enum class BesselKind { kOrdinary = -1, kModified = 1 };

// A Bessel function at two neighbouring orders, on its way up or down.
struct BesselRecurrence {
  // Moves on by one order; `order` is that of `value`.
  void Advance(double order) {
    const double next = order * two_over_x * value + static_cast<int>(kind) * previous;
    previous = std::exchange(value, next);
  }

  BesselKind kind;
  double two_over_x;
  double previous;
  double value;
};

}  // namespace morvane::internal
