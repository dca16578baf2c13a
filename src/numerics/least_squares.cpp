#include "numerics/least_squares.h"

#include <utility>

#include "numerics/column_arithmetic.h"
#include "numerics/reflection.h"
#include "numerics/singular_values.h"

namespace morvane::internal {

LinearLeastSquares::LinearLeastSquares(std::size_t num_coefficients)
    : triangle_(num_coefficients, num_coefficients + 1) {}

void LinearLeastSquares::AddRows(Columns rows) {
  // The block stands below the triangle, so a reflection involves one row of that and the block.
  for (std::size_t pivot = 0; pivot < triangle_.rows(); ++pivot) {
    const Reflection reflection(triangle_(pivot, pivot), rows.Column(pivot));
    reflection.Apply(triangle_.View().Rows(pivot, 1).ColumnsFrom(pivot + 1),
                     rows.ColumnsFrom(pivot + 1));
  }
}

std::vector<double> LinearLeastSquares::Solve() const {
  // The decomposition gets columns of one size, so that none is lost beside a larger one. It gets
  // no columns of zeros, whose singular value would be rounding noise instead of 0.
  const std::size_t count = triangle_.rows();
  std::vector<double> scales(count);
  std::vector<double> elements;
  elements.reserve(count * count);
  std::size_t num_kept = 0;
  for (std::size_t i = 0; i < count; ++i) {
    scales[i] = SumOfMagnitudes(triangle_.Column(i));
    if (scales[i] == 0) continue;
    for (const double element : triangle_.Column(i)) elements.push_back(element / scales[i]);
    ++num_kept;
  }

  const std::vector<double> scaled = SingularValueBackSubstitute(
      SingularValueDecompose(Matrix(count, num_kept, std::move(elements))),
      triangle_.Column(count));

  std::vector<double> coefficients(count);
  auto next = scaled.begin();
  for (std::size_t i = 0; i < count; ++i) {
    if (scales[i] != 0) coefficients[i] = *next++ / scales[i];
  }
  return coefficients;
}

}  // namespace morvane::internal
