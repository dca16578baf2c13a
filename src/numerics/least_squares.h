#pragma once

#include <cstddef>
#include <vector>

#include "numerics/matrix.h"

namespace morvane::internal {

// A linear least-squares problem that takes its rows block by block. Householder reflections fold
// each block into a triangle with the same solution, so memory does not grow with the rows.
// Arithmetic faults stay in the caller's CheckedArithmetic.
class LinearLeastSquares {
 public:
  explicit LinearLeastSquares(std::size_t num_coefficients);

  // Adds at most kBlockRows rows: a column for each coefficient, then the response. Overwrites
  // them.
  void AddRows(Columns rows);

  // The coefficients, by singular value decomposition; that of a column of zeros is 0. Throws
  // SvdNoConvergenceError.
  std::vector<double> Solve() const;

 private:
  // The upper triangle, with the reflected response as a further column.
  Matrix triangle_;
};

}  // namespace morvane::internal
