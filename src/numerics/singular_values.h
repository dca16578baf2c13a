#pragma once

#include <span>
#include <vector>

#include "numerics/matrix.h"

// Arithmetic faults stay in the caller's CheckedArithmetic.
namespace morvane::internal {

// A = left * diag(values) * transpose(right). The values are not negative and not sorted.
struct SingularValueDecomposition {
  Matrix left;  // of A's shape
  std::vector<double> values;
  Matrix right;  // square
};

// The method of Golub and Reinsch: reflections make the matrix bidiagonal, and shifted QR sweeps
// make that diagonal. Takes any shape. Throws SvdNoConvergenceError when 29 sweeps do not settle a
// value.
SingularValueDecomposition SingularValueDecompose(Matrix matrix);

// The x that minimises |A x - right_side|. Leaves out only the singular values that are exactly 0.
std::vector<double> SingularValueBackSubstitute(const SingularValueDecomposition& decomposition,
                                                std::span<const double> right_side);

}  // namespace morvane::internal
