/*
 * Keeps one parameter's starting estimate and turns its solved standard error into the half-width
 * of a confidence interval. Either setter marks the estimate as the host's, even when the value is
 * the default one, and SetDefaultEstimate takes the mark away. ParameterList reads that mark.
 */
#include "morvane/regression_parameter.h"

#include "numerics/beta.h"
#include "platform/checked_arithmetic.h"
#include "platform/traps.h"

namespace morvane {

void RegressionParameter::SetInitialEstimate(double value) {
  initial_estimate_ = value;
  is_user_estimate_ = true;
}

void RegressionParameter::SetInitialEstimateType(EstimateTypeEnum type) {
  if (type != mrvEstimateConstant && type != mrvEstimateAdjust) {
    throw Error(mrvErrorInvalidPropertyValue);
  }
  estimate_type_ = type;
  is_user_estimate_ = true;
}

double RegressionParameter::CalculateCIDelta(double percent) const {
  // Comes first, so that an unsolved parameter is reported before a bad percentage.
  const Result& result = Solved();
  const internal::CheckedArithmetic arithmetic;
  // Put as a negation so that NaN is refused too.
  if (!(percent > 0 && percent <= 100)) throw Error(mrvErrorInvalidArgument);
  // At 95 percent the tail is (100 - 95) / 200 = 0.025 on each side.
  return internal::WrapFailures([&] {
    // The tail beyond t, rounded once from 50 percent on, where 1/2 + percent/200 would keep only
    // 1e-16 of it.
    const double t = internal::InverseStudentT((100 - percent) / 200, result.dof_error);
    return arithmetic.Check(result.standard_error * t);
  });
}

void RegressionParameter::SetDefaultEstimate() {
  initial_estimate_ = 1;
  estimate_type_ = mrvEstimateAdjust;
  is_user_estimate_ = false;
}

const RegressionParameter::Result& RegressionParameter::Solved() const {
  if (!result_) throw Error(mrvErrorNotSolved);
  return *result_;
}

}  // namespace morvane
