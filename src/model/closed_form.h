#pragma once

#include <cstddef>
#include <span>

#include "numerics/matrix.h"

namespace morvane::internal {

// The formulas of a pre-defined model, over a block of at most kBlockRows observations: `x` has a
// column for each variable, and every output has as many rows as `x`. Faults are left in the
// caller's CheckedArithmetic scope.
class ClosedForm {
 public:
  virtual ~ClosedForm() = default;

  virtual void Evaluate(ConstColumns x, std::span<const double> parameters,
                        std::span<double> values) const = 0;

  // The same values, and a column of derivatives for each parameter. It faults wherever Evaluate
  // does, and also where only a derivative fails.
  virtual void EvaluateWithDerivatives(const ConstColumns& x, std::span<const double> parameters,
                                       std::span<double> values,
                                       const Columns& derivatives) const = 0;

  // Whether the derivatives are the same for all parameter values.
  virtual bool IsLinear() const = 0;

  // The linearised form: for exact data, `response` is a linear combination of the columns of
  // `basis`, and BackTransform turns its coefficients into the parameters, in place. Coefficients
  // beyond the parameters mean nothing.
  virtual std::size_t NumLinearCoefficients() const = 0;
  virtual void Linearize(ConstColumns x, std::span<const double> y, Columns basis,
                         std::span<double> response) const = 0;
  virtual void BackTransform(std::span<double> coefficients) const = 0;
};

}  // namespace morvane::internal
