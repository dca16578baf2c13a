#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "morvane/regression.h"

namespace morvane {

// Fits a model of one variable, y = f(x; a, b, ...). Most members are in regression.h.
//
//   morvane::NonlinearRegression fit;
//   fit.DefineUserModel("a*exp(-b*x)+c");
//   fit.Fit(x, y);
//   if (fit.IsSolved()) rate = fit.RegressionParameters()->Item("b")->Value();
class NonlinearRegression : public Regression {
 public:
  NonlinearRegression();

  // --- Models that the host computes.

  // Names the parameters. The values come from OnEvaluateExternal, and the derivatives from
  // OnDerivativeExternal if `external_derivatives` is true, else from differences of the values.
  // The Alt form calls the Alt handlers instead. Throws mrvErrorGeneral when there are no names or
  // two are equal without regard to case.
  void DefineExternalModel(ArrayView<const std::string> parameters,
                           bool external_derivatives = false);
  void DefineExternalModelAlt(const Variant& parameters, bool external_derivatives = false);

  // A handler stores f(x), or the derivative by each parameter, and sets `success`. If it does not,
  // throws, or stores a NaN or an infinity, the model fails at x. An empty handler disconnects.
  using EvaluateHandler = std::function<void(std::span<const double> parameters, double x,
                                             double& result, bool& success)>;
  using EvaluateAltHandler =
      std::function<void(Variant& parameters, double x, double& result, bool& success)>;
  using DerivativeHandler = std::function<void(std::span<const double> parameters, double x,
                                               std::span<double> derivatives, bool& success)>;
  using DerivativeAltHandler =
      std::function<void(Variant& parameters, double x, Variant& derivatives, bool& success)>;

  void OnEvaluateExternal(EvaluateHandler handler);
  void OnEvaluateExternalAlt(EvaluateAltHandler handler);
  void OnDerivativeExternal(DerivativeHandler handler);
  void OnDerivativeExternalAlt(DerivativeAltHandler handler);

  // --- The fitted model. All of these need a solution.

  // f(x). Throws mrvErrorEvaluation where the model fails.
  double PredictValue(double x_value) const;

  // df/dx by Ridders' method, which evaluates the model on both sides of x. Throws
  // mrvErrorDerivative.
  double CalculateDerivative(double x_value) const;

  // The x between the bounds at which f(x) = y_value, in ascending order. They are found from the
  // changes of sign over `num_intervals` equal steps, so two roots in one step may be missed.
  // Without a root the result is empty, or Empty. Throws mrvErrorInvalidArgument for fewer than 3
  // steps, and OverflowError when more than 32768 roots are collected before repeats merge: a grid
  // point where f equals y_value counts once for each step it bounds, so a model that equals
  // y_value all along the range throws from 16385 steps on.
  std::vector<double> CalculateRoots(double y_value, double x_lower_bound, double x_upper_bound,
                                     std::int32_t num_intervals = 100) const;
  Variant CalculateRootsAlt(double y_value, double x_lower_bound, double x_upper_bound,
                            std::int32_t num_intervals = 100) const;

  // The integral of f by Romberg's method, which aims at a relative error of 1E-6 and returns its
  // last estimate after 20 stages. It may stop after 17 evenly spaced points, so split the range at
  // a narrow peak, and into short pieces for a periodic model. Throws mrvErrorIntegral.
  double CalculateIntegral(double x_lower_bound, double x_upper_bound) const;
};

}  // namespace morvane
