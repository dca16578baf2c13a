#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "morvane/regression_parameters.h"
#include "numerics/matrix.h"

namespace morvane::internal {

// The owner's side of a RegressionParameters collection: what the host may not do to it.
class ParameterList {
 public:
  using Result = RegressionParameter::Result;

  ParameterList();

  const std::shared_ptr<RegressionParameters>& collection() const { return collection_; }

  void AddParameter(const std::string& name);

  // Parameters that the host still holds keep their values.
  void ClearParameters();

  // Whether the host has left every estimate and estimate type alone.
  bool UsesDefaultEstimates() const;

  // Stores estimates without marking them as the host's.
  void SetComputedEstimates(std::span<const double> estimates);

  void SetSolved(std::span<const Result> results, const Matrix& covariance);
  void SetUnsolved();

 private:
  std::shared_ptr<RegressionParameters> collection_;
};

}  // namespace morvane::internal
