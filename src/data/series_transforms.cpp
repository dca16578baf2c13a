/*
 * Sorts, prunes and recalculates the observations of a series. The arithmetic changes compute a
 * complete new vector with Mapped and hand it to Store, so a value that cannot be calculated
 * leaves the old observations in place. Sorting works directly on the stored vector.
 */
#include <cmath>

#include "data/selection.h"
#include "morvane/data_series.h"
#include "numerics/elementary.h"
#include "platform/checked_arithmetic.h"
#include "platform/traps.h"

namespace morvane {
namespace {

// `function` of each value. Throws mrvErrorGeneral when one of them fails.
template <typename Function>
std::vector<double> Mapped(const std::vector<double>& values, Function function) {
  return internal::WrapFailures([&] {
    const internal::CheckedArithmetic arithmetic;
    std::vector<double> results = values;
    for (double& result : results) {
      result = function(result);
      // Only infinities and NaN are checked inside the loop; the call after it covers the loop as
      // a whole.
      if (!std::isfinite(result)) arithmetic.Check(result);
    }
    arithmetic.Check();
    return results;
  });
}

// Only the quotient may fail, so the square is avoided where it would leave the range of a double.
double InverseSquare(double x) {
  constexpr double kLargestToSquare = 1e150;
  // Between 1e-150 and 1e150 the square stays within 1e-300 and 1e300. Outside, dividing twice
  // avoids it: for 1e200 the square would overflow, while the quotient just becomes 0. For x = 0
  // the division itself fails.
  const bool can_square = std::abs(x) <= kLargestToSquare && std::abs(x) >= 1 / kLargestToSquare;
  return can_square ? 1 / (x * x) : 1 / x / x;
}

std::vector<double> Transformed(const std::vector<double>& values,
                                TransformTypeEnum transformation) {
  switch (transformation) {
    case mrvTransformSquare:
      return Mapped(values, internal::Square);
    case mrvTransformSquareRoot:
      return Mapped(values, internal::Sqrt);
    case mrvTransformNaturalLog:
      return Mapped(values, internal::Log);
    case mrvTransformInvert:
      return Mapped(values, [](double x) { return 1 / x; });
    case mrvTransformInvertSquare:
      return Mapped(values, InverseSquare);
    case mrvTransformInvertSquareRoot:
      // The root is taken first, so 4 gives 1 / 2 = 0.5, and 0 fails in the division.
      return Mapped(values, [](double x) { return 1 / internal::Sqrt(x); });
    case mrvTransformInvertNaturalLog:
      return Mapped(values, [](double x) { return 1 / internal::Log(x); });
  }
  throw Error(mrvErrorInvalidArgument);
}

}  // namespace

void DataSeries::Sort(SortTypeEnum sort_direction) {
  RequireWritable();
  // Nothing to reorder. The direction is not looked at either, so an unknown one throws only from
  // two observations on.
  if (observations_.size() < 2) return;
  const internal::SortOrder order = internal::ToSortOrder(sort_direction);
  const internal::CheckedArithmetic arithmetic;
  internal::WrapFailures([&] { internal::SortValues(observations_, order); });
}

void DataSeries::Prune(double value, LogicalTypeEnum logical_operator) {
  RequireWritable();
  // Removes the observations for which the relation holds: pruning 3, 5, 8 with less-than 5 leaves
  // 5, 8. The marks are complete before anything is removed, so an unknown operator changes
  // nothing.
  internal::PassOwnCodes(
      [&] { RemoveMarked(internal::MarkRelated(observations_, logical_operator, value)); });
}

void DataSeries::Transform(TransformTypeEnum transformation) {
  RequireWritable();
  // An empty series returns before the transformation is examined, so even an unknown one passes
  // here.
  if (observations_.empty()) return;
  Store(Transformed(observations_, transformation), /*append=*/false);
}

void DataSeries::Translate(double factor) {
  RequireWritable();
  // The factor is added, not multiplied: 2 turns 1, 4 into 3, 6.
  Store(Mapped(observations_, [=](double x) { return factor + x; }), /*append=*/false);
}

void DataSeries::Multiply(double factor) {
  RequireWritable();
  Store(Mapped(observations_, [=](double x) { return factor * x; }), /*append=*/false);
}

}  // namespace morvane
