/*
 * Evaluates an accepted solution at points the host gives: single values, whole arrays,
 * derivatives, roots and integrals. The constructor takes hold of the state and its last fit and
 * builds an evaluator from them, and every later call uses that same fit. The numerical methods
 * see the model as a function of one variable, made by Along, which writes each trial value into
 * the caller's point. Arrays instead go through Predict in blocks of rows.
 */
#include "regression/fitted_model.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "data/array_input.h"
#include "numerics/derivative.h"
#include "numerics/integral.h"
#include "numerics/roots.h"
#include "platform/checked_arithmetic.h"
#include "platform/traps.h"

namespace morvane::internal {

// The members are initialized in the order of their declaration, so state_ is set when fit_ is
// read from it. AcceptedSolution throws if there is no solution to use, and must do so before fit_
// is dereferenced.
FittedModel::FittedModel(std::shared_ptr<const RegressionState> state)
    : state_(std::move(state)), fit_(state_->last_fit) {
  state_->AcceptedSolution();
  evaluator_ = MakeEvaluator(*fit_->start.model, fit_->start.summary, state_->external_events);
}

double FittedModel::PredictValue(std::span<const double> point) {
  const std::optional<double> value = evaluator_->EvaluateModel(point, parameters());
  if (!value) throw Error(mrvErrorEvaluation);
  return *value;
}

template <typename T>
std::vector<double> FittedModel::PredictArray(ArrayView<const T> x) {
  return MapFailure(SubscriptRangeError, mrvErrorArraySizeExceeded, [&] {
    const std::size_t count = CountOf(x);
    // The points are addressed from index 0, so an empty array or one whose bounds leave out 0 is
    // refused, and MapFailure turns the code into mrvErrorArraySizeExceeded.
    if (count == 0 || !x.bounds(0).contains(0)) throw Error(SubscriptRangeError);
    const bool is_table = state_->dialect == Dialect::kMultiVariable;
    std::vector<double> values;
    values.reserve(count);

    // One block is reused for all points, which bounds the memory for converted values. With
    // blocks of 4 rows, 10 points would take passes of 4, 4 and 2.
    Matrix block(std::min(count, kBlockRows), num_variables());
    while (values.size() < count) {
      const std::size_t rows = std::min(block.rows(), count - values.size());
      // Declared outside the try block, as the handler needs the number of complete rows.
      std::size_t row = 0;
      try {
        for (; row < rows; ++row) {
          // values holds one result for each point already done, so its size is the index of the
          // first point of this block.
          const auto index = static_cast<std::int64_t>(values.size() + row);
          for (std::size_t column = 0; column < block.columns(); ++column) {
            block(row, column) =
                ToDouble(is_table ? x(index, static_cast<std::int64_t>(column)) : x(index));
          }
        }
      } catch (const Error&) {
        // The points before a bad element are evaluated first, and their failure comes first.
        Predict(block.View().Rows(0, row), values);
        throw;
      }
      Predict(block.View().Rows(0, rows), values);
    }
    return values;
  });
}

template std::vector<double> FittedModel::PredictArray(ArrayView<const double>);
template std::vector<double> FittedModel::PredictArray(ArrayView<const Variant>);

double FittedModel::CalculateDerivative(std::span<double> point, std::size_t variable) {
  const CheckedArithmetic arithmetic;
  // Copied first, because the function below overwrites point[variable] with each trial value.
  const double x = point[variable];
  const Function function = Along(point, variable);
  const std::optional<double> derivative = EstimateDerivative(function, x);
  if (!derivative) throw Error(mrvErrorDerivative);

  // An x that is 0 but for rounding, such as 0.1 + 0.2 - 0.3, needs a step on the scale of the
  // data.
  constexpr double kNearZero = 1e-6;
  const VariableSummary& data = fit_->start.summary.x[variable];
  // The largest magnitude in the data, but at most 1. Data from -0.2 to 0.05 give 0.2 and a
  // threshold of 2e-7; data from 0 to 500 give 1 and a threshold of 1e-6.
  const double scale = std::min(std::max(std::abs(data.min), std::abs(data.max)), 1.0);
  // An exact 0 keeps the first estimate, as does an x that is not small beside the data.
  if (x == 0 || std::abs(x) >= kNearZero * scale) return *derivative;
  if (!RiddersStepDrowns(x, *derivative, function(x).value_or(0))) return *derivative;
  // If the second estimate fails, the first one still stands.
  return EstimateDerivative(function, x, RiddersFirstStep(scale)).value_or(*derivative);
}

std::vector<double> FittedModel::CalculateRoots(double y_value, std::span<double> point,
                                                std::size_t variable, double lower_bound,
                                                double upper_bound, std::int32_t num_intervals) {
  return FindRoots(Along(point, variable), lower_bound, upper_bound, num_intervals, y_value);
}

double FittedModel::CalculateIntegral(double lower_bound, double upper_bound) {
  // The starting value does not matter, since Along sets the only element before each evaluation.
  double point[1] = {};
  return ReportFailuresAs(mrvErrorIntegral, [&] {
    return IntegrateRomberg(Along(point, 0), lower_bound, upper_bound);
  });
}

// The function refers to `point` and this object without copying them, so both must outlive it.
// Afterwards the varied element holds the last value tried. A failed evaluation comes back as an
// empty result and does not throw.
Function FittedModel::Along(std::span<double> point, std::size_t variable) {
  return [this, point, variable](double x) {
    point[variable] = x;
    return evaluator_->EvaluateModel(point, parameters());
  };
}

// Appends to `values`.
void FittedModel::Predict(ConstColumns x, std::vector<double>& values) {
  // Grown first so that the evaluator writes straight into the new tail. A count below the number
  // of rows means that a row failed; the tail is then incomplete and the caller must not use it.
  values.resize(values.size() + x.rows());
  if (evaluator_->EvaluateRows(x, parameters(), std::span(values).last(x.rows())) < x.rows()) {
    throw Error(mrvErrorEvaluation);
  }
}

}  // namespace morvane::internal
