#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace morvane {

namespace internal {
class ParameterList;
}

// Whether a fit holds a parameter at its initial estimate or adjusts it.
enum EstimateTypeEnum : std::int32_t { mrvEstimateConstant = 0, mrvEstimateAdjust = 1 };

// One parameter of a model: where a fit starts, and what it found. A parameter that the host still
// holds when the model is defined anew keeps its last values.
class RegressionParameter {
 public:
  RegressionParameter(const RegressionParameter&) = delete;
  RegressionParameter& operator=(const RegressionParameter&) = delete;

  const std::string& Name() const { return name_; }

  // The starting value, at first 1. A pre-defined model computes its own starting values and stores
  // them here, unless the host has set the estimate or the type of any of its parameters.
  double InitialEstimate() const { return initial_estimate_; }
  void SetInitialEstimate(double value);

  // At first mrvEstimateAdjust. Any value but the two throws mrvErrorInvalidPropertyValue.
  EstimateTypeEnum InitialEstimateType() const { return estimate_type_; }
  void SetInitialEstimateType(EstimateTypeEnum type);

  // The members below throw mrvErrorNotSolved unless the last fit is solved.

  double Value() const { return Solved().value; }

  // sqrt(|C|) times the fit's StandardError, C being this parameter's diagonal element of the
  // unscaled covariance. It is 0 for a held parameter.
  double StandardError() const { return Solved().standard_error; }

  // The two-sided p-value of Student's t = Value / StandardError, with the fit's DOFError degrees
  // of freedom. It is 0 when StandardError is 0.
  double ProbT() const { return Solved().prob_t; }

  // The half-width of the two-sided confidence interval: StandardError times the critical t, which
  // is rounded to four decimals. Below 100 percent, up to 99.99999999999999 (where t is 4.5e15
  // with one degree of freedom), that t is within 1e-4 of Student's quantile, or within 1e-6 of it
  // where that is more, with fewer than 2^28 degrees of freedom. With 2^28 or more, it is within
  // 1.25e-8 times the square root of their number, so that at the smallest percents t can be 0.0003
  // where the quantile is near 0. At 100 percent t is at most 320. Throws mrvErrorInvalidArgument
  // unless 0 < percent <= 100.
  double CalculateCIDelta(double percent) const;

 private:
  friend class RegressionParameters;
  friend class internal::ParameterList;

  struct Result {
    double value;
    double standard_error;
    double prob_t;
    std::int32_t dof_error;
  };

  explicit RegressionParameter(std::string name) : name_(std::move(name)) { SetDefaultEstimate(); }

  void SetDefaultEstimate();
  const Result& Solved() const;

  std::string name_;
  double initial_estimate_;
  EstimateTypeEnum estimate_type_;
  bool is_user_estimate_;
  std::optional<Result> result_;
};

}  // namespace morvane
