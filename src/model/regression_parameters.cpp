/*
 * Finds parameters by the host's index, and reads the covariance that ParameterList::SetSolved
 * stored for them.
 */
#include "morvane/regression_parameters.h"

#include "data/item_index.h"
#include "platform/traps.h"

namespace morvane {

std::shared_ptr<RegressionParameter> RegressionParameters::Item(
    const Variant& parameter_index) const {
  return internal::ReportFailuresAs(
      mrvErrorInvalidKey, [&] { return items_[internal::FindItem(items_, parameter_index)]; });
}

void RegressionParameters::SetDefaultEstimates() {
  for (const auto& parameter : items_) parameter->SetDefaultEstimate();
}

double RegressionParameters::CalculateCovariance(const Variant& parameter_index1,
                                                 const Variant& parameter_index2) const {
  // Empty after SetUnsolved or ClearParameters. Tested first, so an unsolved model is reported
  // before a bad index.
  if (covariance_.empty()) throw Error(mrvErrorNotSolved);
  return internal::WrapFailures([&] {
    const std::size_t row = internal::FindItem(items_, parameter_index1);
    const std::size_t column = internal::FindItem(items_, parameter_index2);
    // Elements run column by column: of 3 parameters, row 1 and column 2 are at 2 * 3 + 1 = 7.
    return covariance_[column * items_.size() + row];
  });
}

}  // namespace morvane
