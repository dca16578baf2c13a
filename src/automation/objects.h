#pragma once

#include <memory>

#include "automation/com.h"
#include "morvane/morvane.h"

namespace morvane::internal {

// The COM object of a library object: the one that the host holds already, or a new one.
ComPtr<_CubicInformation> ToHost(std::shared_ptr<CubicInformation> native);
ComPtr<_CubicSpline> ToHost(std::shared_ptr<CubicSpline> native);
ComPtr<_DataCollection> ToHost(std::shared_ptr<DataCollection> native);
ComPtr<_DataSeries> ToHost(std::shared_ptr<DataSeries> native);
ComPtr<_GlobalConstants> ToHost(std::shared_ptr<GlobalConstants> native);
ComPtr<_ModelDefinition> ToHost(std::shared_ptr<ModelDefinition> native);
ComPtr<_MultipleNonlinearRegression> ToHost(std::shared_ptr<MultipleNonlinearRegression> native);
ComPtr<_NonlinearRegression> ToHost(std::shared_ptr<NonlinearRegression> native);
ComPtr<_RegressionParameter> ToHost(std::shared_ptr<RegressionParameter> native);
ComPtr<_RegressionParameters> ToHost(std::shared_ptr<RegressionParameters> native);

}  // namespace morvane::internal
