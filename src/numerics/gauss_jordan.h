#pragma once

#include <cstddef>
#include <span>

#include "numerics/matrix.h"

namespace morvane::internal {

// It is the most parameters that a fit can take.
inline constexpr std::size_t kMaxUnknowns = 100;

// Gauss-Jordan elimination with full pivoting: replaces the square `matrix` by its inverse and
// `right_side` by the solution of matrix * x = right_side. Returns false, with both half done, when
// a pivot is exactly 0. Arithmetic faults stay in the caller's CheckedArithmetic; one that has
// arisen is the cause of the failure, whatever this returns.
bool GaussJordanSolve(Matrix& matrix, std::span<double> right_side);

// Spreads the covariance of the fitted parameters over all parameters: row and column i of
// `fitted_covariance` go to fitted_positions[i], and those of the held parameters are 0.
Matrix ExpandCovarianceMatrix(const Matrix& fitted_covariance,
                              std::span<const std::size_t> fitted_positions,
                              std::size_t num_parameters);

}  // namespace morvane::internal
