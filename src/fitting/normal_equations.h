#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>

#include "derivatives/differentiator.h"
#include "fitting/fit_start.h"
#include "fitting/observations.h"
#include "numerics/matrix.h"
#include "platform/checked_arithmetic.h"

namespace morvane::internal {

// With J the derivatives by the fitted parameters, r the residuals and W the weights, the upper
// triangle of [J r]' W [J r]. It holds the curvature J'WJ, the gradient J'Wr and the merit function
// r'Wr.
class NormalEquations {
 public:
  explicit NormalEquations(std::size_t num_fitted) : sums_(num_fitted + 1, num_fitted + 1) {}

  std::size_t size() const { return sums_.rows() - 1; }
  double curvature(std::size_t i, std::size_t j) const { return i < j ? sums_(i, j) : sums_(j, i); }
  double gradient(std::size_t i) const { return sums_(i, size()); }
  double chi_square() const { return sums_(size(), size()); }

 private:
  friend class NormalEquationsBuilder;

  Matrix sums_;
};

// Sums the normal equations over the observations, a block at a time; J is never held whole.
class NormalEquationsBuilder {
 public:
  // The arguments must outlive the builder.
  NormalEquationsBuilder(const FitStart& start, const Observations& observations,
                         const ExternalEvents& events);

  bool IsRepeatable() const { return differentiator_->IsRepeatable(); }

  // One pass. It stops at the first observation where the model fails, and returns that. A sum that
  // overflows before it throws.
  std::optional<RowFailure> BuildNormalEquations(std::span<const double> parameters,
                                                 NormalEquations& equations,
                                                 CheckedArithmetic& arithmetic);

  // The step of a numerical derivative is a share of the parameter, and drowns in rounding when
  // that is all but 0, as the intercept of a line through the origin is. If `equations`, which were
  // built at `parameters`, show such a parameter, another pass gives it the step of 0. Where that
  // pass fails, they stay as they are.
  void MendDrownedDerivatives(std::span<const double> parameters, NormalEquations& equations);

 private:
  void AddRows(std::size_t first, std::size_t count, const Columns& sums);

  const std::span<const std::size_t> fitted_;
  const Observations& observations_;
  const std::unique_ptr<Differentiator> differentiator_;
  const bool is_linear_;
  const double y_norm_;  // weighted, and only for numerical derivatives

  // A linear model's sums without their last column, the only one that changes from pass to pass.
  std::optional<Matrix> linear_sums_;

  // One block of [J r] and, in a weighted fit, of W [J r].
  Matrix block_;
  Matrix weighted_block_;
};

}  // namespace morvane::internal
