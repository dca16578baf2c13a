#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>

#include "evaluate/event.h"
#include "model/data_summary.h"
#include "model/model.h"
#include "numerics/matrix.h"
#include "platform/checked_arithmetic.h"

namespace morvane::internal {

// The first observation of a block at which something failed. At each observation the value comes
// before the derivatives.
struct RowFailure {
  enum Kind { kEvaluation, kDerivative };

  Kind kind;
  std::size_t row;
};

// Computes a model's values with their derivatives by the fitted parameters: analytic for a
// pre-defined model, the host's where it supplies them, and numerical otherwise. Like an Evaluator
// it owns its scratch space and throws nothing.
class Differentiator {
 public:
  virtual ~Differentiator() = default;

  // Whether a second evaluation gives the same as the first, unseen by the host. It is false for
  // external models and for text with rnd, which must get one observation at a time.
  virtual bool IsRepeatable() const = 0;

  virtual bool IsNumerical() const { return false; }

  // Until the next call, numerical derivatives give the fitted parameters of these ranks the step
  // of a parameter that is 0, and not a share of their own value.
  virtual void StepAsAtZero(std::span<const std::size_t> /*ranks*/) {}

  // Fills `values`, and column k of `derivatives` for the k-th fitted parameter, for at most
  // kBlockRows rows of finite `x`. After a failure the rows before it are still good. `arithmetic`
  // is the innermost scope; it has no faults before, and has none after.
  virtual std::optional<RowFailure> CalculateParameterDerivatives(
      const ConstColumns& x, std::span<const double> parameters, std::span<double> values,
      const Columns& derivatives, CheckedArithmetic& arithmetic) = 0;
};

// `fitted` lists the positions of the fitted parameters in ascending order. The arguments must
// outlive the differentiator.
std::unique_ptr<Differentiator> MakeDifferentiator(const Model& model, const DataSummary& summary,
                                                   const ExternalEvents& events,
                                                   std::span<const std::size_t> fitted);

}  // namespace morvane::internal
