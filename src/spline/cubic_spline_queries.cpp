// The members of CubicSpline that read a solution.

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "data/array_input.h"
#include "morvane/cubic_spline.h"
#include "numerics/derivative.h"
#include "numerics/integral.h"
#include "numerics/roots.h"
#include "platform/checked_arithmetic.h"
#include "platform/traps.h"
#include "spline/spline_fit.h"

namespace morvane {
namespace {

using internal::CheckedArithmetic;
using internal::NaturalSpline;

// The spline of `fit`, which must be solved and cover all of `x_values`.
NaturalSpline SplineCovering(const internal::SplineFit& fit,
                             std::initializer_list<double> x_values) {
  const NaturalSpline spline = fit.Spline();
  for (const double x : x_values) {
    if (!spline.Covers(x)) throw Error(mrvErrorSplineRange);
  }
  return spline;
}

internal::Function AsFunction(const NaturalSpline& spline) {
  return [&spline](double x) { return internal::TryEvaluateSpline(spline, x); };
}

// Ridders' step goes with x, not with the spacing of the knots. Far from 0, as with time stamps, it
// strides over knots, and very near 0 it drowns in rounding.
bool RiddersStepSuits(double x, double interval_width) {
  constexpr double kSmallestShare = 1e-10;
  constexpr double kLargestShare = 1e-2;
  const double step = std::abs(internal::RiddersFirstStep(x));
  return step >= kSmallestShare * interval_width && step <= kLargestShare * interval_width;
}

// The interval that holds `x`, an inner knot belonging to the one that it ends.
std::size_t IntervalEndingAt(const NaturalSpline& spline, double x) {
  return static_cast<std::size_t>(std::lower_bound(spline.x.begin() + 1, spline.x.end(), x) -
                                  spline.x.begin() - 1);
}

double SlopeOf(const CubicInformation& cubic, double x) {
  const CheckedArithmetic arithmetic;
  const double t = x - cubic.LowerBound();
  return arithmetic.Check((3 * cubic.a() * t + 2 * cubic.b()) * t + cubic.c());
}

}  // namespace

std::int32_t CubicSpline::NumObservations() const {
  return static_cast<std::int32_t>(fit().ObservedX().size());
}

std::int32_t CubicSpline::NumIntervals() const {
  return static_cast<std::int32_t>(fit().Spline().intervals());
}

std::shared_ptr<CubicInformation> CubicSpline::GetCubicByInterval(std::int32_t interval) const {
  if (interval > NumIntervals() || interval < 1) throw Error(mrvErrorSplineRange);
  return internal::WrapFailures([&] {
    const CheckedArithmetic arithmetic;
    const NaturalSpline spline = fit().Spline();
    const auto left = static_cast<std::size_t>(interval - 1);
    const double width = spline.Width(left);
    const double chord_slope = (spline.y[left + 1] - spline.y[left]) / width;
    const double at_left = spline.second_derivatives[left];
    const double at_right = spline.second_derivatives[left + 1];

    CubicInformation cubic;
    cubic.a_ = arithmetic.Check((at_right - at_left) / (width * 6));
    cubic.b_ = at_left / 2;
    cubic.c_ = arithmetic.Check(chord_slope - (2 * width * at_left + width * at_right) / 6);
    cubic.d_ = spline.y[left];
    cubic.lower_bound_ = spline.x[left];
    cubic.upper_bound_ = spline.x[left + 1];
    cubic.interval_ = interval;
    return std::make_shared<CubicInformation>(cubic);
  });
}

std::shared_ptr<CubicInformation> CubicSpline::GetCubicByValue(double x_value) const {
  const CheckedArithmetic arithmetic;
  const std::size_t interval = IntervalEndingAt(SplineCovering(fit(), {x_value}), x_value);
  return GetCubicByInterval(static_cast<std::int32_t>(interval + 1));
}

double CubicSpline::PredictValue(double x_value) const {
  const CheckedArithmetic arithmetic;
  const auto value = internal::TryEvaluateSpline(SplineCovering(fit(), {x_value}), x_value);
  if (!value) throw Error(mrvErrorEvaluation);
  return *value;
}

std::vector<double> CubicSpline::PredictArray(ArrayView<const double> x_values) const {
  const NaturalSpline spline = fit().Spline();
  return internal::MapFailure(SubscriptRangeError, mrvErrorArraySizeExceeded, [&] {
    std::vector<double> values = internal::ReadVector(x_values);
    if (values.empty()) throw Error(mrvErrorArraySizeExceeded);
    internal::EvaluateSplineInPlace(spline, values);
    return values;
  });
}

// Converts as it goes, so that the first bad element decides the error.
Variant CubicSpline::PredictArrayAlt(const Variant& x_values) const {
  const CheckedArithmetic arithmetic;
  if (!IsSolved()) throw Error(mrvErrorNotSolved);
  return internal::MapFailure(SubscriptRangeError, mrvErrorArraySizeExceeded, [&] {
    const ArrayView<const Variant> elements = x_values.AsArray();
    std::vector<double> values;
    for (std::int64_t i = 0; i <= elements.bounds(0).upper; ++i) {
      values.push_back(PredictValue(elements(i).ToDouble()));
    }
    if (values.empty()) throw Error(mrvErrorArraySizeExceeded);
    return Variant(values);
  });
}

double CubicSpline::CalculateDerivative(double x_value) const {
  const CheckedArithmetic arithmetic;
  const NaturalSpline spline = SplineCovering(fit(), {x_value});
  if (!RiddersStepSuits(x_value, spline.Width(internal::FindInterval(spline, x_value)))) {
    return internal::ReportFailuresAs(mrvErrorDerivative,
                                      [&] { return SlopeOf(*GetCubicByValue(x_value), x_value); });
  }
  const auto slope = internal::EstimateDerivative(AsFunction(spline), x_value);
  if (!slope) throw Error(mrvErrorDerivative);
  return *slope;
}

double CubicSpline::CalculateIntegral(double x_lower_bound, double x_upper_bound) const {
  const CheckedArithmetic arithmetic;
  const NaturalSpline spline = SplineCovering(fit(), {x_lower_bound, x_upper_bound});
  // Romberg's extrapolation across a knot, where the third derivative jumps, settles on a wrong
  // value. Within an interval the spline is one cubic, which five stages integrate exactly. Its
  // integral there may all but vanish, so the error is measured against that of |S|. The points
  // are placed by their distance from the lower bound, which keeps the width that x gives, and
  // the cubic is evaluated at their offset from the interval's left knot. Far from 0 the grid of x
  // is coarse beside a narrow interval, and rounding the points to it would add up over many
  // intervals.
  const double left = std::min(x_lower_bound, x_upper_bound);
  const double right = std::max(x_lower_bound, x_upper_bound);
  const std::size_t first = internal::FindInterval(spline, left);
  const std::size_t last = std::max(first, IntervalEndingAt(spline, right));
  return internal::ReportFailuresAs(mrvErrorIntegral, [&] {
    double sum = 0;
    for (std::size_t interval = first; interval <= last; ++interval) {
      const double knot = spline.x[interval];
      const double lower = std::max(left, knot);
      // Two references fit in the function's own storage, where a third would be allocated for each
      // interval: a twentieth of the time over a million knots.
      const struct {
        std::size_t interval;
        double offset;
      } start{interval, lower - knot};
      const auto at_distance = [&spline, &start](double distance) {
        return internal::TryEvaluateAtOffset(spline, start.interval, start.offset + distance);
      };
      sum += internal::IntegrateRomberg(
          at_distance, 0, std::min(right, spline.x[interval + 1]) - lower,
          internal::ErrorRelativeTo::kIntegralOfMagnitude, internal::Abscissae::kFromIndex);
    }
    return arithmetic.Check(x_lower_bound <= x_upper_bound ? sum : -sum);
  });
}

std::vector<double> CubicSpline::CalculateRoots(double y_value, double x_lower_bound,
                                                double x_upper_bound,
                                                std::int32_t num_intervals) const {
  const CheckedArithmetic arithmetic;
  const NaturalSpline spline = SplineCovering(fit(), {x_lower_bound, x_upper_bound});
  internal::CheckNumIntervals(num_intervals);
  if (std::isnan(y_value)) throw Error(mrvErrorInvalidArgument);
  return internal::FindRoots(AsFunction(spline), x_lower_bound, x_upper_bound, num_intervals,
                             y_value);
}

Variant CubicSpline::CalculateRootsAlt(double y_value, double x_lower_bound, double x_upper_bound,
                                       std::int32_t num_intervals) const {
  return internal::RootsAsVariant(
      CalculateRoots(y_value, x_lower_bound, x_upper_bound, num_intervals));
}

}  // namespace morvane
