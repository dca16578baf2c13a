#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "model/data_summary.h"
#include "model/model.h"

namespace morvane::internal {

// A statistic of the data that model text names, such as xmean or yatx2min.
struct DataStatistic {
  // Throws when the summary lacks the variable.
  double (*read)(const DataSummary& summary, std::size_t variable) = nullptr;
  std::size_t variable = 0;

  double ValueIn(const DataSummary& summary) const;
};

// `name` is in lower case.
std::optional<DataStatistic> FindDataStatistic(std::string_view name, Dialect dialect);

}  // namespace morvane::internal
