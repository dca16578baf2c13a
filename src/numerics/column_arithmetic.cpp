#include "numerics/column_arithmetic.h"

#include <algorithm>

namespace morvane::internal {
namespace {

// Loads are what limits a dot product. A tile of them reads each column once, and keeps its sums in
// registers: for each product, that of the even rows beside that of the odd ones.
template <std::size_t kLeft, std::size_t kRight>
void AddTile(const ConstColumns& left, const ConstColumns& right, const Columns& sums) {
  double partial[kLeft][kRight][2];
  const std::size_t paired_rows = left.rows() / 2 * 2;
  const auto for_each_product = [](auto visit) {
    for (std::size_t i = 0; i < kLeft; ++i) {
      for (std::size_t j = 0; j < kRight; ++j) visit(i, j);
    }
  };

  for_each_product([&](std::size_t i, std::size_t j) { partial[i][j][0] = partial[i][j][1] = 0; });
  for (std::size_t row = 0; row < paired_rows; row += 2) {
    for_each_product([&](std::size_t i, std::size_t j) {
#pragma GCC unroll 1
      for (std::size_t lane = 0; lane < 2; ++lane) {
        partial[i][j][lane] += left(row + lane, i) * right(row + lane, j);
      }
    });
  }
  for_each_product([&](std::size_t i, std::size_t j) {
    sums(i, j) += partial[i][j][0] + partial[i][j][1];
    if (paired_rows < left.rows()) sums(i, j) += left(paired_rows, i) * right(paired_rows, j);
  });
}

constexpr std::size_t kMaxLeft = kDotsAtOnce;
constexpr std::size_t kMaxRight = 2;
constexpr decltype(&AddTile<1, 1>) kTiles[kMaxRight][kMaxLeft] = {
    {AddTile<1, 1>, AddTile<2, 1>, AddTile<3, 1>, AddTile<4, 1>},
    {AddTile<1, 2>, AddTile<2, 2>, AddTile<3, 2>, AddTile<4, 2>}};

}  // namespace

void AddDots(ConstColumns left, ConstColumns right, Columns sums, DotsWanted wanted) {
  for (std::size_t j = 0; j < right.columns(); j += kMaxRight) {
    const std::size_t width = std::min(kMaxRight, right.columns() - j);
    const std::size_t end = wanted == DotsWanted::kAll ? left.columns() : j + width;
    for (std::size_t i = 0; i < end; i += kMaxLeft) {
      const std::size_t height = std::min(kMaxLeft, end - i);
      kTiles[width - 1][height - 1](left.ColumnsFrom(i), right.ColumnsFrom(j),
                                    sums.Rows(i, height).ColumnsFrom(j));
    }
  }
}

}  // namespace morvane::internal
