#pragma once

#include <cstdint>
#include <span>

// Quicksort in place, with median-of-three partitions and insertion for short segments. NaNs end up
// last in either order. Comparing a NaN may raise the invalid-operation flag.
namespace morvane::internal {

enum class SortOrder { kAscending, kDescending };

void SortValues(std::span<double> values, SortOrder order);

// Moves each of `companions`, which are as many, with its value. The sort is not stable, but equal
// values always come out in the same order: hosts see it in the rows of a sorted collection.
void SortPairs(std::span<double> values, std::span<std::int32_t> companions, SortOrder order);

}  // namespace morvane::internal
