#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "morvane/regression_parameter.h"
#include "morvane/variant.h"

namespace morvane {

// The parameters of a regression object's model. Those of a user model are sorted by character
// code, capitals first; those of a pre-defined model stand in the order of its equation, and those
// of an external model as they were given.
class RegressionParameters {
 public:
  RegressionParameters(const RegressionParameters&) = delete;
  RegressionParameters& operator=(const RegressionParameters&) = delete;

  // A number selects by position, from 1, and text by name, without regard to case. Throws
  // mrvErrorInvalidKey.
  std::shared_ptr<RegressionParameter> Item(const Variant& parameter_index) const;

  std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }

  // Defining a model invalidates the iterators.
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  // Every parameter is adjusted and starts from 1 again, and a pre-defined model goes back to
  // computing its starting values.
  void SetDefaultEstimates();

  // An element of the unscaled covariance, the inverse of J'WJ at the solution; multiply it by the
  // square of the fit's StandardError for the covariance of the two values. It is 0 for a held
  // parameter. Throws mrvErrorNotSolved, and mrvErrorGeneral for an index that selects nothing.
  double CalculateCovariance(const Variant& parameter_index1,
                             const Variant& parameter_index2) const;

 private:
  friend class internal::ParameterList;

  RegressionParameters() = default;

  std::vector<std::shared_ptr<RegressionParameter>> items_;
  std::vector<double> covariance_;  // column by column; empty while not solved
};

}  // namespace morvane
