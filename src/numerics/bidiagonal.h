#pragma once

#include <vector>

#include "numerics/matrix.h"

namespace morvane::internal {

// A = left * B * transpose(right), where B is square and upper bidiagonal.
struct BidiagonalForm {
  Matrix left;  // of A's shape
  std::vector<double> diagonal;
  std::vector<double> above;  // above[i] stands above diagonal[i]; above[0] is 0
  Matrix right;               // square
};

// Householder reflections clear a column below the diagonal and a row beyond the superdiagonal in
// turn. Takes any shape.
BidiagonalForm Bidiagonalize(Matrix matrix);

}  // namespace morvane::internal
