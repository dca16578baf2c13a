#include "derivatives/ridders_tableau.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace morvane::internal {
namespace {

// The square of the step divisor. It lies one bit above kRiddersExtrapolationFactor, which is
// enough to change where a row stops, and so how many events an external model gets.
constexpr double kStepDivisorSquared = 1.96;

}  // namespace

void RiddersTableau::Start(double parameter, std::span<double> derivatives) {
  step_ = RiddersFirstStep(parameter);
  derivatives_ = derivatives;
  num_columns_ = 0;
  num_rows_ = derivatives.size();
  std::iota(rows_.begin(), rows_.begin() + num_rows_, 0);
}

// With the column known to the compiler, the inner loop unrolls and the outer one vectorises.
template <std::size_t kColumn>
void RiddersTableau::Extrapolate(const double* __restrict above, const double* __restrict below) {
  const double width = step_ + step_;
  const std::size_t num_rows = num_rows_;
  for (std::size_t row = 0; row < num_rows; ++row) {
    double estimate = (above[row] - below[row]) / width;
    double earlier = 0;
    double best = kColumn > 1 ? best_[row] : 0;
    double best_error = kColumn > 1 ? best_error_[row] : 0;
    double factor = kStepDivisorSquared;
#pragma GCC unroll 10
    for (std::size_t order = 0; order != kColumn; ++order) {
      earlier = std::exchange(latest_column_[order][row], estimate);
      const double next = (estimate * factor - earlier) / (factor - 1);
      const double error = std::max(std::abs(next - estimate), std::abs(next - earlier));
      const bool is_better = kColumn == 1 || error <= best_error;
      best = is_better ? next : best;
      best_error = is_better ? error : best_error;
      estimate = next;
      factor *= kStepDivisorSquared;
    }
    latest_column_[kColumn][row] = estimate;
    if constexpr (kColumn > 0) {
      best_[row] = best;
      best_error_[row] = best_error;
      diagonal_change_[row] = std::abs(estimate - earlier);
    }
  }
}

void RiddersTableau::AddColumn(const double* above, const double* below) {
  static constexpr auto kExtrapolations =
      []<std::size_t... kColumn>(std::index_sequence<kColumn...>) {
    return std::array{&RiddersTableau::Extrapolate<kColumn>...};
  }
  (std::make_index_sequence<kRiddersMaxSteps>());
  (this->*kExtrapolations[num_columns_++])(above, below);
  step_ /= kRiddersStepDivisor;
  if (num_columns_ > 1) DropStoppedRows();
}

void RiddersTableau::DropStoppedRows() {
  // No branch in the loop: which rows stop is down to rounding, and cannot be predicted.
  std::array<RowIndex, kBlockRows> kept;
  std::size_t num_kept = 0;
  for (RowIndex row = 0; row < num_rows_; ++row) {
    derivatives_[rows_[row]] = best_[row];
    kept[num_kept] = row;
    num_kept += diagonal_change_[row] < kRiddersSafetyFactor * best_error_[row];
  }
  if (num_columns_ == kRiddersMaxSteps) num_kept = 0;
  if (num_kept == num_rows_) return;

  num_rows_ = num_kept;
  const auto compact = [&](auto& values) {
    for (std::size_t row = 0; row < num_kept; ++row) values[row] = values[kept[row]];
  };
  compact(rows_);
  compact(best_);
  compact(best_error_);
  for (std::size_t order = 0; order < num_columns_; ++order) compact(latest_column_[order]);
}

}  // namespace morvane::internal
