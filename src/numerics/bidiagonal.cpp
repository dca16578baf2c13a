#include "numerics/bidiagonal.h"

#include <algorithm>
#include <cstddef>
#include <span>

#include "numerics/reflection.h"

namespace morvane::internal {
namespace {

// What lies from (row, column) on, to the right and below. The column exists.
Columns Corner(Matrix& matrix, std::size_t row, std::size_t column) {
  return {matrix.Column(column).data() + row, matrix.rows() - row, matrix.columns() - column,
          matrix.rows()};
}

// The first columns of the product of `reflections`, of which number i leaves the first
// i + `offset` coordinates alone.
Matrix Multiply(std::span<const Reflection> reflections, std::size_t offset, std::size_t rows,
                std::size_t columns) {
  Matrix product(rows, columns);
  for (std::size_t i = 0; i < std::min(rows, columns); ++i) product(i, i) = 1;
  for (std::size_t i = reflections.size(); i-- > 0;) {
    reflections[i].ApplyToColumns(Corner(product, i + offset, i + offset));
  }
  return product;
}

}  // namespace

BidiagonalForm Bidiagonalize(Matrix matrix) {
  const std::size_t rows = matrix.rows();
  const std::size_t columns = matrix.columns();
  BidiagonalForm form;
  form.diagonal.resize(columns);
  form.above.resize(columns);

  std::vector<Reflection> from_left;
  std::vector<Reflection> from_right;
  from_left.reserve(columns);
  from_right.reserve(columns);
  // A reflection needs its normal in one piece, so each row is copied to a column of this.
  Matrix row_normals(columns, columns);

  for (std::size_t i = 0; i < std::min(rows, columns); ++i) {
    const std::size_t next = i + 1;
    form.diagonal[i] = matrix(i, i);
    from_left.emplace_back(form.diagonal[i], matrix.Column(i).subspan(next));
    if (next == columns) break;
    from_left.back().ApplyToColumns(Corner(matrix, i, next));

    for (std::size_t j = next; j < columns; ++j) row_normals(j, i) = matrix(i, j);
    form.above[next] = matrix(i, next);
    from_right.emplace_back(form.above[next], row_normals.Column(i).subspan(next + 1));
    from_right.back().ApplyToRows(Corner(matrix, next, next));
  }

  form.left = Multiply(from_left, 0, rows, columns);
  form.right = Multiply(from_right, 1, columns, columns);
  return form;
}

}  // namespace morvane::internal
