/*
 * Adds the dot products of two sets of columns to a matrix of sums, in small tiles whose sizes are
 * fixed at compile time. AddDots cuts the full rectangle of products into tiles of up to four left
 * by two right columns and picks each from a table. AddUpperDots goes by strips of up to four
 * right columns, leaving the part above the diagonal block to AddDots and the block itself to a
 * triangular tile.
 */
#include "numerics/column_arithmetic.h"

#include <algorithm>

namespace morvane::internal {
namespace {

// Loads are what limits a dot product. A tile of them reads each column once, and keeps its sums in
// registers: for each product, that of the even rows beside that of the odd ones.
template <std::size_t kLeft, std::size_t kRight, bool kUpperOnly = false>
[[gnu::flatten]] void AddTile(const ConstColumns& left, const ConstColumns& right,
                              const Columns& sums) {
  const auto for_each_product = [](auto visit) {
#pragma GCC unroll 4
    for (std::size_t j = 0; j < kRight; ++j) {
#pragma GCC unroll 4
      for (std::size_t i = 0; i < (kUpperOnly ? j + 1 : kLeft); ++i) visit(i, j);
    }
  };

  // An upper tile sets and reads only the entries with i <= j; the rest stay uninitialised.
  double partial[kLeft][kRight][2];
  // An odd row count is evened out first: of 5 rows, row 0 goes straight into the sums, and rows 1
  // to 4 follow in pairs.
  const std::size_t odd_row = left.rows() % 2;
  for_each_product([&](std::size_t i, std::size_t j) {
    partial[i][j][0] = partial[i][j][1] = 0;
    if (odd_row != 0) sums(i, j) += left(0, i) * right(0, j);
  });
  for (std::size_t row = odd_row; row < left.rows(); row += 2) {
    for_each_product([&](std::size_t i, std::size_t j) {
#pragma GCC unroll 1
      for (std::size_t lane = 0; lane < 2; ++lane) {
        partial[i][j][lane] += left(row + lane, i) * right(row + lane, j);
      }
    });
  }
  for_each_product(
      [&](std::size_t i, std::size_t j) { sums(i, j) += partial[i][j][0] + partial[i][j][1]; });
}

// By their size, less 1.
using Tile = decltype(&AddTile<1, 1>);
// The right width comes first: kTiles[1][2] is AddTile<3, 2>.
constexpr Tile kTiles[2][kDotsAtOnce] = {
    {AddTile<1, 1>, AddTile<2, 1>, AddTile<3, 1>, AddTile<4, 1>},
    {AddTile<1, 2>, AddTile<2, 2>, AddTile<3, 2>, AddTile<4, 2>}};
constexpr Tile kTriangles[kDotsAtOnce] = {AddTile<1, 1>, AddTile<2, 2, true>, AddTile<3, 3, true>,
                                          AddTile<4, 4, true>};

}  // namespace

void AddDots(const ConstColumns& left, const ConstColumns& right, const Columns& sums) {
  for (std::size_t j = 0; j < right.columns(); j += std::size(kTiles)) {
    const std::size_t width = std::min(std::size(kTiles), right.columns() - j);
    for (std::size_t i = 0; i < left.columns(); i += kDotsAtOnce) {
      const std::size_t height = std::min(kDotsAtOnce, left.columns() - i);
      kTiles[width - 1][height - 1](left.ColumnsFrom(i), right.ColumnsFrom(j),
                                    sums.Rows(i, height).ColumnsFrom(j));
    }
  }
}

// Needs at least as many left columns as right ones. With 6 of each, a 4 by 4 triangle comes
// first, then a 4 by 2 rectangle and a 2 by 2 triangle. Sums below the diagonal are left
// untouched.
void AddUpperDots(const ConstColumns& left, const ConstColumns& right, const Columns& sums) {
  for (std::size_t j = 0; j < right.columns(); j += kDotsAtOnce) {
    const std::size_t width = std::min(kDotsAtOnce, right.columns() - j);
    const ConstColumns some = right.ColumnsFrom(j).FirstColumns(width);
    if (j > 0) AddDots(left.FirstColumns(j), some, sums.ColumnsFrom(j));
    kTriangles[width - 1](left.ColumnsFrom(j), some, sums.Rows(j, width).ColumnsFrom(j));
  }
}

}  // namespace morvane::internal
