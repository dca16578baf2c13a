#pragma once

#include <vector>

namespace morvane::internal {

// Among equal extremes the first observation counts.
struct VariableSummary {
  double min = 0;
  double max = 0;
  double mean = 0;
  double std_dev = 0;
  double at_y_min = 0;  // this variable where y is smallest
  double at_y_max = 0;
  double y_at_min = 0;  // y where this variable is smallest
  double y_at_max = 0;
};

// The statistics of a fit's data, which model text may name and the Tessaly file carries.
struct DataSummary {
  std::vector<VariableSummary> x;
  double y_min = 0;
  double y_max = 0;
  double y_mean = 0;
  double y_std_dev = 0;
};

}  // namespace morvane::internal
