#include "fitting/normal_equations.h"

#include <algorithm>

#include "model/closed_form.h"
#include "numerics/column_arithmetic.h"
#include "numerics/elementary.h"
#include "platform/checked_arithmetic.h"

namespace morvane::internal {
namespace {

void Clear(NormalEquations& equations) {
  for (std::size_t column = 0; column < equations.curvature.columns(); ++column) {
    std::ranges::fill(equations.curvature.Column(column), 0.0);
  }
  std::ranges::fill(equations.gradient, 0.0);
  equations.chi_square = 0;
}

void MirrorUpperTriangle(Matrix& matrix) {
  for (std::size_t column = 0; column < matrix.columns(); ++column) {
    for (std::size_t row = 0; row < column; ++row) matrix(column, row) = matrix(row, column);
  }
}

}  // namespace

NormalEquationsBuilder::NormalEquationsBuilder(const FitStart& start,
                                               const Observations& observations,
                                               const ExternalEvents& events)
    : observations_(observations),
      differentiator_(MakeDifferentiator(*start.model, start.summary, events, start.fitted)),
      is_linear_(start.model->closed_form && start.model->closed_form->IsLinear()),
      derivatives_(IsRepeatable() ? std::min(kBlockRows, observations.size()) : 1,
                   start.fitted.size()),
      values_(derivatives_.rows()),
      weighted_column_(observations.IsWeighted() ? derivatives_.rows() : 0) {}

std::optional<RowFailure> NormalEquationsBuilder::BuildNormalEquations(
    std::span<const double> parameters, NormalEquations& equations) {
  const CheckedArithmetic arithmetic;
  Clear(equations);
  for (std::size_t first = 0; first < observations_.size(); first += values_.size()) {
    const std::size_t count = std::min(values_.size(), observations_.size() - first);
    const std::optional<RowFailure> failure = differentiator_->CalculateParameterDerivatives(
        observations_.x.View().Rows(first, count), parameters, std::span(values_).first(count),
        derivatives_.View().Rows(0, count));
    AddRows(first, failure ? failure->row : count, equations);
    arithmetic.Check();
    if (failure) return RowFailure{failure->kind, first + failure->row};
  }

  if (constant_curvature_) {
    equations.curvature = *constant_curvature_;
  } else {
    MirrorUpperTriangle(equations.curvature);
    if (is_linear_) constant_curvature_ = equations.curvature;
  }
  return std::nullopt;
}

void NormalEquationsBuilder::AddRows(std::size_t first, std::size_t count,
                                     NormalEquations& equations) {
  const ConstColumns derivatives = derivatives_.View().Rows(0, count);
  const std::span<double> residuals = std::span(values_).first(count);
  for (std::size_t row = 0; row < count; ++row) {
    residuals[row] = observations_.y[first + row] - residuals[row];
  }

  const double* weights = observations_.IsWeighted() ? &observations_.weights[first] : nullptr;
  for (std::size_t j = 0; j < derivatives.columns(); ++j) {
    std::span<const double> column = derivatives.Column(j);
    if (weights != nullptr) {
      for (std::size_t row = 0; row < count; ++row) {
        weighted_column_[row] = column[row] * weights[row];
      }
      column = std::span(weighted_column_).first(count);
    }
    equations.gradient[j] += Dot(column, residuals);
    if (constant_curvature_) continue;
    for (std::size_t k = 0; k <= j; ++k) {
      equations.curvature(k, j) += Dot(column, derivatives.Column(k));
    }
  }
  equations.chi_square +=
      weights != nullptr
          ? SumTerms(count, [&](std::size_t row) { return Square(residuals[row]) * weights[row]; })
          : Dot(residuals, residuals);
}

}  // namespace morvane::internal
