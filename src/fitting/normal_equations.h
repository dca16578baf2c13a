#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "derivatives/differentiator.h"
#include "fitting/fit_start.h"
#include "fitting/observations.h"
#include "numerics/matrix.h"

namespace morvane::internal {

// With J the derivatives by the fitted parameters, W the weights and r the residuals.
struct NormalEquations {
  explicit NormalEquations(std::size_t size) : curvature(size, size), gradient(size) {}

  Matrix curvature;              // J'WJ
  std::vector<double> gradient;  // J'Wr
  double chi_square = 0;         // r'Wr, the merit function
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
                                                 NormalEquations& equations);

 private:
  void AddRows(std::size_t first, std::size_t count, NormalEquations& equations);

  const Observations& observations_;
  const std::unique_ptr<Differentiator> differentiator_;
  const bool is_linear_;

  // A linear model's curvature, once it is known.
  std::optional<Matrix> constant_curvature_;

  // One block. The values become the residuals.
  Matrix derivatives_;
  std::vector<double> values_;
  std::vector<double> weighted_column_;
};

}  // namespace morvane::internal
