/*
 * Checks the matrix solvers mostly by properties of their results: a solution or an inverse is
 * multiplied back by the matrix, singular vectors must be orthonormal, and a residual must be
 * orthogonal to the fitted columns. RandomMatrix supplies repeatable input, Times does the
 * multiplying, and SolveInBlocks feeds a table to the least squares solver piece by piece. Small
 * matrices written out by hand cover singular, zero and NaN input. Their elements are listed
 * column by column.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "numerics/checked.h"
#include "numerics/gauss_jordan.h"
#include "numerics/least_squares.h"
#include "numerics/singular_values.h"
#include "support/errors.h"

namespace morvane::internal {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using testing::Pointwise;

using GaussJordan = CheckedTest;
using SingularValues = CheckedTest;
using LeastSquares = CheckedTest;

// The generator starts from the same seed in each call, so equal sizes give equal matrices, and a
// single column repeats the first column of a square matrix with as many rows. Elements lie from
// -1 up to, but not including, 1.
Matrix RandomMatrix(std::size_t rows, std::size_t columns) {
  std::mt19937 generator(1);
  std::vector<double> elements(rows * columns);
  for (double& element : elements) element = generator() / 2147483648.0 - 1;
  return {rows, columns, elements};
}

std::vector<double> Elements(Matrix matrix) { return std::move(matrix).TakeElements(); }

std::vector<double> Times(const Matrix& matrix, std::span<const double> vector) {
  std::vector<double> product(matrix.rows());
  for (std::size_t row = 0; row < matrix.rows(); ++row) {
    // The length of the vector sets the number of columns used, so it must not exceed that of the
    // matrix.
    for (std::size_t i = 0; i < vector.size(); ++i) product[row] += matrix(row, i) * vector[i];
  }
  return product;
}

void ExpectOrthonormalColumns(const Matrix& matrix) {
  for (std::size_t a = 0; a < matrix.columns(); ++a) {
    for (std::size_t b = 0; b <= a; ++b) {
      double product = 0;
      for (std::size_t i = 0; i < matrix.rows(); ++i) product += matrix(i, a) * matrix(i, b);
      // The comparison turns into 1 on the diagonal and 0 off it, which is the identity that the
      // products of orthonormal columns form.
      EXPECT_NEAR(product, a == b, 1e-13);
    }
  }
}

// The last column of `table` is the response.
std::vector<double> SolveInBlocks(Matrix table) {
  LinearLeastSquares problem(table.columns() - 1);
  for (std::size_t first = 0; first < table.rows(); first += kBlockRows) {
    // The last block may be shorter: 2 * kBlockRows + 3 rows arrive as two full blocks and one of
    // 3.
    problem.AddRows(table.View().Rows(first, std::min(kBlockRows, table.rows() - first)));
  }
  return problem.Solve();
}

TEST_F(GaussJordan, InvertsAndSolves) {
  for (const std::size_t size : {0, 1, 2, 12}) {
    const Matrix matrix = RandomMatrix(size, size);
    const std::vector<double> solution = Elements(RandomMatrix(size, 1));
    // GaussJordanSolve overwrites both arguments, the matrix with its inverse and the right side
    // with the solution. The original matrix has to stay intact for the products below.
    Matrix inverse = matrix;
    std::vector<double> right_side = Times(matrix, solution);
    ASSERT_TRUE(GaussJordanSolve(inverse, right_side));
    EXPECT_THAT(right_side, Pointwise(DoubleNear(1e-12), solution));
    for (std::size_t column = 0; column < size; ++column) {
      std::vector<double> unit(size);
      unit[column] = 1;
      EXPECT_THAT(Times(matrix, inverse.Column(column)), Pointwise(DoubleNear(1e-12), unit));
    }
  }
}

TEST_F(GaussJordan, OnlyAPivotOfZeroIsSingular) {
  const auto solves = [](std::vector<double> elements) {
    Matrix matrix(2, 2, elements);
    std::vector<double> right_side = {1, 1};
    return GaussJordanSolve(matrix, right_side);
  };
  // By columns, the first matrix has a second column of zeros and the next one a second column
  // twice the first, which elimination cancels to exactly 0.
  EXPECT_FALSE(solves({1, 2, 0, 0}));
  EXPECT_FALSE(solves({1, 2, 2, 4}));
  // A tiny pivot is no reason to refuse: 1 / 1e-300 is finite. The reciprocal of 1e-310 overflows,
  // and that must show as a fault, not as a singular matrix.
  EXPECT_TRUE(solves({0, 1, 1e-300, 0}));
  EXPECT_FAULT(solves({1, 0, 0, 1e-310}));
}

TEST_F(GaussJordan, CovarianceOfHeldParametersIsZero) {
  // Parameters 0 and 2 of three were fitted, so the four covariances move to the corners, and row
  // 1 and column 1 are filled with zeros.
  const std::size_t fitted[] = {0, 2};
  EXPECT_THAT(Elements(ExpandCovarianceMatrix(Matrix(2, 2, {1, 2, 3, 4}), fitted, 3)),
              ElementsAre(1, 0, 2, 0, 0, 0, 3, 0, 4));
}

TEST_F(SingularValues, FactorsReproduceTheMatrix) {
  const Matrix matrices[] = {
      RandomMatrix(1, 1),
      RandomMatrix(30, 11),
      RandomMatrix(9, 9),
      RandomMatrix(3, 7),
      Matrix(3, 2),
      // Bidiagonal already, with a 0 on the diagonal.
      Matrix(4, 4, {1, 0, 0, 0, 2, 0, 0, 0, 0, 3, 4, 0, 0, 0, 5, 6}),
  };
  for (const Matrix& matrix : matrices) {
    const auto [left, values, right] = SingularValueDecompose(matrix);
    EXPECT_THAT(values, testing::Each(testing::Ge(0)));
    ExpectOrthonormalColumns(right);
    // There are as many left vectors as columns. For the 3 by 7 matrix that makes seven vectors of
    // three elements, which cannot all be orthonormal.
    if (matrix.rows() >= matrix.columns()) ExpectOrthonormalColumns(left);
    for (std::size_t i = 0; i < values.size(); ++i) {
      // The matrix times a right vector must equal the left vector times its singular value. Since
      // the right vectors are orthonormal, this is the same as multiplying all three factors
      // together.
      const std::vector<double> image = Times(matrix, right.Column(i));
      for (std::size_t row = 0; row < image.size(); ++row) {
        EXPECT_NEAR(image[row], values[i] * left(row, i), 1e-13);
      }
    }
  }
}

TEST_F(SingularValues, ValuesAreNotSorted) {
  // The -5 comes out as 5, its sign going into a vector, and stays behind the 1. A 1 by 2 matrix
  // still has two values, and here the 0 comes first.
  EXPECT_THAT(SingularValueDecompose(Matrix(2, 2, {1, 0, 0, -5})).values, ElementsAre(1, 5));
  EXPECT_THAT(SingularValueDecompose(Matrix(1, 2, {1, 1})).values,
              Pointwise(DoubleNear(1e-15), {0.0, std::sqrt(2)}));
}

TEST_F(SingularValues, BackSubstitutionSkipsAValueOfZero) {
  // The second column is zero, so its coefficient is undetermined and must be 0 rather than the
  // outcome of a division by 0. The first is the mean of 1, 2 and 6, which is 3.
  const auto decomposition = SingularValueDecompose(Matrix(3, 2, {1, 1, 1, 0, 0, 0}));
  EXPECT_THAT(SingularValueBackSubstitute(decomposition, std::vector{1.0, 2.0, 6.0}),
              Pointwise(DoubleNear(1e-14), {3.0, 0.0}));
}

TEST_F(SingularValues, GivesUpOnANan) {
  // This scope keeps to itself a fault that arithmetic on the NaN may raise.
  const CheckedArithmetic arithmetic;
  EXPECT_ERROR(SingularValueDecompose(Matrix(2, 2, {1, NAN, 3, 4})), SvdNoConvergenceError);
}

TEST_F(LeastSquares, ResidualIsOrthogonalToTheColumns) {
  const Matrix table = RandomMatrix(2 * kBlockRows + 3, 13);
  std::vector<double> coefficients = SolveInBlocks(table);
  // With -1 for the response column, the product is the fit minus the response. That is the
  // residual with its sign turned, which does not matter for orthogonality.
  coefficients.push_back(-1);
  const std::vector<double> residual = Times(table, coefficients);
  for (std::size_t column = 0; column + 1 < table.columns(); ++column) {
    double product = 0;
    for (std::size_t i = 0; i < residual.size(); ++i) product += residual[i] * table(i, column);
    EXPECT_NEAR(product, 0, 1e-12);
  }
}

TEST_F(LeastSquares, ColumnsMayBeHugeTinyOrZero) {
  // The first three numbers scale the columns and the fourth the response. Squares of 1e200
  // overflow and those of 1e-200 underflow, so a plain sum of squares would fail here.
  const std::vector<double> cases[] = {{1e200, 1e200, 1e200, 1e200},
                                       {1e-200, 1e-200, 1e-200, 1e-200},
                                       {1e200, 1, 1e-200, 1},
                                       {1, 0, 1, 1},
                                       {0, 1, 0, 1},
                                       {0, 0, 0, 1}};
  for (const std::vector<double>& scales : cases) {
    // The response is the sum of the unscaled columns.
    Matrix table = RandomMatrix(200, 4);
    for (std::size_t row = 0; row < table.rows(); ++row) {
      table(row, 3) = 0;
      // A column about to be zeroed is left out of the response, so that the others still fit it
      // exactly. Each of those then has the coefficient scales[3] / scales[i]: scales of 1e200, 1,
      // 1e-200 and 1 give 1e-200, 1 and 1e200.
      for (std::size_t i = 0; i < 3; ++i) table(row, 3) += scales[i] == 0 ? 0 : table(row, i);
      for (std::size_t i = 0; i < 4; ++i) table(row, i) *= scales[i];
    }
    const std::vector<double> coefficients = SolveInBlocks(table);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_RELATIVE(coefficients[i], scales[i] == 0 ? 0 : scales[3] / scales[i], 1e-13);
    }
  }
}

// Wampler's first problem, of which normal equations lose half the digits.
TEST_F(LeastSquares, KeepsTheDigitsOfAQuintic) {
  Matrix table(21, 7);
  for (int x = 0; x <= 20; ++x) {
    // The response adds up the six powers, so all coefficients are exactly 1. The row for x = 20
    // holds 1 to 3200000 and the response 3368421, whole numbers that a double stores without
    // error.
    for (int power = 0; power <= 5; ++power) table(x, 6) += table(x, power) = std::pow(x, power);
  }
  EXPECT_THAT(SolveInBlocks(table), testing::Each(DoubleNear(1, 1e-8)));
}

}  // namespace
}  // namespace morvane::internal
