// J and I are found up to a factor at the wanted order and carried down to a low one. There Y and K
// can be computed, and the Wronskian gives the factor. Y and K are then carried up.

#include "numerics/fractional_bessel.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>

#include "morvane/error.h"
#include "numerics/bessel_expansions.h"
#include "numerics/bessel_recurrence.h"
#include "numerics/elementary.h"

namespace morvane::internal {
namespace {

constexpr double kSeriesBelow = 2;

struct ValueAndSlope {
  ValueAndSlope Times(double factor) const { return {value * factor, slope * factor}; }

  double value;
  double slope;
};

// The way between the wanted order and the low one, in whole steps.
class OrderLadder {
 public:
  OrderLadder(BesselKind kind, double x, double order, double steps)
      : kind_(kind), x_(x), order_(order) {
    if (!(x > 0 && order >= 0)) throw Error(NumericFailureError);
    if (!(steps < std::numeric_limits<std::int16_t>::max() + 1)) throw Error(OverflowError);
    steps_ = static_cast<int>(std::max(steps, 0.0));
  }

  double low_order() const { return order_ - steps_; }

  // A multiple of J or I at the wanted order, small so as to leave room for growth.
  ValueAndSlope FirstKindAtTop() const {
    constexpr double kStart = 1e-30;
    const LogarithmicSlope slope = FirstKindSlope(kind_, x_, order_);
    return {slope.sign * kStart, slope.sign * kStart * slope.value};
  }

  ValueAndSlope Descend(ValueAndSlope function) const {
    for (int step = 0; step < steps_; ++step) {
      const double order = order_ - step;
      const double lower = order / x_ * function.value + function.slope;
      function = {lower, (order - 1) / x_ * lower + static_cast<int>(kind_) * function.value};
    }
    // The value is a divisor, and may have hit a zero of J.
    constexpr double kInsteadOfZero = 1e-46;
    if (function.value == 0) function.value = kInsteadOfZero;
    return function;
  }

  // At a negative order and a tiny x the two terms of the Wronskian cancel.
  bool WronskianCancels() const {
    constexpr double kTiny = 1e-4;
    return low_order() < 0 && x_ < kTiny;
  }

  // J or I at the low order for such an x, from two terms of the power series.
  double LowFirstKindNearZero() const {
    const double next_term = static_cast<int>(kind_) * Square(x_ / 2) / (low_order() + 1);
    return Pow(x_ / 2, low_order()) / std::tgamma(low_order() + 1) * (1 + next_term);
  }

  // Y' or K' at the low order.
  double LowSlope(AdjacentOrders low) const { return Slope(low_order(), low); }

  // Carries Y or K up from the low order, and puts it beside J or I.
  SolutionPair Ascend(AdjacentOrders low, ValueAndSlope first) const {
    BesselRecurrence second{kind_, 2 / x_, low.at_order, low.at_next_order};
    for (int step = 1; step <= steps_; ++step) second.Advance(low_order() + step);
    return {first.value, second.previous, first.slope,
            Slope(order_, {second.previous, second.value})};
  }

 private:
  double Slope(double order, AdjacentOrders second) const {
    return order / x_ * second.at_order - second.at_next_order;
  }

  BesselKind kind_;
  double x_;
  double order_;
  int steps_;
};

}  // namespace

SolutionPair BesselJY(double x, double order) {
  const OrderLadder ladder(BesselKind::kOrdinary, x, order,
                           x < kSeriesBelow ? order + 0.5 : order - x + 1.5);
  const ValueAndSlope top = ladder.FirstKindAtTop();
  const ValueAndSlope low = ladder.Descend(top);
  const double j_slope = low.slope / low.value;
  const double wronskian = 2 / x / kPi;

  if (x < kSeriesBelow) {
    const AdjacentOrders y = SecondKindSeries(BesselKind::kOrdinary, x, ladder.low_order());
    const double j = ladder.WronskianCancels()
                         ? ladder.LowFirstKindNearZero()
                         : wronskian / (ladder.LowSlope(y) - j_slope * y.at_order);
    return ladder.Ascend(y, top.Times(j / low.value));
  }

  const std::complex<double> hankel = HankelSlope(x, ladder.low_order());
  const double gap = hankel.real() - j_slope;
  const double y_over_j = gap / hankel.imag();
  const double j = std::copysign(Sqrt(wronskian / (gap * y_over_j + hankel.imag())), low.value);
  const double y = j * y_over_j;
  const double y_slope = y * hankel.real() + j * hankel.imag();
  return ladder.Ascend({y, ladder.low_order() / x * y - y_slope}, top.Times(j / low.value));
}

SolutionPair BesselIK(double x, double order) {
  const OrderLadder ladder(BesselKind::kModified, x, order, order + 0.5);
  const ValueAndSlope top = ladder.FirstKindAtTop();
  const ValueAndSlope low = ladder.Descend(top);
  const AdjacentOrders k = x < kSeriesBelow
                               ? SecondKindSeries(BesselKind::kModified, x, ladder.low_order())
                               : BesselKFraction(x, ladder.low_order());
  const double i = ladder.WronskianCancels()
                       ? ladder.LowFirstKindNearZero()
                       : 1 / x / (low.slope / low.value * k.at_order - ladder.LowSlope(k));
  // i / low.value alone would overflow for a large I.
  return ladder.Ascend(k, {i * top.value / low.value, i * top.slope / low.value});
}

SolutionPair SphericalBessel(std::int16_t n, double x) {
  constexpr double kRootOfHalfPi = 1.2533141;
  // A negative n gives a negative order, which BesselJY refuses.
  const SolutionPair cylindrical = BesselJY(x, n + 0.5);
  const double factor = kRootOfHalfPi / Sqrt(x);
  const double j = factor * cylindrical.first;
  const double y = factor * cylindrical.second;
  return {j, y, factor * cylindrical.first_slope - j / (2 * x),
          factor * cylindrical.second_slope - y / (2 * x)};
}

}  // namespace morvane::internal
