#pragma once

#include <string>

#include "report/tessaly_file.h"
#include "spline/spline_fit.h"

namespace morvane::internal {

// The text of the solution log; empty before the first fit.
std::string SplineLogText(const SplineFit& fit);

// Throws mrvErrorNotSolved, mrvErrorTSLVersion or mrvErrorFileWrite.
void WriteSplineTessalyFile(const std::string& path, TessalyVersion version, const SplineFit& fit);

}  // namespace morvane::internal
