#include "spline/natural_spline.h"

#include <algorithm>
#include <array>

#include "morvane/error.h"
#include "numerics/elementary.h"
#include "platform/checked_arithmetic.h"

namespace morvane::internal {
namespace {

// How many values are searched for together, and how many intervals are tried before a search.
constexpr std::size_t kSearchBatch = 32;
constexpr std::size_t kNearbyIntervals = 8;

// The cubic of `interval` at a point `from_left` past its left knot and `to_right` short of its
// right one, both worked out in the coordinate in which the caller placed the point.
double EvaluateFromOffsets(const NaturalSpline& spline, std::size_t interval, double from_left,
                           double to_right) {
  const std::size_t left = interval;
  const std::size_t right = interval + 1;
  const double width = spline.Width(interval);
  const double left_weight = to_right / width;
  const double right_weight = from_left / width;
  const auto bend = [&](double weight, std::size_t knot) {
    return (Square(weight) * weight - weight) * spline.second_derivatives[knot];
  };
  const double chord = right_weight * spline.y[right] + left_weight * spline.y[left];
  return Square(width) * (bend(right_weight, right) + bend(left_weight, left)) / 6 + chord;
}

double EvaluateInInterval(const NaturalSpline& spline, std::size_t interval, double x) {
  return EvaluateFromOffsets(spline, interval, x - spline.x[interval], spline.x[interval + 1] - x);
}

// FindInterval for each value. The bisections advance side by side and without branches, so that
// their waits for memory overlap.
void SearchIntervals(const NaturalSpline& spline, std::span<const double> values,
                     std::span<std::size_t> intervals) {
  std::ranges::fill(intervals, 0);
  for (std::size_t candidates = spline.intervals(); candidates > 1;) {
    const std::size_t half = candidates / 2;
    for (std::size_t i = 0; i < values.size(); ++i) {
      intervals[i] += half * (spline.x[intervals[i] + half] <= values[i]);
    }
    candidates -= half;
  }
}

// Evaluates values for as long as each lies in `interval` or just after it, and moves `interval`
// along. Returns the rest.
std::span<double> EvaluateNearby(const NaturalSpline& spline, std::span<double> values,
                                 std::size_t& interval) {
  std::size_t done = 0;
  for (; done < values.size(); ++done) {
    const double x = values[done];
    const std::size_t limit = std::min(interval + kNearbyIntervals, spline.intervals());
    if (x < spline.x[interval] || x >= spline.x[limit]) break;
    while (spline.x[interval + 1] <= x) ++interval;
    values[done] = EvaluateInInterval(spline, interval, x);
  }
  return values.subspan(done);
}

// Evaluates the first batch of values, wherever they lie, and leaves `interval` at the last one's.
// Returns the rest.
std::span<double> EvaluateBatch(const NaturalSpline& spline, std::span<double> values,
                                std::size_t& interval) {
  const std::size_t count = std::min(values.size(), kSearchBatch);
  std::array<std::size_t, kSearchBatch> intervals;
  SearchIntervals(spline, values.first(count), std::span(intervals).first(count));
  for (std::size_t i = 0; i < count; ++i) {
    interval = intervals[i];
    values[i] = EvaluateInInterval(spline, interval, values[i]);
  }
  return values.subspan(count);
}

}  // namespace

// A continuous slope at the inner knots gives a tridiagonal system. It is diagonally dominant, so
// elimination needs no pivoting.
bool CalculateSecondDerivatives(std::span<const double> x, std::span<const double> y,
                                std::span<double> second_derivatives, std::span<double> scratch) {
  const CheckedArithmetic arithmetic;
  const std::size_t last = x.size() - 1;

  // Eliminate, until each unknown is a multiple of the next plus an offset.
  const std::span<double> multiples = scratch;
  const std::span<double> offsets = second_derivatives;
  double multiple = 0;
  double offset = 0;
  double left_slope = (y[1] - y[0]) / (x[1] - x[0]);
  for (std::size_t i = 1; i < last; ++i) {
    const double both_widths = x[i + 1] - x[i - 1];
    const double left_share = (x[i] - x[i - 1]) / both_widths;
    const double right_slope = (y[i + 1] - y[i]) / (x[i + 1] - x[i]);
    const double pivot = left_share * multiple + 2;
    multiple = (left_share - 1) / pivot;
    offset = ((right_slope - left_slope) * 6 / both_widths - left_share * offset) / pivot;
    multiples[i] = multiple;
    offsets[i] = offset;
    left_slope = right_slope;
  }

  double unknown = 0;
  for (std::size_t i = last - 1; i > 0; --i) {
    unknown = unknown * multiples[i] + offsets[i];
    second_derivatives[i] = unknown;
  }
  second_derivatives.front() = second_derivatives.back() = 0;
  return !arithmetic.Failed(unknown);
}

std::size_t FindInterval(const NaturalSpline& spline, double x) {
  std::size_t interval = 0;
  SearchIntervals(spline, {&x, 1}, {&interval, 1});
  return interval;
}

std::optional<double> TryEvaluateSpline(const NaturalSpline& spline, double x) {
  const CheckedArithmetic arithmetic;
  const double value = EvaluateInInterval(spline, FindInterval(spline, x), x);
  if (arithmetic.Failed(value)) return std::nullopt;
  return value;
}

std::optional<double> TryEvaluateAtOffset(const NaturalSpline& spline, std::size_t interval,
                                          double offset) {
  const CheckedArithmetic arithmetic;
  const double value =
      EvaluateFromOffsets(spline, interval, offset, spline.Width(interval) - offset);
  if (arithmetic.Failed(value)) return std::nullopt;
  return value;
}

bool CanEvaluateAtKnots(const NaturalSpline& spline) {
  // At a knot the weights are 0 and 1, so only the square of a width can overflow. The whole range
  // settles that for any ordinary data.
  CheckedArithmetic arithmetic;
  if (!arithmetic.Failed(Square(spline.x.back() - spline.x.front()))) return true;
  arithmetic.Reset();
  for (std::size_t interval = 0; interval < spline.intervals(); ++interval) {
    if (arithmetic.Failed(Square(spline.Width(interval)))) return false;
  }
  return true;
}

void EvaluateSplineInPlace(const NaturalSpline& spline, std::span<double> values) {
  CheckedArithmetic arithmetic;
  const auto outside = std::ranges::find_if(values, [&](double x) { return !spline.Covers(x); });
  arithmetic.Reset();  // Comparing a NaN is a fault, but not one of evaluation.

  std::size_t interval = 0;
  for (std::span<double> rest(values.begin(), outside); !rest.empty();) {
    rest = EvaluateNearby(spline, rest, interval);
    rest = EvaluateBatch(spline, rest, interval);
  }
  if (arithmetic.Failed()) throw Error(mrvErrorEvaluation);
  if (outside != values.end()) throw Error(mrvErrorSplineRange);
}

}  // namespace morvane::internal
