#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "morvane/array.h"
#include "morvane/data_collection.h"
#include "morvane/model_definition.h"
#include "morvane/regression_parameters.h"
#include "morvane/variant.h"

namespace morvane {

namespace internal {
struct RegressionState;
}

// What NonlinearRegression and MultipleNonlinearRegression have in common: define a model, fit it,
// read the results. docs/reading-a-fit.md explains how to judge them.
//
// A fit minimises sum w (y - f(x))^2 by the Levenberg-Marquardt method. It finds the minimum
// nearest its start, and its statistics assume independent, normally distributed errors in y alone.
//
// Members test what they need in this order:
//   mrvErrorModelNotDefined  there is no valid model
//   mrvErrorLocked           a handler tries to define, fit, clear, change a setting or SaveTSL
//                            while a fit of this object runs
//   mrvErrorNotSolved        the member needs a solution, and IsSolved is false
//
// The members whose names end in Alt take arrays inside Variants and convert each element with
// Variant::ToDouble. They throw mrvErrorExpectedVariantArray when a Variant holds no array.
class Regression {
 public:
  // --- The model. A definition drops the previous model and its solution, also when it fails.

  // A model written as text; see docs/model-language.md. Throws the first that applies of
  // mrvErrorModelMissingSubDefinition, ...Cyclic, ...UndefinedSubDefinition, ...Syntax,
  // ...NoIndependentVariables, ...MissingIndependentVariable and ...NoParameters.
  void DefineUserModel(const std::string& definition, InputLocaleEnum locale = mrvLocaleEnglish,
                       const std::string& description = "");
  void DefineUserModelSub(const morvane::ModelDefinition& definition,
                          InputLocaleEnum locale = mrvLocaleEnglish);

  // A model of docs/catalog.md. Throws mrvErrorInvalidModelID.
  void DefineInternalModel(std::int32_t model_id);

  // Whether there is a model; a failed definition leaves none. Without one the two below throw
  // mrvErrorModelNotDefined.
  bool IsValidModel() const;
  ModelTypeEnum ModelType() const;
  std::int32_t NumIndependentVariables() const;

  // A copy of the model's text, in English or in the user's notation. Throws
  // mrvErrorExternalModel.
  std::shared_ptr<morvane::ModelDefinition> ModelDefinition() const;
  std::shared_ptr<morvane::ModelDefinition> ModelDefinitionLocal() const;

  // The same collection for the life of the object; each definition refills it.
  std::shared_ptr<morvane::RegressionParameters> RegressionParameters() const;

  // --- Settings. A value that is not above 0 throws mrvErrorInvalidPropertyValue.

  // The most passes of a fit; at first 250.
  std::int32_t MaxIterations() const;
  void SetMaxIterations(std::int32_t value);

  // A fit ends after more passes in a row than this have failed to improve it; at first 10.
  std::int32_t MaxUnchangedIterations() const;
  void SetMaxUnchangedIterations(std::int32_t value);

  // A fit has converged when a pass improves the sum of squares by less than this many per cent;
  // at first 1E-10.
  double RegressionTolerance() const;
  void SetRegressionTolerance(double value);

  // Free text of the host.
  std::string Tag() const;
  void SetTag(std::string text);

  // Called after every pass with the weighted sum of squares. Setting `abort` ends the fit, which
  // is then judged as it stands. If the handler throws, the fit fails. An empty handler
  // disconnects.
  using IterationHandler = std::function<void(std::int32_t iteration, double sse, bool& abort)>;
  void OnIterationComplete(IterationHandler handler);

  // --- Fitting. A fit drops the previous solution. Finding none throws nothing: IsSolved stays
  // false and LastSolveError says why. It needs more observations than parameters, all finite, and
  // takes at most 100 parameters and 50 variables.

  // For several variables, x has a row for each observation and a column for each variable. Throws
  // mrvErrorInvalidArrayDimensions (too few columns), mrvErrorNoObservations (no storage),
  // mrvErrorArrayDimensionMismatch, or mrvErrorGeneral for an element that cannot be read.
  void Fit(ArrayView<const double> x_observations, ArrayView<const double> y_observations);
  void FitAlt(const Variant& x_observations, const Variant& y_observations);

