#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <span>

#include "numerics/column_arithmetic.h"
#include "numerics/elementary.h"
#include "numerics/matrix.h"

namespace morvane::internal {

// A Householder reflection. A vector is given as its head, the first element, and its tail, the
// rest, which may lie elsewhere.
class Reflection {
 public:
  // The reflection that makes the tail of this vector 0. Replaces `head` by its image, and keeps
  // its own normal in the storage of `tail`.
  Reflection(double& head, std::span<double> tail) : tail_(tail) {
    const double size = std::abs(head) + SumOfMagnitudes(tail);
    if (size == 0) return;
    // Scaled, the squares neither overflow nor vanish.
    const double scale = std::max(size, std::numeric_limits<double>::min());
    Scale(tail, 1 / scale);
    const double scaled_head = head / scale;
    // The sign avoids cancellation in the normal.
    const double image = -std::copysign(Sqrt(Square(scaled_head) + Dot(tail, tail)), head);
    head_ = scaled_head - image;
    weight_ = 1 / (image * head_);
    head = image * scale;
  }

  // Reflects a vector for each column; `heads` is one row.
  void Apply(Columns heads, Columns tails) const {
    if (weight_ == 0) return;
    std::array<double, kDotsAtOnce> products;
    for (std::size_t first = 0; first < tails.columns(); first += products.size()) {
      const std::size_t count = std::min(products.size(), tails.columns() - first);
      products.fill(0);
      AddDots(tails.ColumnsFrom(first).FirstColumns(count), ConstColumns::OfColumn(tail_),
              Columns::OfColumn(products));
      for (std::size_t k = 0; k < count; ++k) {
        double& head = heads(0, first + k);
        const double factor = weight_ * (head_ * head + products[k]);
        head += factor * head_;
        AddScaled(tails.Column(first + k).data(), factor, tail_);
      }
    }
  }

  void ApplyToColumns(Columns block) const {
    Apply(block.Rows(0, 1), block.Rows(1, block.rows() - 1));
  }

  void ApplyToRows(Columns block) const {
    for (std::size_t row = 0; row < block.rows(); ++row) {
      double product = head_ * block(row, 0);
      for (std::size_t i = 0; i < tail_.size(); ++i) product += tail_[i] * block(row, i + 1);
      const double factor = weight_ * product;
      block(row, 0) += factor * head_;
      for (std::size_t i = 0; i < tail_.size(); ++i) block(row, i + 1) += factor * tail_[i];
    }
  }

 private:
  // With the normal n = (head_, tail_), x goes to x + weight_ (n . x) n.
  double head_ = 0;
  std::span<const double> tail_;
  double weight_ = 0;
};

}  // namespace morvane::internal
