#pragma once

#include <complex>

#include "numerics/bessel_recurrence.h"

// The series and continued fractions behind the Bessel functions of real order. Each throws
// NumericFailureError when 10,000 terms are not enough.
namespace morvane::internal {

struct LogarithmicSlope {
  double value;  // J'/J or I'/I
  double sign;   // of J or I
};

// From the continued fraction that the recurrence over the order gives. It takes about x terms.
LogarithmicSlope FirstKindSlope(BesselKind kind, double x, double order);

// Y or K at an order and at the next.
struct AdjacentOrders {
  double at_order;
  double at_next_order;
};

// Temme's series for Y or K, for x < 2 and |order| <= 1/2.
AdjacentOrders SecondKindSeries(BesselKind kind, double x, double order);

// Steed's continued fraction for (J' + iY')/(J + iY), for x >= 2 and an order below about x.
std::complex<double> HankelSlope(double x, double order);

// Steed's continued fraction for K, for x >= 2 and |order| <= 1/2.
AdjacentOrders BesselKFraction(double x, double order);

}  // namespace morvane::internal