  // The weights are 1/sd^2, divided by their mean. A standard deviation outside 1E-150 to 1E150, 0
  // included, counts as 1. If the weights cannot be computed the fit is unweighted; see IsWeighted.
  void FitWeighted(ArrayView<const double> x_observations, ArrayView<const double> y_observations,
                   ArrayView<const double> standard_deviations);
  void FitWeightedAlt(const Variant& x_observations, const Variant& y_observations,
                      const Variant& standard_deviations);

  // Fits the series whose RegressionKey is "X" (or "X1", "X2", ...) and "Y", weighted when there is
  // one keyed "SD". Throws mrvErrorMissingSeriesX, ...Xn, ...Y or mrvErrorObservationCountMismatch.
  // An input series named "Residuals", or "Predicted " and the name of the y series, in any case,
  // throws mrvErrorGeneral only after the fit has been accepted: IsSolved is then true, and the
  // result tables hold the series made before the clash.
  void FitCollection(const DataCollection& observed_data);

  // Drops the solution and its log. The model, the estimates and LastSolveError stay.
  void ClearFit();

  // Whether the last fit was accepted. One that reached MaxIterations or was aborted can be.
  bool IsSolved() const;

  // Why the last fit failed, or "No errors".
  std::string LastSolveError() const;

  // --- The solution. There are n observations with residuals r = y - f(x) and weights w, all 1 in
  // an unweighted fit, and p parameters were adjusted. SST is taken from the deviations of y from
  // its exact mean, corrected by their weighted sum, so that y far from 0 with a small spread keeps
  // its digits.

  // n, and whether the weights were used: not when they could not be computed.
  std::int32_t NumObservations() const;
  bool IsWeighted() const;

  // The passes made; one more when the fit ended at MaxIterations or MaxUnchangedIterations.
  std::int32_t NumIterations() const;
  // The passes at the end that brought no improvement. A perfect fit may converge with some.
  std::int32_t NumUnchangedIterations() const;

  double ResidualSum() const;      // sum r
  double ResidualAverage() const;  // sum r / n
  double SSE() const;              // sum r^2
  double SSENorm() const;          // sum w r^2
  double SST() const;              // sum w (y - m)^2, m being the weighted mean of y
  double SSR() const;              // SST - SSENorm
  double R2() const;               // 1 - SSENorm / SST
  double R2Adjust() const;         // R2 - (1 - R2) DOFRegression / DOFError, at least 0
  double StandardError() const;    // sqrt(SSENorm / DOFError)
  double DurbinWatson() const;     // sum (r[i] - r[i-1])^2 / SSE, and 0 for an exact fit
  double ProbF() const;            // p-value of F = (SSR / DOFRegression) / (SSENorm / DOFError)

  std::int32_t DOFRegression() const;  // p - 1, at least 1
  std::int32_t DOFError() const;       // n - p
  std::int32_t DOFTotal() const;       // DOFRegression + DOFError

  // Read-only series "X" (or "X1", "X2", ...), "Y", "Standard Deviation" if weighted, "Predicted Y"
  // and "Residuals"; after FitCollection they are named after its input. It is the same collection
  // for the life of the object, and empty without a solution.
  std::shared_ptr<DataCollection> ResultTables() const;

  // The fitted model at each x, or for several variables at each row. Throws mrvErrorEvaluation
  // where the model fails, and mrvErrorArraySizeExceeded for an empty array or one of another
  // shape.
  std::vector<double> PredictArray(ArrayView<const double> x_values) const;
  Variant PredictArrayAlt(const Variant& x_values) const;

  // --- Files; see docs/solution-files.md. Both throw mrvErrorFileWrite.

  // The log of the last fit, solved or not, or of the running one so far.
  void SaveLog(const std::string& file_path, bool append = false) const;

  // The solution for Tessaly 7.1 or 8.0. Throws mrvErrorExternalModel, mrvErrorTSLVersion,
  // mrvErrorTSLTooManyVariables (more than 20 for 8.0) and, last, mrvErrorNotSolved.
  void SaveTSL(const std::string& file_path, std::int32_t major_version,
               std::int32_t minor_version) const;

 protected:
  explicit Regression(std::shared_ptr<internal::RegressionState> state);
  // What is moved from is as new.
  Regression(Regression&& other);
  Regression& operator=(Regression&& other);
  ~Regression() = default;

  std::shared_ptr<internal::RegressionState> state_;
};

}  // namespace morvane
