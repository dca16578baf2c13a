/*
 * Implements the regression of one variable on top of the shared Regression state. Each
 * calculation builds a FittedModel for the length of the call, which fails if there is no accepted
 * solution, and presents the single x as a point of one element with variable index 0. Fitting and
 * array prediction come from the base class, which follows the dialect chosen in the constructor.
 */
#include "morvane/nonlinear_regression.h"

#include <utility>

#include "numerics/roots.h"
#include "regression/external_handlers.h"
#include "regression/fitted_model.h"
#include "regression/regression_state.h"

namespace morvane {

using internal::FittedModel;

// With this dialect x is read as a plain list of values and its result table has the key X instead
// of X1.
NonlinearRegression::NonlinearRegression()
    : Regression(std::make_shared<internal::RegressionState>(internal::Dialect::kSingleVariable)) {}

void NonlinearRegression::DefineExternalModel(ArrayView<const std::string> parameters,
                                              bool external_derivatives) {
  // The number of variables is not left to the host here; it must agree with the points of one
  // element used below.
  state_->DefineExternalModel(1, parameters, external_derivatives);
}

void NonlinearRegression::DefineExternalModelAlt(const Variant& parameters,
                                                 bool external_derivatives) {
  state_->DefineExternalModel(1, parameters, external_derivatives);
}

void NonlinearRegression::OnEvaluateExternal(EvaluateHandler handler) {
  internal::Connect(state_->external_events.evaluate, std::move(handler));
}

// The plain and the Alt handler have separate places in the state, so connecting one does not
// overwrite the other.
void NonlinearRegression::OnEvaluateExternalAlt(EvaluateAltHandler handler) {
  internal::Connect(state_->external_events.evaluate_alt, std::move(handler));
}

void NonlinearRegression::OnDerivativeExternal(DerivativeHandler handler) {
  internal::Connect(state_->external_events.derivative, std::move(handler));
}

void NonlinearRegression::OnDerivativeExternalAlt(DerivativeAltHandler handler) {
  internal::Connect(state_->external_events.derivative_alt, std::move(handler));
}

double NonlinearRegression::PredictValue(double x_value) const {
  return FittedModel(state_).PredictValue({&x_value, 1});
}

double NonlinearRegression::CalculateDerivative(double x_value) const {
  // The parameter itself serves as the point. The calculation writes trial values into it, which
  // the caller does not notice, as x_value is passed by value.
  return FittedModel(state_).CalculateDerivative({&x_value, 1}, 0);
}

std::vector<double> NonlinearRegression::CalculateRoots(double y_value, double x_lower_bound,
                                                        double x_upper_bound,
                                                        std::int32_t num_intervals) const {
  // Comes before the check of the intervals, so a missing solution is the first error reported.
  FittedModel model(state_);
  internal::CheckNumIntervals(num_intervals);
  // The initial 0 is never evaluated as such, because the search sets the element to each trial x
  // first.
  double point[1] = {};
  return model.CalculateRoots(y_value, point, 0, x_lower_bound, x_upper_bound, num_intervals);
}

Variant NonlinearRegression::CalculateRootsAlt(double y_value, double x_lower_bound,
                                               double x_upper_bound,
                                               std::int32_t num_intervals) const {
  // There is no array argument to convert, so all checks can be left to the plain method.
  return internal::RootsAsVariant(
      CalculateRoots(y_value, x_lower_bound, x_upper_bound, num_intervals));
}

double NonlinearRegression::CalculateIntegral(double x_lower_bound, double x_upper_bound) const {
  return FittedModel(state_).CalculateIntegral(x_lower_bound, x_upper_bound);
}

}  // namespace morvane
