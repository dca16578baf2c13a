#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "morvane/regression.h"

namespace morvane {

// Fits a model of up to 50 variables, y = f(x1, ..., xN; a, b, ...). Most members are in
// regression.h, and those below work as in NonlinearRegression, with a point in place of x: element
// 0 of `x_values` is x1, and elements beyond N are ignored.
//
//   morvane::Array<double> table(rows, 2);
//   morvane::MultipleNonlinearRegression surface;
//   surface.DefineUserModel("a*x1^b*x2^c");
//   surface.Fit(table, y);
class MultipleNonlinearRegression : public Regression {
 public:
  MultipleNonlinearRegression();

  // --- Models that the host computes.

  // Throws mrvErrorInvalidArgument, and keeps the model, when `num_independent_vars` is below 1.
  void DefineExternalModel(std::int32_t num_independent_vars,
                           ArrayView<const std::string> parameters,
                           bool external_derivatives = false);
  void DefineExternalModelAlt(std::int32_t num_independent_vars, const Variant& parameters,
                              bool external_derivatives = false);

  using EvaluateHandler =
      std::function<void(std::span<const double> parameters, std::span<const double> x,
                         double& result, bool& success)>;
  using EvaluateAltHandler =
      std::function<void(Variant& parameters, Variant& x, double& result, bool& success)>;
  using DerivativeHandler =
      std::function<void(std::span<const double> parameters, std::span<const double> x,
                         std::span<double> derivatives, bool& success)>;
  using DerivativeAltHandler =
      std::function<void(Variant& parameters, Variant& x, Variant& derivatives, bool& success)>;

  void OnEvaluateExternal(EvaluateHandler handler);
  void OnEvaluateExternalAlt(EvaluateAltHandler handler);
  void OnDerivativeExternal(DerivativeHandler handler);
  void OnDerivativeExternalAlt(DerivativeAltHandler handler);

  // --- The fitted model. All of these need a solution. `x_index` names the variable that varies
  // while the others are held, from 0; one outside the model throws mrvErrorInvalidArgument.

  // Throws mrvErrorSubscriptOutOfRange for a point that is too short, and mrvErrorEvaluation.
  double PredictValue(ArrayView<const double> x_values) const;
  double PredictValueAlt(const Variant& x_values) const;

  // The partial derivative. Throws mrvErrorInvalidArgument for a point without storage, and
  // mrvErrorDerivative for one that is too short or where the model fails. The Alt twin lets two
  // plain errors through: SubscriptRangeError for an array without index 0, and the conversion's
  // error (TypeMismatchError, or InvalidNullError for Null) for an element that is not a number.
  double CalculateDerivative(ArrayView<const double> x_values, std::int32_t x_index) const;
  double CalculateDerivativeAlt(const Variant& x_values, std::int32_t x_index) const;

  // The values of one variable at which f = y_value. Throws SubscriptRangeError for a point that is
  // too short or lacks index 0, and as the derivative does for an element that is not a number.
  std::vector<double> CalculateRoots(double y_value, ArrayView<const double> x_values,
                                     std::int32_t x_index, double x_lower_bound,
                                     double x_upper_bound, std::int32_t num_intervals = 100) const;
  Variant CalculateRootsAlt(double y_value, const Variant& x_values, std::int32_t x_index,
                            double x_lower_bound, double x_upper_bound,
                            std::int32_t num_intervals = 100) const;
};

}  // namespace morvane
