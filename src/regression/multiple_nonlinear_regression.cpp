/*
 * Implements the regression of several variables on top of the shared Regression state. Each
 * calculation builds a FittedModel first, which fails if there is no accepted solution, then
 * checks its arguments and copies the point before it evaluates. The Alt methods take their arrays
 * from a Variant; those for derivatives and roots convert the elements and pass them to the plain
 * method. The order of the checks decides which error the host sees when several things are wrong.
 */
#include "morvane/multiple_nonlinear_regression.h"

#include <algorithm>
#include <utility>

#include "data/array_input.h"
#include "numerics/roots.h"
#include "platform/traps.h"
#include "regression/external_handlers.h"
#include "regression/fitted_model.h"
#include "regression/regression_state.h"

namespace morvane {
namespace {

using internal::FittedModel;
using internal::ReadVector;

// Indexes count from 0: with 3 variables 0 to 2 pass, while -1 and 3 throw. The comparison takes
// the signed index and the unsigned count as they are, without a conversion that would distort a
// negative index.
std::size_t CheckVariable(const FittedModel& model, std::int32_t x_index) {
  if (x_index < 0 || std::cmp_greater_equal(x_index, model.num_variables())) {
    throw Error(mrvErrorInvalidArgument);
  }
  return static_cast<std::size_t>(x_index);
}

// The elements are read in order, so that of an element that does not convert and a missing one the
// first is reported.
template <typename T>
double PredictAt(FittedModel& model, ArrayView<const T> x_values) {
  // Only the reading of the point runs inside MapFailure, so errors of the prediction itself keep
  // their own codes.
  return model.PredictValue(
      internal::MapFailure(SubscriptRangeError, mrvErrorSubscriptOutOfRange, [&] {
        const std::size_t num_variables = model.num_variables();
        // Reads no more elements than the model has variables, so surplus ones are neither
        // converted nor reported. With 3 variables and an array of 2 whose second element is bad,
        // the conversion error is thrown here, before the shortage is noticed.
        std::vector<double> point =
            ReadVector(x_values, std::min(internal::CountOf(x_values), num_variables));
        if (point.size() < num_variables) throw Error(SubscriptRangeError);
        return point;
      }));
}

}  // namespace

// The dialect is fixed here and makes the shared code read x as a table with a column for each
// variable.
MultipleNonlinearRegression::MultipleNonlinearRegression()
    : Regression(std::make_shared<internal::RegressionState>(internal::Dialect::kMultiVariable)) {}

void MultipleNonlinearRegression::DefineExternalModel(std::int32_t num_independent_vars,
                                                      ArrayView<const std::string> parameters,
                                                      bool external_derivatives) {
  state_->DefineExternalModel(num_independent_vars, parameters, external_derivatives);
}

void MultipleNonlinearRegression::DefineExternalModelAlt(std::int32_t num_independent_vars,
                                                         const Variant& parameters,
                                                         bool external_derivatives) {
  state_->DefineExternalModel(num_independent_vars, parameters, external_derivatives);
}

// Handlers are kept in the state and not in the model definition. They serve the fit and also
// later predictions, as FittedModel passes the same events to its evaluator.
void MultipleNonlinearRegression::OnEvaluateExternal(EvaluateHandler handler) {
  internal::Connect(state_->external_events.evaluate, std::move(handler));
}

void MultipleNonlinearRegression::OnEvaluateExternalAlt(EvaluateAltHandler handler) {
  internal::Connect(state_->external_events.evaluate_alt, std::move(handler));
}

void MultipleNonlinearRegression::OnDerivativeExternal(DerivativeHandler handler) {
  internal::Connect(state_->external_events.derivative, std::move(handler));
}

void MultipleNonlinearRegression::OnDerivativeExternalAlt(DerivativeAltHandler handler) {
  internal::Connect(state_->external_events.derivative_alt, std::move(handler));
}

double MultipleNonlinearRegression::PredictValue(ArrayView<const double> x_values) const {
  FittedModel model(state_);
  return PredictAt(model, x_values);
}

double MultipleNonlinearRegression::PredictValueAlt(const Variant& x_values) const {
  // Built before the Variant is looked at, so a missing solution is reported ahead of a bad
  // argument.
  FittedModel model(state_);
  return PredictAt<Variant>(model, x_values.AsArray());
}

double MultipleNonlinearRegression::CalculateDerivative(ArrayView<const double> x_values,
                                                        std::int32_t x_index) const {
  FittedModel model(state_);
  if (!x_values.has_storage()) throw Error(mrvErrorInvalidArgument);
  const std::size_t variable = CheckVariable(model, x_index);
  // A private copy, because the derivative moves one element of the point while it works. Failures
  // in reading it go through ReportFailuresAs with the code for derivatives.
  std::vector<double> point = internal::ReportFailuresAs(
      mrvErrorDerivative, [&] { return ReadVector(x_values, model.num_variables()); });
  return model.CalculateDerivative(point, variable);
}

double MultipleNonlinearRegression::CalculateDerivativeAlt(const Variant& x_values,
                                                           std::int32_t x_index) const {
  // Serves only the checks here; the plain method called at the end builds its own.
  const FittedModel model(state_);
  const ArrayView<const Variant> point = x_values.AsArray();
  if (!point.has_storage()) throw Error(mrvErrorInvalidArgument);
  // The index is checked before any element is converted, so a bad index is reported ahead of a
  // bad element. The result is not needed, as the plain method checks again.
  CheckVariable(model, x_index);
  return CalculateDerivative(ReadVector(point), x_index);
}

std::vector<double> MultipleNonlinearRegression::CalculateRoots(
    double y_value, ArrayView<const double> x_values, std::int32_t x_index, double x_lower_bound,
    double x_upper_bound, std::int32_t num_intervals) const {
  FittedModel model(state_);
  internal::CheckNumIntervals(num_intervals);
  const std::size_t variable = CheckVariable(model, x_index);
  // The element at x_index must be present although its value plays no part: the search replaces
  // it with each trial x, and the other elements hold their values.
  std::vector<double> point = ReadVector(x_values, model.num_variables());
  return model.CalculateRoots(y_value, point, variable, x_lower_bound, x_upper_bound,
                              num_intervals);
}

Variant MultipleNonlinearRegression::CalculateRootsAlt(double y_value, const Variant& x_values,
                                                       std::int32_t x_index, double x_lower_bound,
                                                       double x_upper_bound,
                                                       std::int32_t num_intervals) const {
  // Called for its error alone, so that a missing solution is reported before the Variant is
  // unpacked.
  state_->AcceptedSolution();
  const ArrayView<const Variant> point = x_values.AsArray();
  // Repeated from the plain method in order to come before the conversion of the elements. The
  // index, in contrast, is checked only afterwards, in CalculateRoots.
  internal::CheckNumIntervals(num_intervals);
  return internal::RootsAsVariant(CalculateRoots(y_value, ReadVector(point), x_index, x_lower_bound,
                                                 x_upper_bound, num_intervals));
}

}  // namespace morvane
