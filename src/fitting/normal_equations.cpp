/*
 * Accumulates the products of derivatives and residuals that a damped step is solved from. For
 * each block the differentiator writes the derivatives and the model's values, then AddRows turns
 * the values into residuals and adds the products to the upper triangle. The first complete pass
 * of a linear model stores all sums but the last column, and later passes compute that column
 * alone. With numerical derivatives, an extra pass may replace the sums where a parameter's step
 * was too small.
 */
#include "fitting/normal_equations.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "model/closed_form.h"
#include "morvane/error.h"
#include "numerics/column_arithmetic.h"
#include "numerics/derivative.h"
#include "numerics/elementary.h"

namespace morvane::internal {
namespace {

// 0 where it overflows.
double NormOfY(const Observations& observations) {
  const CheckedArithmetic arithmetic;
  const double norm =
      Sqrt(WeightedSum(observations, [&](std::size_t i) { return Square(observations.y[i]); }));
  // A norm of 0 makes MendDrownedDerivatives return at once, so an overflow here costs the mending
  // and not the fit.
  return arithmetic.Failed(norm) ? 0 : norm;
}

// A sum of products overflows only if a sum of squares does, and then stays infinite or a NaN.
bool IsDiagonalFinite(const Matrix& sums) {
  for (std::size_t i = 0; i < sums.rows(); ++i) {
    if (!std::isfinite(sums(i, i))) return false;
  }
  return true;
}

}  // namespace

// The norm and the blocks are initialised from differentiator_, which must stay declared before
// them. If it is not repeatable, a block is a single row. The extra column holds the model's
// values and then the residuals; weighted_block_ copies block_ for its shape.
NormalEquationsBuilder::NormalEquationsBuilder(const FitStart& start,
                                               const Observations& observations,
                                               const ExternalEvents& events)
    : fitted_(start.fitted),
      observations_(observations),
      differentiator_(MakeDifferentiator(*start.model, start.summary, events, start.fitted)),
      is_linear_(start.model->closed_form && start.model->closed_form->IsLinear()),
      y_norm_(differentiator_->IsNumerical() ? NormOfY(observations) : 0),
      block_(IsRepeatable() ? std::min(kBlockRows, observations.size()) : 1,
             start.fitted.size() + 1),
      weighted_block_(observations.IsWeighted() ? block_ : Matrix()) {}

std::optional<RowFailure> NormalEquationsBuilder::BuildNormalEquations(
    std::span<const double> parameters, NormalEquations& equations, CheckedArithmetic& arithmetic) {
  Matrix& sums = equations.sums_;
  const std::size_t last = equations.size();
  // The stored sums have zeros in their last column, so it accumulates from 0 while the rest is
  // already final.
  if (linear_sums_) {
    sums = *linear_sums_;
  } else {
    std::ranges::fill(sums.elements(), 0.0);
  }

  for (std::size_t first = 0; first < observations_.size(); first += block_.rows()) {
    const std::size_t count = std::min(block_.rows(), observations_.size() - first);
    const Columns block = block_.View().Rows(0, count);
    const std::optional<RowFailure> failure = differentiator_->CalculateParameterDerivatives(
        observations_.x.View().Rows(first, count), parameters, block.Column(last),
        block.FirstColumns(last), arithmetic);
    // Rows before the failing one are still added, and the overflow check precedes the return, so
    // an overflow among them takes precedence over the failure. Row 3 of a block that starts at
    // 200 is returned as 203.
    AddRows(first, failure ? failure->row : count, sums.View());
    if (!IsDiagonalFinite(sums)) throw Error(OverflowError);
    if (failure) return RowFailure{failure->kind, first + failure->row};
  }

  // Reached only after a pass over all rows, so partial sums are never stored. They can be reused
  // because the derivatives of a linear model do not depend on its parameters.
  if (is_linear_ && !linear_sums_) {
    linear_sums_ = sums;
    std::ranges::fill(linear_sums_->Column(last), 0.0);
  }
  return std::nullopt;
}

void NormalEquationsBuilder::MendDrownedDerivatives(std::span<const double> parameters,
                                                    NormalEquations& equations) {
  if (y_norm_ == 0) return;
  CheckedArithmetic arithmetic;
  std::vector<std::size_t> drowned;
  for (std::size_t rank = 0; rank < fitted_.size(); ++rank) {
    const double parameter = parameters[fitted_[rank]];
    const bool has_smaller_step = std::abs(parameter) < 1;
    // The root of the diagonal element is the weighted norm of that parameter's derivatives, which
    // is set against the norm of y.
    if (has_smaller_step &&
        RiddersStepDrowns(parameter, Sqrt(equations.curvature(rank, rank)), y_norm_)) {
      drowned.push_back(rank);
    }
  }
  if (drowned.empty()) return;

  differentiator_->StepAsAtZero(drowned);
  try {
    // Built apart, so that a pass that fails or overflows leaves the caller's sums untouched.
    NormalEquations mended(equations.size());
    if (!BuildNormalEquations(parameters, mended, arithmetic)) equations = std::move(mended);
  } catch (const Error&) {  // A sum overflowed.
  }
  // Runs after success and failure alike; otherwise later passes would keep the special steps.
  differentiator_->StepAsAtZero({});
}

// The block's last column arrives with the model's values.
void NormalEquationsBuilder::AddRows(std::size_t first, std::size_t count, const Columns& sums) {
  const Columns block = block_.View().Rows(0, count);
  const std::size_t last = block.columns() - 1;
  // Leaves y minus the model's value: 5 observed and 3 computed give 2. The sign matters, because
  // the solved step is added to the parameters.
  SubtractFrom(std::span(observations_.y).subspan(first, count), &block(0, last));

  Columns weighted = block;
  if (observations_.IsWeighted()) {
    weighted = weighted_block_.View().Rows(0, count);
    const double* weights = &observations_.weights[first];
    // Only one factor of each product carries the weight, hence no square root here. With stored
    // sums the residuals alone need weighting.
    for (std::size_t column = linear_sums_ ? last : 0; column <= last; ++column) {
      FillRows(weighted.Column(column).data(), count,
               [=](std::size_t row) { return block(row, column) * weights[row]; });
    }
  }

  // For two fitted parameters this takes 3 dot products instead of the 6 of the whole triangle.
  if (linear_sums_) {
    AddDots(block, weighted.ColumnsFrom(last), sums.ColumnsFrom(last));
  } else {
    AddUpperDots(block, weighted, sums);
  }
}

}  // namespace morvane::internal
