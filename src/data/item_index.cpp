/*
 * Turns a one-based index into a checked zero-based position.
 */
#include "data/item_index.h"

#include <cmath>

#include "platform/checked_arithmetic.h"

namespace morvane::internal {

std::size_t PositionOf(const Variant& index, std::size_t count) {
  const CheckedArithmetic arithmetic;
  const double position = std::nearbyint(index.ToDouble());
  // Negated so that NaN fails too. An index of 2.5 rounds to 2 and gives 1.
  if (!(position >= 1 && position <= static_cast<double>(count))) throw Error(SubscriptRangeError);
  return static_cast<std::size_t>(position) - 1;
}

}  // namespace morvane::internal
