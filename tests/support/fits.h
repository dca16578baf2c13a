#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "morvane/morvane.h"
#include "support/scratch_file.h"

namespace morvane {

// Five points whose regression line is easy to work by hand: y = 0.6 x + 2.2, with the residuals
// -0.8, 0.6, 1, -0.6 and -0.2.
inline const std::vector<double> kLineX = {1, 2, 3, 4, 5};
inline const std::vector<double> kLineY = {2, 4, 5, 4, 5};

inline NonlinearRegression Defined(const std::string& model) {
  NonlinearRegression fit;
  fit.DefineUserModel(model);
  return fit;
}

inline NonlinearRegression FittedLine() {
  NonlinearRegression fit = Defined("a*x+b");
  fit.Fit(kLineX, kLineY);
  return fit;
}

inline Array<double> Table(const std::vector<std::vector<double>>& columns) {
  Array<double> table(columns[0].size(), columns.size());
  auto element = table.begin();
  for (const auto& column : columns) element = std::copy(column.begin(), column.end(), element);
  return table;
}

// y = x1^2 + 2 x2, exactly.
inline const Array<double> kSurfaceX = Table({{1, 2, 3, 4}, {1, 0, 2, 5}});
inline const std::vector<double> kSurfaceY = {3, 4, 13, 26};

inline MultipleNonlinearRegression FittedSurface() {
  MultipleNonlinearRegression fit;
  fit.DefineUserModel("a*x1^2+b*x2");
  fit.Fit(kSurfaceX, kSurfaceY);
  return fit;
}

inline RegressionParameter& ParameterOf(const Regression& fit, const Variant& index) {
  return *fit.RegressionParameters()->Item(index);
}

inline void Hold(const Regression& fit, const Variant& index, double value) {
  ParameterOf(fit, index).SetInitialEstimate(value);
  ParameterOf(fit, index).SetInitialEstimateType(mrvEstimateConstant);
}

inline std::string LogOf(const Regression& fit) {
  const ScratchFile file;
  fit.SaveLog(file.path());
  return file.Read();
}

}  // namespace morvane
