#include "derivatives/ridders_tableau.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <numeric>
#include <utility>

#include "numerics/column_arithmetic.h"

namespace morvane::internal {
namespace {

// The square of the step divisor. It lies one bit above kRiddersExtrapolationFactor, which is
// enough to change where a row stops, and so how many events an external model gets.
constexpr double kStepDivisorSquared = 1.96;

// As a row's best error: nothing improves on it, so the row keeps its result while it rides along.
constexpr double kStopped = -1;

// 1 or 0. Reading the sign bit lets a count vectorise.
std::uint64_t HasStopped(double best_error) {
  return std::bit_cast<std::uint64_t>(best_error) >> 63;
}

// Taking out stopped rows costs more than carrying them, until they are one in this many.
constexpr std::size_t kRowsPerStoppedRow = 5;

}  // namespace

void RiddersTableau::Start(double first_step, std::span<double> derivatives) {
  step_ = first_step;
  derivatives_ = derivatives;
  num_columns_ = 0;
  num_rows_ = derivatives.size();
  std::iota(rows_.begin(), rows_.begin() + num_rows_, 0);
  std::fill_n(best_error_.begin(), num_rows_, std::numeric_limits<double>::infinity());
  std::fill_n(best_.begin(), num_rows_, 0);
}

void RiddersTableau::AddColumn(const double* above, const double* below) {
  const double width = step_ + step_;
  FillRows(estimate_.data(), num_rows_,
           [=](std::size_t row) { return (above[row] - below[row]) / width; });
  double factor = kStepDivisorSquared;
  for (std::size_t order = 0; order < num_columns_; ++order, factor *= kStepDivisorSquared) {
    if (order + 1 < num_columns_) {
      Extrapolate<false>(latest_column_[order].data(), factor);
    } else {
      Extrapolate<true>(latest_column_[order].data(), factor);
    }
  }
  std::copy_n(estimate_.begin(), num_rows_, latest_column_[num_columns_].begin());
  step_ /= kRiddersStepDivisor;
  if (++num_columns_ > 1) DropStoppedRows();
}

// Raises each row's estimate by one order, and leaves the lower one in `same_order` for the next
// column. Every value is computed before it is chosen, so that the loop vectorises.
template <bool kReachesDiagonal>
void RiddersTableau::Extrapolate(double* __restrict same_order, double factor) {
  const std::size_t num_rows = num_rows_;
  for (std::size_t row = 0; row < num_rows; ++row) {
    const double estimate = estimate_[row];
    const double earlier = std::exchange(same_order[row], estimate);
    const double next = (estimate * factor - earlier) / (factor - 1);
    const double change = std::abs(next - earlier);
    const double error = std::max(std::abs(next - estimate), change);
    const double best = best_[row];
    double best_error = best_error_[row];
    best_[row] = error <= best_error ? next : best;
    best_error = error < best_error ? error : best_error;
    const bool goes_on = !kReachesDiagonal || change < kRiddersSafetyFactor * best_error;
    best_error_[row] = goes_on ? best_error : kStopped;
    estimate_[row] = next;
  }
}

void RiddersTableau::DropStoppedRows() {
  std::uint64_t num_stopped = 0;
  for (std::size_t row = 0; row < num_rows_; ++row) num_stopped += HasStopped(best_error_[row]);
  const bool is_last_column = num_columns_ == kRiddersMaxSteps;
  if (num_stopped * kRowsPerStoppedRow < num_rows_ && !is_last_column) return;

  // No branch in the loop: which rows stop is down to rounding, and cannot be predicted.
  std::array<RowIndex, kBlockRows> kept;
  std::size_t num_kept = 0;
  for (std::size_t row = 0; row < num_rows_; ++row) {
    derivatives_[rows_[row]] = best_[row];
    kept[num_kept] = static_cast<RowIndex>(row);
    num_kept += 1 - HasStopped(best_error_[row]);
  }
  if (is_last_column) num_kept = 0;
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
