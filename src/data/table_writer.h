#pragma once

#include <string>
#include <vector>

#include "morvane/data_series.h"

namespace morvane::internal {

struct TableOptions {
  bool names = false;      // start with a line of the names
  bool formatted = false;  // use the display patterns of the series that have one
  bool append = false;
};

// Writes series of equal length side by side, as docs/data-files.md describes. Every failure throws
// mrvErrorFileWrite.
void WriteTable(const std::string& path, const std::vector<const DataSeries*>& series,
                const TableOptions& options);

}  // namespace morvane::internal
