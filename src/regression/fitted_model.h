#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "evaluate/evaluator.h"
#include "morvane/array.h"
#include "numerics/function.h"
#include "regression/regression_state.h"

namespace morvane::internal {

// The fitted model of a regression object, for the length of one call. It holds on to all it needs,
// so a handler of an external model may redefine, refit or release the object meanwhile.
class FittedModel {
 public:
  // Throws mrvErrorModelNotDefined or mrvErrorNotSolved.
  explicit FittedModel(std::shared_ptr<const RegressionState> state);

  std::size_t num_variables() const { return fit_->start.model->num_variables; }

  double PredictValue(std::span<const double> point);

  // T is double or Variant.
  template <typename T>
  std::vector<double> PredictArray(ArrayView<const T> x);

  // These vary one variable of `point` and hold the others.
  double CalculateDerivative(std::span<double> point, std::size_t variable);
  std::vector<double> CalculateRoots(double y_value, std::span<double> point, std::size_t variable,
                                     double lower_bound, double upper_bound,
                                     std::int32_t num_intervals);

  // For a model of one variable.
  double CalculateIntegral(double lower_bound, double upper_bound);

 private:
  std::span<const double> parameters() const { return fit_->solution->parameters; }
  Function Along(std::span<double> point, std::size_t variable);
  void Predict(ConstColumns x, std::vector<double>& values);

  std::shared_ptr<const RegressionState> state_;
  std::shared_ptr<const FitRecord> fit_;
  std::unique_ptr<Evaluator> evaluator_;
};

}  // namespace morvane::internal
