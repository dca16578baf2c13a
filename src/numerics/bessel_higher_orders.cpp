// J, Y, I and K of the integer orders from 2 on.

#include <algorithm>
#include <cmath>

#include "morvane/error.h"
#include "numerics/bessel.h"
#include "numerics/bessel_recurrence.h"
#include "numerics/elementary.h"

namespace morvane::internal {
namespace {

// The larger this is, the further above the order a downward recurrence starts.
constexpr double kStartAccuracy = 40;

void RequireHigherOrder(int n) {
  if (n < 2) throw Error(NumericFailureError);
}

double RecurUpward(BesselKind kind, int n, double x, double at_order_0, double at_order_1) {
  BesselRecurrence recurrence{kind, 2 / x, at_order_0, at_order_1};
  for (int order = 1; order < n; ++order) recurrence.Advance(order);
  return recurrence.value;
}

int StartOrder(int n) {
  constexpr int kMaxOrder = 819;
  if (n > kMaxOrder) throw Error(OverflowError);
  return n + static_cast<int>(Sqrt(kStartAccuracy * n));
}

// Values of J or I that share one unknown factor.
struct UnscaledValues {
  double at_order_n = 0;
  double at_order_0 = 0;
  double sum_of_even_orders = 0;
};

// Miller's method: going down, any start soon becomes a multiple of the wanted solution.
UnscaledValues RecurDownward(BesselKind kind, int n, double x, int start_order) {
  constexpr double kRescaleAbove = 1e10;
  constexpr double kRescaleFactor = 1e-10;
  BesselRecurrence recurrence{kind, 2 / x, 0, 1};
  UnscaledValues values;
  for (int order = start_order - 1; order >= 0; --order) {
    recurrence.Advance(order + 1);
    if (std::abs(recurrence.value) > kRescaleAbove) {
      recurrence.value *= kRescaleFactor;
      recurrence.previous *= kRescaleFactor;
      values.at_order_n *= kRescaleFactor;
      values.sum_of_even_orders *= kRescaleFactor;
    }
    if (order % 2 == 0) values.sum_of_even_orders += recurrence.value;
    if (order == n) values.at_order_n = recurrence.value;
  }
  values.at_order_0 = recurrence.value;
  return values;
}

// J and I of order n at x, from their value at |x|.
double WithParity(int n, double x, double value) { return x < 0 && n % 2 == 1 ? -value : value; }

}  // namespace

double BesselJn(std::int16_t n, double x) {
  RequireHigherOrder(n);
  if (x == 0) return 0;
  const double size = std::abs(x);
  if (size > n) {
    return WithParity(n, x,
                      RecurUpward(BesselKind::kOrdinary, n, size, BesselJ0(size), BesselJ1(size)));
  }
  // J0 + 2 (J2 + J4 + ...) = 1 gives the factor.
  const auto values = RecurDownward(BesselKind::kOrdinary, n, size, StartOrder(n) / 2 * 2);
  return WithParity(n, x, values.at_order_n / (2 * values.sum_of_even_orders - values.at_order_0));
}

double BesselYn(std::int16_t n, double x) {
  RequireHigherOrder(n);
  return RecurUpward(BesselKind::kOrdinary, n, x, BesselY0(x), BesselY1(x));
}

double BesselIn(std::int16_t n, double x) {
  RequireHigherOrder(n);
  if (x == 0) return 0;
  const double size = std::abs(x);
  const double at_order_0 = BesselI0(size);
  if (!std::isfinite(at_order_0)) return at_order_0;
  // For a large x, a start at order m leaves a relative error of about exp(-(m^2 - n^2)/x).
  const int start_for_x = static_cast<int>(Sqrt(Square(n) + kStartAccuracy * size));
  const auto values =
      RecurDownward(BesselKind::kModified, n, size, std::max(2 * StartOrder(n), start_for_x));
  return WithParity(n, x, values.at_order_n / values.at_order_0 * at_order_0);
}

double BesselKn(std::int16_t n, double x) {
  RequireHigherOrder(n);
  return RecurUpward(BesselKind::kModified, n, x, BesselK0(x), BesselK1(x));
}

}  // namespace morvane::internal
