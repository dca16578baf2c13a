#include "numerics/gauss_jordan.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <type_traits>
#include <utility>

#include "morvane/error.h"

namespace morvane::internal {
namespace {

struct Pivot {
  std::size_t row;
  std::size_t column;
};

// `open` lists the diagonal places that have had no pivot yet, ascending. Finds the largest element
// in their rows and columns, the last of equals row by row, and moves it to the front of the list.
Pivot ChoosePivot(ConstColumns matrix, std::span<Pivot> open) {
  double largest = 0;
  std::size_t pivot_row = open.front().column;
  auto chosen = open.begin();
  for (const Pivot& place : open) {
    const std::size_t row = place.column;
    for (auto candidate = open.begin(); candidate != open.end(); ++candidate) {
      const double magnitude = std::abs(matrix(row, candidate->column));
      if (magnitude >= largest) {
        largest = magnitude;
        pivot_row = row;
        chosen = candidate;
      }
    }
  }
  const Pivot pivot{pivot_row, chosen->column};
  std::shift_right(open.begin(), chosen + 1, 1);
  return open.front() = pivot;
}

void Reduce(double* __restrict column, std::span<const double> multipliers, std::size_t pivot,
            double reciprocal) {
  const double scaled = column[pivot] * reciprocal;
  for (std::size_t row = 0; row < multipliers.size(); ++row)
    column[row] -= scaled * multipliers[row];
  column[pivot] = scaled;
}

// Eliminates with the diagonal element at `pivot`. Its column, which would become a unit vector,
// takes up the matching column of the inverse.
void Eliminate(Columns matrix, std::span<double> right_side, std::size_t pivot) {
  const std::span<double> multipliers = matrix.Column(pivot);
  const double reciprocal = 1 / std::exchange(multipliers[pivot], 0);
  for (std::size_t column = 0; column < matrix.columns(); ++column) {
    if (column != pivot) Reduce(&matrix(0, column), multipliers, pivot, reciprocal);
  }
  Reduce(right_side.data(), multipliers, pivot, reciprocal);
  // A subtraction, because a negation would give uncorrelated parameters a covariance of -0.
  for (double& element : multipliers) element = 0 - element * reciprocal;
  multipliers[pivot] = reciprocal;
}

// `size` may be a constant, with which the compiler unrolls the loops.
template <typename Size>
[[gnu::flatten]] bool Solve(double* elements, std::span<double> right_side, Size size) {
  const Columns matrix(elements, size, size, size);
  // The pivots so far, followed by the open places.
  std::array<Pivot, kMaxUnknowns> pivots;
  for (std::size_t i = 0; i < size; ++i) pivots[i] = {i, i};

  for (std::size_t step = 0; step < size; ++step) {
    const auto [row, column] = ChoosePivot(matrix, std::span(pivots).subspan(step, size - step));
    if (matrix(row, column) == 0) return false;
    if (row != column) {
      for (std::size_t i = 0; i < size; ++i) std::swap(matrix(row, i), matrix(column, i));
      std::swap(right_side[row], right_side[column]);
    }
    Eliminate(matrix, right_side, column);
  }

  // Exchanging rows of a matrix exchanges the columns of its inverse.
  for (std::size_t step = size; step-- > 0;) {
    const auto [row, column] = pivots[step];
    if (row != column) std::ranges::swap_ranges(matrix.Column(row), matrix.Column(column));
  }
  return true;
}

template <std::size_t kSize>
using Fixed = std::integral_constant<std::size_t, kSize>;

}  // namespace

bool GaussJordanSolve(Matrix& matrix, std::span<double> right_side) {
  // Most fits have two or three parameters, where setting a loop up costs more than running it.
  double* elements = matrix.elements().data();
  if (matrix.rows() == 2) return Solve(elements, right_side, Fixed<2>());
  if (matrix.rows() == 3) return Solve(elements, right_side, Fixed<3>());
  if (matrix.rows() > kMaxUnknowns) throw Error(SubscriptRangeError);
  return Solve(elements, right_side, matrix.rows());
}

Matrix ExpandCovarianceMatrix(const Matrix& fitted_covariance,
                              std::span<const std::size_t> fitted_positions,
                              std::size_t num_parameters) {
  Matrix covariance(num_parameters, num_parameters);
  for (std::size_t column = 0; column < fitted_positions.size(); ++column) {
    for (std::size_t row = 0; row < fitted_positions.size(); ++row) {
      covariance(fitted_positions[row], fitted_positions[column]) = fitted_covariance(row, column);
    }
  }
  return covariance;
}

}  // namespace morvane::internal
