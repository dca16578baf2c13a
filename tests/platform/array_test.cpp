/*
 * Checks how Array and ArrayView map subscripts to elements and which errors bad subscripts,
 * missing storage and excessive sizes raise.
 */
#include "morvane/array.h"

#include <gtest/gtest.h>

#include <vector>

#include "morvane/variant.h"
#include "support/errors.h"

namespace morvane {
namespace {

TEST(ArrayView, TellsNoStorageFromNoElements) {
  EXPECT_FALSE(ArrayView<const double>().has_storage());
  EXPECT_FALSE(ArrayView<const double>(Array<double>()).has_storage());
  EXPECT_ERROR(ArrayView<const double>().bounds(0), SubscriptRangeError);

  // An empty vector still counts as storage: its bounds can be asked for and end at -1, below the
  // first subscript.
  const std::vector<double> none;
  EXPECT_TRUE(ArrayView<const double>(none).has_storage());
  EXPECT_EQ(ArrayView<const double>(none).bounds(0).upper, -1);
}

TEST(ArrayView, FollowsBoundsAndStrides) {
  const double elements[] = {1, 2, 3, 4, 5, 6};
  const Bounds bounds[] = {{-1, 0}, {1, 3}};
  const ArrayView<const double> by_columns(elements, bounds);
  // The first subscript varies fastest: (-1, 2) is 0 + 1 * 2 elements from the start, where the 3
  // is.
  EXPECT_EQ(by_columns(-1, 2), 3);
  EXPECT_ERROR(by_columns(0, 0), SubscriptRangeError);
  EXPECT_ERROR(by_columns(0), SubscriptRangeError);

  const std::ptrdiff_t strides[] = {3, 1};
  // With strides of 3 and 1, (0, 2) is 1 * 3 + 1 * 1 = 4 elements from the start.
  EXPECT_EQ(ArrayView<const double>(elements, bounds, strides)(0, 2), 5);
}

TEST(Array, KeepsItsShapeInAViewAndInAVariant) {
  Array<double> table(2, 3);
  table(1, 2) = 7;
  EXPECT_EQ(ArrayView<const double>(table)(1, 2), 7);
  EXPECT_ERROR(table(2, 0), SubscriptRangeError);
  // Five dimensions of 2^30 + 1 elements overflow a 64-bit count, which must be noticed before
  // anything is allocated.
  EXPECT_ERROR(Array<double>(std::vector<Bounds>(5, {0, 1 << 30})), OutOfMemoryError);
}

}  // namespace
}  // namespace morvane
