/*
 * Fixes what SortValues and SortPairs return, down to the arrangement of equal values and the
 * place of NaNs. SortedPositions makes the arrangement visible by sorting the positions 0, 1, 2
 * and so on as companions of the values. What comes back tells where each sorted value stood
 * before.
 */
#include "numerics/sorting.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <vector>

namespace morvane::internal {
namespace {

using testing::ElementsAre;

std::vector<std::int32_t> SortedPositions(std::vector<double> values, SortOrder order) {
  std::vector<std::int32_t> positions(values.size());
  std::iota(positions.begin(), positions.end(), 0);
  SortPairs(values, positions, order);
  return positions;
}

// The longest input would keep a quadratic sort busy for minutes.
TEST(Sorting, SortsEveryShapeInBothOrders) {
  // In turn: rising, all equal, rising then falling, and scattered with repeats, as the last shape
  // starts again after 1009 elements.
  const std::function<int(int, int)> shapes[] = {
      [](int i, int) { return i; },
      [](int, int) { return 1; },
      [](int i, int count) { return std::min(i, count - i); },
      [](int i, int) { return i * 997 % 1009; },
  };
  for (const int count : {0, 1, 7, 8, 9, 500'000}) {
    for (const auto& shape : shapes) {
      std::vector<double> ascending;
      for (int i = 0; i < count; ++i) ascending.push_back(shape(i, count));
      std::vector<double> descending = ascending;
      std::vector<double> expected = ascending;
      std::ranges::sort(expected);
      SortValues(ascending, SortOrder::kAscending);
      SortValues(descending, SortOrder::kDescending);
      EXPECT_TRUE(ascending == expected) << count;
      // Equal numbers cannot be told apart here, so the descending result must be the ascending
      // one read backward. That does not hold for companions, as the next test shows.
      EXPECT_TRUE(std::equal(descending.begin(), descending.end(), expected.rbegin())) << count;
    }
  }
}

TEST(Sorting, EqualValuesComeOutInAFixedOrder) {
  for (const SortOrder order : {SortOrder::kAscending, SortOrder::kDescending}) {
    EXPECT_THAT(SortedPositions(std::vector(7, 1.0), order), ElementsAre(0, 1, 2, 3, 4, 5, 6));
    // Seven equal values keep their order but eight do not: the sort is not stable, and callers
    // get exactly this arrangement. A change of algorithm that still sorts correctly would fail
    // here.
    EXPECT_THAT(SortedPositions(std::vector(8, 1.0), order), ElementsAre(0, 5, 6, 3, 4, 1, 2, 7));
  }
  std::vector<double> values;
  // The values repeat as 0, 1, 1, 2, 2, 1, 1, so thirty elements hold long runs of equals.
  for (int i = 0; i < 30; ++i) values.push_back(i * i % 7 % 3);
  EXPECT_THAT(SortedPositions(values, SortOrder::kAscending),
              ElementsAre(0, 14, 7, 21, 28, 19, 20, 16, 22, 23, 26, 27, 1, 15, 13, 12, 2, 5, 6, 8,
                          9, 29, 4, 11, 3, 25, 18, 24, 17, 10));
  EXPECT_THAT(SortedPositions(values, SortOrder::kDescending),
              ElementsAre(18, 25, 11, 10, 17, 24, 3, 4, 19, 20, 26, 27, 22, 23, 29, 15, 16, 1, 6, 2,
                          5, 8, 9, 12, 13, 14, 7, 21, 28, 0));
}

TEST(Sorting, NansGoLastWithTheirCompanions) {
  const std::vector<double> values = {NAN, 9, 3, 8, 1, NAN, 7, 2, 6, 4, 5};
  // The NaNs stand at positions 0 and 5, and either may come first. They go last in descending
  // order too, which is therefore not the ascending order reversed.
  const auto nan = testing::AnyOf(0, 5);
  EXPECT_THAT(SortedPositions(values, SortOrder::kAscending),
              ElementsAre(4, 7, 2, 9, 10, 8, 6, 3, 1, nan, nan));
  EXPECT_THAT(SortedPositions(values, SortOrder::kDescending),
              ElementsAre(1, 3, 6, 8, 10, 9, 2, 7, 4, nan, nan));
}

}  // namespace
}  // namespace morvane::internal
