/*
 * Translates the sorting and pruning enumerations into a sort order or into one mark per
 * observation. The switches have no default, so a value outside the enumeration falls through to
 * the throw.
 */
#include "data/selection.h"

#include <functional>

#include "platform/checked_arithmetic.h"

namespace morvane::internal {

SortOrder ToSortOrder(SortTypeEnum direction) {
  switch (direction) {
    case mrvSortAscending:
      return SortOrder::kAscending;
    case mrvSortDescending:
      return SortOrder::kDescending;
  }
  throw Error(mrvErrorInvalidArgument);
}

std::vector<bool> MarkRelated(std::span<const double> observations, LogicalTypeEnum relation,
                              double value) {
  const CheckedArithmetic arithmetic;
  // Takes the comparison as a parameter so that one loop serves all relations. The observation is
  // the left operand: for 1, 5, 9 and the value 5, less-than marks only the first.
  const auto mark = [&](auto holds) {
    std::vector<bool> marks(observations.size());
    for (std::size_t i = 0; i < marks.size(); ++i) marks[i] = holds(observations[i], value);
    return marks;
  };
  switch (relation) {
    case mrvLogicalLessThan:
      return mark(std::less());
    case mrvLogicalLessThanOrEqualTo:
      return mark(std::less_equal());
    case mrvLogicalEqualTo:
      return mark(std::equal_to());
    case mrvLogicalGreaterThan:
      return mark(std::greater());
    case mrvLogicalGreaterThanOrEqualTo:
      return mark(std::greater_equal());
  }
  throw Error(mrvErrorInvalidArgument);
}

}  // namespace morvane::internal
