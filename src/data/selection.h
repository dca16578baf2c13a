#pragma once

#include <span>
#include <vector>

#include "morvane/data_series.h"
#include "numerics/sorting.h"

// What the arguments of sorting and pruning mean. An unknown enumeration value throws
// mrvErrorInvalidArgument.
namespace morvane::internal {

SortOrder ToSortOrder(SortTypeEnum direction);

// For each observation, whether it stands in `relation` to `value`. A NaN stands in none.
std::vector<bool> MarkRelated(std::span<const double> observations, LogicalTypeEnum relation,
                              double value);

}  // namespace morvane::internal
