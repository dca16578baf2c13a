#pragma once

#include <cstdint>

namespace morvane {

// The cubic of one interval of a CubicSpline. For LowerBound() <= x <= UpperBound(), with
// t = x - LowerBound(), the spline is
//
//   S(x) = a t^3 + b t^2 + c t + d.
//
// Only a spline makes one. It holds copies, so later fits leave it as it is.
class CubicInformation {
 public:
  double a() const { return a_; }
  double b() const { return b_; }
  double c() const { return c_; }
  double d() const { return d_; }

  // The knots at the ends of the interval.
  double UpperBound() const { return upper_bound_; }
  double LowerBound() const { return lower_bound_; }

  // The position of the interval, from 1.
  std::int32_t Interval() const { return interval_; }

 private:
  friend class CubicSpline;
  CubicInformation() = default;

  double a_ = 0;
  double b_ = 0;
  double c_ = 0;
  double d_ = 0;
  double upper_bound_ = 0;
  double lower_bound_ = 0;
  std::int32_t interval_ = 0;
};

}  // namespace morvane
